#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// Removes the space characters at both ends; tabs and other characters stay.
QString trimBlanks(const QString& text);

// A database value as the console shows it: Null as the empty text; anything else as
// text trimmed of blanks; a number in decimal digits (a fraction with the locale's
// decimal separator, up to 15 significant digits); a date and time in the locale's
// short date, a blank and its time with seconds (left out at exactly midnight).
QString displayText(const QVariant& value, const QLocale& locale = QLocale());
