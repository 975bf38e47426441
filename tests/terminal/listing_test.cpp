/*
 * Tests the listing helpers. splitListingLines turns the listing's raw bytes into lines. cutValue
 * takes a value from the text after a 35-character label part. markedLogLine rebuilds a log line
 * with the value between asterisks. Each test runs a table of cases in a loop and tags any failure
 * with the case's name.
 */
#include "platform/failure.h"
#include "terminal/core/listing.h"
#include "tests/support/failure_of.h"

#include <gtest/gtest.h>

namespace {

// The cases show that the bytes are decoded as UTF-8, with an invalid byte becoming U+FFFD and a
// NUL kept. Only a line feed ends a line, so a lone carriage return stays inside its line. A last
// line without a line feed still counts, and a final line feed adds no empty line. Empty content
// gives no lines at all.
TEST(ListingLines, shouldEndEachLineAtLineFeedAndKeepTheCarriageReturn) {
    const struct {
        const char* name;
        QByteArray content;
        QStringList lines;
    } cases[] = {
        {"empty", QByteArray(), {}},
        {"crlf", "a\r\nb\r\n", {"a\r", "b\r"}},
        {"lastWithoutEnd", "a\nb", {"a", "b"}},
        {"blankLines", "\r\n\n", {"\r", ""}},
        {"loneCarriageReturn", "a\rb\n", {"a\rb"}},
        {"turkish", "Ana Bilgisayar Ad\xc4\xb1\r\n", {QStringLiteral("Ana Bilgisayar Adı\r")}},
        {"nulAndInvalidBytes", QByteArray("x\0y\xff\n", 5), {QString("x") + QChar(0) + "y\uFFFD"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitListingLines(c.content), c.lines) << c.name;
}

// The part after the first 35 characters is trimmed of blanks at both ends, then its last
// character is dropped. For example, label + "    pc 01   " leaves "pc 01" after the trim and "pc
// 0" after the drop. Lengths count characters, not UTF-16 units, so a surrogate pair is dropped as
// one.
TEST(ValueCut, shouldTakeTheValueAfterTheLabelPartWithoutItsLastCharacter) {
    const QString label = QStringLiteral("Host Name . . . . . . . . . . . . :"); // 35
    ASSERT_EQ(label.size(), 35);
    const struct {
        const char* name;
        QString line;
        QString value;
    } cases[] = {
        {"carriageReturnDropped", label + " pc-01\r", "pc-01"},
        {"lastOnLineLosesOwnLast", label + " pc-01", "pc-0"},
        {"blanksTrimmedBeforeTheDrop", label + "    pc 01   ", "pc 0"},
        {"blanksBeforeTheLineEndStay", label + " pc-01  \r", "pc-01  "},
        {"valueRightAtCharacter36", label + "pc-01\r", "pc-01"},
        {"oneCharacterGivesEmpty", label + " 7", ""},
        {"turkishLabelCountsCharacters",
         QStringLiteral("Ana Bilgisayar Adı. . . . . . . . : pc-tr\r"), "pc-tr"},
        {"surrogatePairIsOneCharacter", label + QStringLiteral(" pc\U0001F600"), "pc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutValue(c.line), c.value) << c.name;
}

// Each of these lines leaves nothing after the trim. The first is shorter than the label, the
// second is the label alone, and the third is the label followed only by blanks.
TEST(ValueCut, shouldFailWithInvalidArgumentWhenNothingFollowsTheLabelPart) {
    const QString label = QStringLiteral("Host Name . . . . . . . . . . . . :");
    for (const QString& line : {QStringLiteral("Host Name: pc"), label, label + "     "}) {
        const Failure failure = failureOf([&] { cutValue(line); });
        EXPECT_EQ(failure.number(), Failure::InvalidArgument) << line.toStdString();
    }
}

// The first 36 characters (the label and one blank) are kept, and the rest of the line is replaced
// by the value in asterisks and CRLF. A line shorter than 36, like "IP", is kept whole.
TEST(ValueCut, shouldMarkTheLogLineWithTheFirst36Characters) {
    const QString line = QStringLiteral("Host Name . . . . . . . . . . . . : pc-01\r");
    EXPECT_EQ(markedLogLine(line, "pc-01"),
              QStringLiteral("Host Name . . . . . . . . . . . . : *pc-01*\r\n"));
    EXPECT_EQ(markedLogLine("IP", "x"), QStringLiteral("IP*x*\r\n"));
}

} // namespace
