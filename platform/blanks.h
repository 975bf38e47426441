#pragma once

#include <QString>

// Removes the space characters at both ends; tabs and other characters stay.
QString trimBlanks(const QString& text);
QStringView trimBlanks(QStringView text);
