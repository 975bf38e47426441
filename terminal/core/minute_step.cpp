/*
 * Converts the interval box's text to a number and paces automatic mode's registrations.
 * numberAtStart reads through a Reader that skips blanks, tabs and line feeds at every position,
 * gathers the digits, point and a complete exponent into a byte string for std::from_chars, and
 * applies the sign afterwards. MinuteCounter::step raises the count up to Largest and, once it
 * reaches the interval, runs the registration with m_registering set; a guard object clears the
 * count and the flag however the registration ends.
 */
#include "terminal/core/minute_step.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads the text with its skipped characters left out, one character at a time.
class Reader {
  public:
    explicit Reader(const QString& text) : m_text(text) { skip(); }
    QChar peek() const { return m_at < m_text.size() ? m_text.at(m_at) : QChar(); }
    void take() {
        ++m_at;
        skip();
    }

  private:
    void skip() {
        while (m_at < m_text.size() && isSkipped(m_text.at(m_at)))
            ++m_at;
    }
    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace

double numberAtStart(const QString& text) {
    Reader reader(text);
    bool negative = false;
    if (reader.peek() == u'+' || reader.peek() == u'-') {
        negative = reader.peek() == u'-';
        reader.take();
    }
    QByteArray number; // digits, point and exponent, as std::from_chars reads them
    bool anyDigit = false;
    while (isDigit(reader.peek())) {
        number += char(reader.peek().unicode());
        anyDigit = true;
        reader.take();
    }
    if (reader.peek() == u'.') {
        number += '.';
        reader.take();
        while (isDigit(reader.peek())) {
            number += char(reader.peek().unicode());
            anyDigit = true;
            reader.take();
        }
    }
    // A sign or point without digits, as in "-.", reads as 0.
    if (!anyDigit)
        return 0;

    const QChar e = reader.peek().toUpper();
    // D goes into the byte string as e, the exponent mark std::from_chars reads.
    if (e == u'E' || e == u'D') {
        // An exponent counts only with its digits; "1e" and "1e+" read as 1.
        QByteArray exponent("e");
        reader.take();
        if (reader.peek() == u'+' || reader.peek() == u'-') {
            exponent += char(reader.peek().unicode());
            reader.take();
        }
        if (isDigit(reader.peek())) {
            while (isDigit(reader.peek())) {
                exponent += char(reader.peek().unicode());
                reader.take();
            }
            number += exponent;
        }
    }

    double value = 0;
    const char* first = number.constData();
    const auto [end, error] = std::from_chars(first, first + number.size(), value);
    // With "1e999" this gives infinity, and with a leading minus, minus infinity.
    if (error == std::errc::result_out_of_range)
        // Out of range: the mantissa has a digit that is not 0, so the exponent decides.
        value = number.contains("e-") ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

bool MinuteCounter::step(double interval, const std::function<void()>& registration) {
    if (m_registering)
        return false;
    if (m_value < Largest)
        ++m_value;
    // With interval 2 the second step registers; an interval of 0 or less registers on every step,
    // and an infinite one never does.
    if (!(m_value >= interval))
        return false;
    struct Done {
        MinuteCounter& counter;
        ~Done() {
            counter.m_value = 0;
            counter.m_registering = false;
        }
    } done{*this};
    m_registering = true;
    registration();
    return true;
}
