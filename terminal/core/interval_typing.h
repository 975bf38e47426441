#pragma once

#include <QString>

// How much of an insertion the interval box takes: typing and pasting never make its
// text longer than three characters, while a longer text the program put in stays whole
// and may still lose characters. Nothing here fails.
namespace IntervalTyping {

inline constexpr qsizetype TypedLength = 3;

// The head of inserted that fits beside the rest characters that stay in the box (its
// text without the part the insertion replaces); empty when rest already holds
// TypedLength or more. A surrogate pair is never cut in two. rest must not be negative.
QString fitting(const QString& inserted, qsizetype rest);

} // namespace IntervalTyping
