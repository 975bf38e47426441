#include "common/display_rule.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>
#include <iterator>

namespace {

// The locale's long time format carries the seconds but also a time-zone name ('t'),
// which a database time has none of; drop it with the blanks before it.
QString timeFormatWithSeconds(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't') {
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            while (i + 1 < format.size() && format.at(i + 1) == u't')
                ++i;
            while (i + 1 < format.size() && format.at(i + 1).isSpace())
                ++i;
            continue;
        }
        result += c;
    }
    return result.trimmed();
}

// Appends a whole number's decimal digits, with no temporary string.
template <typename Integer> void appendDigits(QString& out, Integer number) {
    char digits[24];
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), number);
    out += QLatin1StringView(digits, written.ptr - digits);
}

// Appends a number's decimal text; false, appending nothing, for a value that is no number.
bool appendNumberText(QString& out, const QVariant& value, const QLocale& locale) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        appendDigits(out, value.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        appendDigits(out, value.toULongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits as the old run time wrote them, in the locale's
        // decimal separator and without grouping.
        out += QString::number(value.toDouble(), 'G', 15).replace(u'.', locale.decimalPoint());
        return true;
    default:
        return false;
    }
}

} // namespace

QString displayText(const QVariant& value, const QLocale& locale) {
    if (value.isNull())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        text = locale.toString(dateTime.date(), QLocale::ShortFormat);
        if (dateTime.time() != QTime(0, 0))
            text += u' ' + locale.toString(dateTime.time(), timeFormatWithSeconds(locale));
        break;
    }
    case QMetaType::QDate:
        text = locale.toString(value.toDate(), QLocale::ShortFormat);
        break;
    case QMetaType::QTime:
        text = locale.toString(value.toTime(), timeFormatWithSeconds(locale));
        break;
    default:
        if (!appendNumberText(text, value, locale))
            text = value.toString();
    }
    return trimBlanks(text);
}

void appendDisplayText(QString& line, const Recordset& result, int field, const QLocale& locale) {
    if (const std::optional<QStringView> text = result.fieldText(field)) {
        line += trimBlanks(*text);
        return;
    }
    if (const std::optional<qint64> number = result.fieldInteger(field)) {
        appendDigits(line, *number);
        return;
    }
    const QVariant value = result.fieldValue(field);
    if (!value.isNull() && !appendNumberText(line, value, locale))
        line += displayText(value, locale);
}
