#include "common/display_rule.h"

QString trimBlanks(const QString& text) { return text; }
QString displayText(const QVariant& value, const QLocale&) { return value.toString(); }
