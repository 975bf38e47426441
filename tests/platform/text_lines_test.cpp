/*
 * Checks splitLines and joinLines. In the table of byte inputs, splitLines ends a line at CR LF or
 * at a lone CR, keeps a lone LF inside the line, reads a last line that has no end, and decodes
 * UTF-8. joinLines writes each string followed by CR LF, and a round trip ties the two functions
 * together.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    QByteArray content;
    QStringList lines;
};

// Lets GoogleTest show a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, shouldFollowTheLineRules) {
    EXPECT_EQ(splitLines(GetParam().content), GetParam().lines);
}

// The last argument names each generated test after the case's name field, so every name must be
// unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(
        SplitCase{"emptyContentGivesNoLine", "", {}},
        SplitCase{"crLfEndsLines", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"lastLineWithoutEndIsRead", "a\r\nb", {"a", "b"}},
        SplitCase{"crAloneEndsALine", "a\rb\r", {"a", "b"}},
        SplitCase{"loneLfBelongsToTheValue", "a\nb\r\n", {"a\nb"}},
        SplitCase{"loneLfAfterALineIsALineOfItsOwn", "a\r\n\n", {"a", "\n"}},
        SplitCase{"crBeforeCrLfGivesAnEmptyLine", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"blankLinesKeepTheirPlaces", "\r\n\r\nx\r\n", {"", "", "x"}},
        SplitCase{"oneLineEndAloneIsOneEmptyLine", "\r\n", {""}},
        SplitCase{"blanksAndTabsAreKept", " a\t \r\n\tb ", {" a\t ", "\tb "}},
        SplitCase{"utf8IsDecoded", "\xc5\x9eifre \xc4\xb1\r\n", {QStringLiteral("Şifre ı")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JoinLines, shouldEndEveryLineWithCrLf) {
    EXPECT_EQ(joinLines({}), QByteArray());
    EXPECT_EQ(joinLines({QString()}), QByteArray("\r\n"));
    EXPECT_EQ(joinLines({QStringLiteral(" a "), QString(), QStringLiteral("Şİ")}),
              QByteArray(" a \r\n\r\n\xc5\x9e\xc4\xb0\r\n"));
}

TEST(JoinLines, shouldReadBackWhatItWrites) {
    // The embedded LF survives the round trip because splitLines ends lines only at CR LF or CR.
    const QStringList lines{QString(), QStringLiteral("x\ny"), QStringLiteral("\t Ğ ")};
    EXPECT_EQ(splitLines(joinLines(lines)), lines);
}

} // namespace
