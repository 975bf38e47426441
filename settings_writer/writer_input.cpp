/*
 * Turns standard input's bytes into the writer's values, or throws Failure::InvalidArgument with a
 * reason ending in the notice that nothing was written. Input is decoded as UTF-8 and split at LF.
 * expectLines checks the line count against a list of names that also label the messages, and
 * refuseCarriageReturn rejects CR in the leading lines. Terminal input also checks the interval's
 * digits.
 */
#include "settings_writer/writer_input.h"
#include "platform/failure.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

const QString NothingWritten = QStringLiteral("hiçbir dosya yazılmadı");

[[noreturn]] void refuse(const QString& reason) {
    throw Failure(Failure::InvalidArgument, reason + QStringLiteral("; ") + NothingWritten);
}

QStringList inputLines(const QByteArray& input) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(input);
    if (utf8.hasError())
        refuse(QStringLiteral("Standart girdi UTF-8 metin değil"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The LF that ends the last line starts no line of its own; empty input has no line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines, refused unless there are as many as names; names[i] tells line i's value.
QStringList expectLines(const QByteArray& input, const QStringList& names) {
    QStringList lines = inputLines(input);
    if (lines.size() != names.size())
        refuse(QStringLiteral("Standart girdide %1 satır bekleniyordu (%2), %3 satır geldi")
                   .arg(names.size())
                   .arg(names.join(QStringLiteral(", ")))
                   .arg(lines.size()));
    return lines;
}

void refuseCarriageReturn(const QStringList& lines, const QStringList& names, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        if (lines.at(i).contains(QLatin1Char('\r')))
            refuse(QStringLiteral("%1. satırda (%2) satır başı karakteri (CR) var, dosyada "
                                  "satırı böler")
                       .arg(i + 1)
                       .arg(names.at(i)));
}

bool isInterval(const QString& text) {
    // Example: "60" passes; "0", "060", "1000" and "6a" fail, leaving 1 to 999 without leading
    // zeros.
    if (text.isEmpty() || text.size() > 3 || text.front() == QLatin1Char('0'))
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

SunucuVeriTabaniBilgileri serverSettingsFromInput(const QByteArray& input) {
    const QStringList names = {QStringLiteral("sunucu"), QStringLiteral("veri tabanı"),
                               QStringLiteral("kullanıcı kodu"), QStringLiteral("şifre")};
    const QStringList lines = expectLines(input, names);
    // Only server, database and user code are checked; the password is kept as given, CR included.
    refuseCarriageReturn(lines, names, 3);
    return {lines.at(0), lines.at(1), lines.at(2), lines.at(3)};
}

TerminalValues terminalValuesFromInput(const QByteArray& input) {
    const QStringList names = {QStringLiteral("IP aralığı"), QStringLiteral("bağlantı zamanı")};
    const QStringList lines = expectLines(input, names);
    // Only the range line is checked here; a CR in the interval fails isInterval, which takes
    // digits alone.
    refuseCarriageReturn(lines, names, 1);
    if (!isInterval(lines.at(1)))
        refuse(QStringLiteral("2. satırdaki bağlantı zamanı 1 ile 999 arasında, yalnızca "
                              "rakamlarla yazılmış bir tam sayı olmalı"));
    return {lines.at(0), lines.at(1)};
}
