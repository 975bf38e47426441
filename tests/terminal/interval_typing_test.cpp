/*
 * Checks IntervalTyping::fitting, which takes the text being inserted and the length of the text
 * staying in the box, and returns only the head of the insertion that keeps the box within three
 * UTF-16 units.
 */
#include "terminal/core/interval_typing.h"

#include <gtest/gtest.h>

namespace {

TEST(IntervalTyping, shouldTakeOnlyTheHeadOfAnInsertionThatKeepsTheTextAtThreeCharacters) {
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    const struct {
        const char* name;
        QString inserted;
        // Length left beside the insertion; for example, 1 leaves room for 2, so "9999" becomes
        // "99".
        qsizetype rest;
        QString fitting;
    } cases[] = {
        {"intoAnEmptyBox", "1", 0, "1"},
        {"wholeWhenItFits", "77", 1, "77"},
        {"cutToTheRoomLeft", "9999", 1, "99"},
        {"cutToThreeOverASelection", "12345", 0, "123"},
        {"noRoomAtThree", "0", 3, ""},
        {"noRoomBesideALongerText", "5", 4, ""},
        {"nothingInserted", "", 0, ""},
        {"pairThatFits", "1" + smile, 0, "1" + smile},
        {"pairNotCutInTwo", "1" + smile, 1, "1"},
    };
    // With rest 1, "1" plus the pair needs 3 units but has room for 2, so only "1" is kept.
    for (const auto& c : cases)
        EXPECT_EQ(IntervalTyping::fitting(c.inserted, c.rest), c.fitting) << c.name;
}

} // namespace
