#include "terminal/core/interval_typing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Edit {
    QString after;
    bool allowed;
};

// Each case: the text the program put in, then the user's edits in order; an edit that
// stands becomes the text the next one starts from.
TEST(IntervalTyping, shouldLetTypingReachThreeCharactersAndALongerTextOnlyLoseCharacters) {
    const struct {
        const char* name;
        QString put;
        std::vector<Edit> edits;
    } cases[] = {
        {"typingUpToThree", "", {{"1", true}, {"12", true}, {"123", true}, {"1234", false}}},
        {"pasteOverThree", "2", {{"2555", false}, {"25", true}}},
        {"typingIntoALongerText", "1440", {{"14409", false}, {"91440", false}, {"1540", false}}},
        {"deletingFromALongerText",
         "123456",
         {{"12456", true}, {"1256", true}, {"126", true}, {"1267", false}}},
        {"cuttingARun", "123456", {{"156", true}}},
        {"replacingASelectionByLess", "14400", {{"1400", true}, {"1900", false}}},
        {"deletingTwoRunsAtOnce", "123456", {{"2345", false}}},
        {"undoBringsBackAHeldText", "123456", {{"12345", true}, {"1234", true}, {"12345", true}}},
        {"undoBeyondTheLoadedText", "123456", {{"1234567", false}}},
        {"everythingCleared", "99999", {{"", true}, {"9999", false}, {"999", true}}},
    };
    for (const auto& c : cases) {
        IntervalTyping typing;
        typing.programPut(c.put);
        for (const Edit& edit : c.edits) {
            EXPECT_EQ(typing.allows(edit.after), edit.allowed)
                << c.name << ": " << edit.after.toStdString();
            if (typing.allows(edit.after))
                typing.edited(edit.after);
        }
    }
}

TEST(IntervalTyping, shouldStartOverFromEachTextTheProgramPutsIn) {
    IntervalTyping typing;
    typing.programPut("123456");
    typing.edited("12345");
    typing.programPut("77777");
    EXPECT_FALSE(typing.allows("12345")); // no longer a text the box held
    EXPECT_TRUE(typing.allows("7777"));
}

} // namespace
