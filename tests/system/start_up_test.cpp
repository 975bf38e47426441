// The terminal as launchers start it, on a real install folder: started with SIGCHLD
// ignored.
#include "tests/support/temp_install_folder.h"
#include "tests/system/launched_program.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Terminal = QStringLiteral(LUMIVAR_SYSTEM_TERMINAL_START);

// An install folder with the embedded database's settings, and a listing program that
// names pc-01 at 10.0.0.5.
class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.writeInstallSettings("engine=SQLite\n");
        folder.createSqliteDatabase();
        programs.writeBytes("liste", "#!/bin/sh\n"
                                     "echo '   Host Name . . . . . . . . . . . . : pc-01'\n"
                                     "echo '   IP Address. . . . . . . . . . . . : 10.0.0.5'\n");
        ASSERT_EQ(::chmod(QFile::encodeName(programs.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(programs.file("liste")).constData(), 0755), 0);
    }

    Finished startTerminal(const Launch& how, const QStringList& clicks = {}) const {
        return launch(Terminal, QStringList{folder.path(), programs.file("liste")} + clicks, how);
    }

    TempInstallFolder folder;
    TempInstallFolder programs;
};

QStringList lines(const Finished& finished) {
    return finished.output.split(u'\n', Qt::SkipEmptyParts);
}

std::string whatRan(const Finished& finished) {
    return (finished.output + finished.errors).toStdString();
}

// A launcher that ignores SIGCHLD hands that on; the wait for the listing program must
// still find it, so that the terminal registers.
TEST_F(StartUpTest, shouldRegisterWhenStartedWithChildSignalsIgnored) {
    Launch how;
    how.childSignalsIgnored = true;
    const Finished terminal = startTerminal(how, {"manuel"});

    ASSERT_EQ(terminal.exitCode, 0) << whatRan(terminal);
    const QStringList out = lines(terminal);
    EXPECT_TRUE(out.filter(QStringLiteral("box: ")).isEmpty()) << whatRan(terminal);
    ASSERT_FALSE(out.isEmpty());
    EXPECT_NE(out.last().toStdString(), "Label3: ") << whatRan(terminal);
}

} // namespace
