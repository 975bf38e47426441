#pragma once

#include "platform/blanks.h"
#include "platform/database.h"

#include <QLocale>
#include <QString>
#include <QVariant>

// A database value as the console shows it: Null as the empty text; anything else as
// text trimmed of blanks; a number in decimal digits (a fraction with the locale's
// decimal separator, up to 15 significant digits); a date and time in the locale's
// short date, a blank and its time with seconds (left out at exactly midnight).
QString displayText(const QVariant& value, const QLocale& locale = QLocale());

// Appends the display text of the current row's field of result to line; a text is
// trimmed where it lies, without a copy. Fails like Recordset::fieldValue.
void appendDisplayText(QString& line, const Recordset& result, int field,
                       const QLocale& locale = QLocale());
