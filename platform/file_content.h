#pragma once

#include <QByteArray>
#include <QString>

namespace FileSystem {

// Reads a whole file as it lies on disk, for a caller with line rules of its own. Fails
// as readLines does: 53 when the file is missing, 76 when its folder is, 70 when it may
// not be read (a folder included).
QByteArray readContent(const QString& path);

} // namespace FileSystem
