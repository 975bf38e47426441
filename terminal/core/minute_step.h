#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The number at the start of a text, as BASIC's Val reads it: blanks, tabs and line
// feeds are skipped anywhere; then an optional sign, digits with a point as the decimal
// separator whatever the locale, and an exponent (E or D), up to the first character
// that cannot continue the number. A text that does not begin with a number gives 0; an
// exponent too large gives an infinity. No failure.
double numberAtStart(const QString& text);

// The minutes counted by automatic mode since its last registration, a 16-bit count.
class MinuteCounter {
  public:
    static constexpr qint16 Largest = 32767;

    qint16 value() const { return m_value; }
    // Back to 0, as a start of automatic mode does.
    void reset() { m_value = 0; }

    // One minute step: counts the minute, stopping at Largest, and when the count has
    // reached the interval runs the registration once and sets the count to 0, whatever
    // the registration's outcome (a Failure it throws passes on). Never more than one
    // registration a step, whatever the interval. A step that comes while the
    // registration of an earlier step still runs (a modal box of it is open) is dropped:
    // it neither counts nor registers. Returns whether it ran the registration.
    bool step(double interval, const std::function<void()>& registration);

  private:
    qint16 m_value = 0;
    bool m_registering = false;
};
