#include "platform/blanks.h"

QStringView trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString trimBlanks(const QString& text) {
    const QStringView trimmed = trimBlanks(QStringView(text));
    // A text without blanks at its ends is shared, not copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}
