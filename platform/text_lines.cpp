#include "platform/text_lines.h"

QStringList splitLines(const QByteArray& content) {
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < content.size()) {
        if (content.at(i) != '\r') {
            ++i;
            continue;
        }
        // CR and LF never occur inside a multi-byte UTF-8 sequence, so cutting the
        // bytes here and decoding each line alone is safe.
        lines.append(QString::fromUtf8(content.constData() + start, i - start));
        ++i;
        if (i < content.size() && content.at(i) == '\n')
            ++i;
        start = i;
    }
    if (start < content.size())
        lines.append(QString::fromUtf8(content.constData() + start, content.size() - start));
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) {
        content += line.toUtf8();
        content += "\r\n";
    }
    return content;
}
