/*
 * Turns the listing's bytes into lines and each line into findings. splitListingLines cuts at LF
 * and decodes; readListingLine trims a line, logs it unchanged when it carries neither a host-name
 * nor an address label, and otherwise hands it to cutInto, which stores the cut value in the
 * finding and appends the marked log line. An address line outside the range text is logged
 * unchanged, and one in range after an earlier address ends the reading. Character counts go
 * through unitsOf and dropLastCharacter, so a surrogate pair counts as one character.
 */
#include "terminal/core/listing.h"
#include "platform/blanks.h"
#include "platform/failure.h"

namespace {

constexpr qsizetype LabelPartLength = 35;

const QString HostNameLabels[] = {QStringLiteral("Ana Bilgisayar Adı"),
                                  QStringLiteral("Host Name")};
const QString AddressLabels[] = {QStringLiteral("IP Adres"), QStringLiteral("IP Address")};
const QString LineEnd = QStringLiteral("\r\n");

template <std::size_t N> bool containsAny(const QString& line, const QString (&labels)[N]) {
    for (const QString& label : labels)
        if (line.contains(label))
            return true;
    return false;
}

// Code units taken by the first `characters` code points of text (all of it when shorter).
qsizetype unitsOf(const QString& text, qsizetype characters) {
    qsizetype i = 0;
    // For "a😀b" and 2 characters, i goes to 1 and then 3, so the emoji takes two units.
    for (; characters > 0 && i < text.size(); --characters)
        i +=
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
    return i;
}

void dropLastCharacter(QString& text) {
    const qsizetype n = text.size();
    const bool pair = n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// Cuts the line's value into box as the box would hold it after each step.
void cutInto(QString& box, const QString& line, ListingFindings& findings) {
    box = trimBlanks(line.mid(unitsOf(line, LabelPartLength)));
    if (box.isEmpty())
        throw Failure(Failure::InvalidArgument,
                      QStringLiteral("Geçersiz yordam çağrısı veya bağımsız değişken"));
    // Emptiness is tested before the drop, so a one-character value passes and ends empty.
    dropLastCharacter(box);
    findings.log += markedLogLine(line, box);
}

} // namespace

QStringList splitListingLines(const QByteArray& content) {
    QStringList lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        lines.append(QString::fromUtf8(content.constData() + start, end - start));
        start = end + 1;
    }
    return lines;
}

QString cutValue(const QString& line) {
    ListingFindings scratch;
    QString value;
    cutInto(value, line, scratch);
    return value;
}

QString markedLogLine(const QString& line, const QString& value) {
    return line.left(unitsOf(line, LabelPartLength + 1)) + QLatin1Char('*') + value +
           QLatin1Char('*') + LineEnd;
}

ListingStep readListingLine(const QString& rawLine, const QString& range,
                            ListingFindings& findings) {
    const QString line = trimBlanks(rawLine);
    const bool hostName = containsAny(line, HostNameLabels);
    const bool address = containsAny(line, AddressLabels);
    if (!hostName && !address) {
        findings.log += line + LineEnd;
        return ListingStep::Next;
    }
    // A line with both labels cuts the name first, then goes on as an address line.
    if (hostName)
        cutInto(findings.name, line, findings);
    if (!address)
        return ListingStep::Next;

    if (!range.isEmpty() && !line.contains(range)) {
        findings.log += line + LineEnd;
        return ListingStep::Next;
    }
    // The check comes before cutting, so the findings keep the first address.
    if (!findings.address.isEmpty())
        return ListingStep::SeveralAddresses;
    cutInto(findings.address, line, findings);
    return ListingStep::Next;
}
