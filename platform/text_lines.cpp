#include "platform/text_lines.h"

QStringList splitLines(const QByteArray&) { return {}; }
QByteArray joinLines(const QStringList&) { return {}; }
