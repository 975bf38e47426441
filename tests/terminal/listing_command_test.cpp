/*
 * Checks the shell line that runs the listing program into a scratch file, and checks shellQuoted
 * against a real /bin/sh.
 */
#include "terminal/core/listing_command.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(ListingCommand, shouldRedirectIntoTheScratchNameWithoutBlankAfterTheSign) {
    EXPECT_EQ(listingCommandLine("/opt/tarvelo/lumivar/liste", "tmp.txt"),
              QStringLiteral("'/opt/tarvelo/lumivar/liste' >tmp.txt"));
}

// The real shell must see each quoted text as one literal word.
TEST(ListingCommand, shouldQuoteAnyPathSoThatTheShellTakesItLiterally) {
    // The empty text is included because it must still reach the shell as one empty word.
    const QString texts[] = {
        "/plain/path",
        "/with blanks/and  two",
        "/it's/quoted",
        "/\"double\"/q",
        "/$(touch pwned)/`id`/$HOME",
        "/semi;colon && | > <",
        "/back\\slash/*?[a]",
        "/ünïcode/şğ",
        "",
    };
    for (const QString& text : texts) {
        QProcess shell;
        // printf '%s' prints its one argument unchanged and adds no newline, so the output matches
        // only if the quoted text stayed a single literal word.
        shell.start("/bin/sh", {"-c", "printf '%s' " + shellQuoted(text)});
        ASSERT_TRUE(shell.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), text);
    }
}

} // namespace
