/*
 * Tests numberAtStart, which reads a leading number out of text, and MinuteCounter, which counts
 * steps and runs a registration callback once the count reaches the interval. registrationsPerStep
 * drives a counter with the interval re-read on each step and records a 0 or 1 per step. Each case
 * then compares that pattern. The counter tests cover the count surviving across calls, a lowered
 * interval, the cap at Largest, a throwing callback and a step nested inside a registration.
 */
#include "terminal/core/minute_step.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Blanks, tabs and line feeds inside the number are skipped ("1 0" gives 10, "- 2" gives -2), but
// a carriage return ends it. A no-break space or a non-ASCII digit gives 0. "d" works as an
// exponent mark, and an exponent stops at a dot. Underflow gives 0.
TEST(NumberAtStartTest, shouldReadTheNumberAtTheStartLikeVal) {
    const struct {
        QString text;
        double expected;
    } cases[] = {
        {"2", 2},      {"0.5", 0.5},    {".5", 0.5},   {"2.5", 2.5},  {" 3", 3},
        {"1e1", 10},   {"abc", 0},      {"", 0},       {"-1", -1},    {"+4", 4},
        {"1 0", 10},   {"\t1\n2 ", 12}, {"- 2", -2},   {"1\r2", 1},   {"12abc", 12},
        {"1,5", 1},    {"1.2.3", 1.2},  {"5.", 5},     {".", 0},      {"-", 0},
        {"--1", 0},    {"e5", 0},       {"1e", 1},     {"1e+", 1},    {"1E-1", 0.1},
        {"2d2", 200},  {"1 e 1", 10},   {"1e1.5", 10}, {"1e-400", 0}, {"0e999", 0},
        {"\u0663", 0}, {"\u00a01", 0},
    };
    // The point is the separator even where the locale writes a comma.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numberAtStart(c.text), c.expected) << c.text.toStdString();
    // Puts the default locale back so that later tests in the same process do not run under the
    // Turkish one.
    QLocale::setDefault(QLocale::c());
    // A number too large for a double gives an infinity, and a too-large negative one gives a
    // value below zero.
    EXPECT_TRUE(std::isinf(numberAtStart(QStringLiteral("1e400"))));
    EXPECT_LT(numberAtStart(QStringLiteral("-1e400")), 0);
}

// Steps with the interval read from the text; each character tells how many
// registrations that step ran.
QString registrationsPerStep(MinuteCounter& counter, const QString& intervalText, int steps) {
    QString pattern;
    for (int i = 0; i < steps; ++i) {
        int registrations = 0;
        const bool ran = counter.step(numberAtStart(intervalText), [&] { ++registrations; });
        // A step that says it ran must have called the callback exactly once, and one that did
        // not, zero times.
        EXPECT_EQ(ran, registrations == 1);
        if (ran) {
            EXPECT_EQ(counter.value(), 0);
        }
        pattern += QString::number(registrations);
    }
    return pattern;
}

// A step registers once the count reaches the interval and then starts again from zero. With 2.5,
// steps one and two count 1 and 2, both below 2.5, and step three reaches 3, so the pattern
// repeats "001". An interval of zero, a negative one or one that reads as 0 registers on every
// step. An infinite one never registers.
TEST(MinuteCounterTest, shouldRegisterOnEveryKthStepAndNeverTwiceInOne) {
    const struct {
        QString interval;
        QString expected;
    } cases[] = {
        {"2", "010101010101"},   {"1", "111111111111"},   {"0.5", "111111111111"},
        {".5", "111111111111"},  {"2.5", "001001001001"}, {" 3", "001001001001"},
        {"1e1", "000000000100"}, {"abc", "111111111111"}, {"", "111111111111"},
        {"-1", "111111111111"},  {"0", "111111111111"},   {"1e400", "000000000000"},
    };
    for (const auto& c : cases) {
        MinuteCounter counter;
        EXPECT_EQ(registrationsPerStep(counter, c.interval, 12), c.expected)
            << c.interval.toStdString();
    }
}

// The counter keeps its count between calls. With 5, three steps leave the value at 3 without a
// registration, and reset brings it back to 0.
TEST(MinuteCounterTest, shouldCountASaveAsOneMoreMinute) {
    MinuteCounter oneShort;
    EXPECT_EQ(registrationsPerStep(oneShort, "3", 2), "00");
    EXPECT_EQ(registrationsPerStep(oneShort, "3", 1), "1");
    EXPECT_EQ(oneShort.value(), 0);

    MinuteCounter further;
    EXPECT_EQ(registrationsPerStep(further, "5", 2), "00");
    EXPECT_EQ(registrationsPerStep(further, "5", 1), "0");
    EXPECT_EQ(further.value(), 3);

    further.reset();
    EXPECT_EQ(further.value(), 0);
}

// Seven steps toward 10 leave the count at 7. With the interval lowered to 3, the next step
// reaches 8 and registers once, and the count starts again, which gives "1001".
TEST(MinuteCounterTest, shouldRegisterOnceWhenTheIntervalIsLoweredBelowTheCount) {
    MinuteCounter counter;
    EXPECT_EQ(registrationsPerStep(counter, "10", 7), "0000000");
    EXPECT_EQ(registrationsPerStep(counter, "3", 4), "1001");
}

// The count stops at Largest, so 40000 steps toward 40000 never register. A step toward 32767 from
// the capped count does register. The second loop only passes if Largest minus one steps from zero
// stay below 32767.
TEST(MinuteCounterTest, shouldStopCountingAtTheLargestCount) {
    MinuteCounter counter;
    int registrations = 0;
    for (int i = 0; i < 40000; ++i)
        counter.step(40000, [&] { ++registrations; });
    EXPECT_EQ(registrations, 0);
    EXPECT_EQ(counter.value(), MinuteCounter::Largest);
    EXPECT_EQ(registrationsPerStep(counter, "32767", 1), "1");

    for (int i = 1; i < MinuteCounter::Largest; ++i)
        ASSERT_FALSE(counter.step(32767, [] {}));
    EXPECT_EQ(registrationsPerStep(counter, "32767", 1), "1");
}

// A callback that throws still leaves the count at zero, so the next pattern with 2 starts fresh
// as "01".
TEST(MinuteCounterTest, shouldStartAgainAfterARegistrationThatFailed) {
    MinuteCounter counter;
    EXPECT_THROW(counter.step(1, [] { throw std::runtime_error("kayıt"); }), std::runtime_error);
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(registrationsPerStep(counter, "2", 2), "01");
}

// A timer event while the registration waits in a modal box comes in as a nested step.
TEST(MinuteCounterTest, shouldDropAStepThatComesDuringItsRegistration) {
    MinuteCounter counter;
    int registrations = 0;
    bool nestedRan = true;
    counter.step(1, [&] {
        ++registrations;
        // While the callback runs, the count still holds 1. The nested step returns false without
        // calling its callback or counting, and the reset to zero happens only after the outer
        // callback returns.
        nestedRan = counter.step(1, [&] { ++registrations; });
        EXPECT_EQ(counter.value(), 1);
    });
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(counter.value(), 0);
    EXPECT_EQ(registrationsPerStep(counter, "1", 1), "1");
}

} // namespace
