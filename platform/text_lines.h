#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The line rules of the system's text files (UTF-8, no byte-order mark).

// Splits file content into lines: CR LF or a CR alone ends a line; a LF without a CR
// before it belongs to the value; a last line without an end is read; an empty
// content gives no line. Nothing is trimmed.
QStringList splitLines(const QByteArray& content);

// Joins lines for writing: each line followed by CR LF, the last one included.
QByteArray joinLines(const QStringList& lines);
