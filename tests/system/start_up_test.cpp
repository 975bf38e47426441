// The terminal and the console as launchers and accounts of a PC start them, on a real
// install folder: started with SIGCHLD ignored, and by the members of the folder's
// group and by an account outside it.
#include "tests/support/temp_install_folder.h"
#include "tests/system/launched_program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Terminal = QStringLiteral(LUMIVAR_SYSTEM_TERMINAL_START);
const QString Console = QStringLiteral(LUMIVAR_SYSTEM_CONSOLE);
const QString SettingsFiles[] = {"SunucuVeriTabaniBilgileri.txt", "BaglantiZamani.txt",
                                 "IPAraligi.txt"};

// The folder's group, as the package makes it, with two members and one outsider.
constexpr gid_t Group = 64000;
const Account FirstMember{64001, 64001, {Group}};
const Account SecondMember{64002, 64002, {Group}};
const Account Outsider{64003, 64003, {}};

// An install folder with the embedded database's settings, and a listing program that
// names pc-01 at 10.0.0.5, both reachable from any account.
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

    // The folder as the package leaves it: the group's, which members may write and
    // others only read and pass through.
    void shareFolderWithTheGroup() const {
        const QByteArray path = QFile::encodeName(folder.path());
        ASSERT_EQ(::chown(path.constData(), 0, Group), 0);
        ASSERT_EQ(::chmod(path.constData(), 02775), 0);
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

// Members take turns on one PC. One whose umask is 077 makes the settings files at its
// first start, or saves them; the next member still starts without a prompt or a box.
TEST_F(StartUpTest, shouldLetTheNextMemberStartAfterOneWhoseUmaskShutsOutTheGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other accounts needs root";
    const struct {
        const char* name;
        QStringList clicks;
        QStringList boxes;
    } cases[] = {
        {"afterTheFirstStart", {}, {}},
        {"afterASave", {"kaydet"}, {"box: Bilgiler kaydedildi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : SettingsFiles)
            QFile::remove(folder.file(name));
        shareFolderWithTheGroup();

        Launch first;
        first.account = FirstMember;
        first.umask = 077;
        const Finished made = startTerminal(first, c.clicks);
        ASSERT_EQ(made.exitCode, 0) << whatRan(made);
        EXPECT_EQ(lines(made).filter("box: "), c.boxes) << whatRan(made);
        for (const QString& name : SettingsFiles) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(folder.file(name)).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0660u) << name.toStdString();
        }

        Launch next;
        next.account = SecondMember;
        const Finished started = startTerminal(next);
        EXPECT_EQ(started.exitCode, 0) << whatRan(started);
        EXPECT_EQ(lines(started), QStringList({"shown", "Label3: "})) << whatRan(started);
    }
}

// Every file of the folder with its size, mode and time of change.
QStringList snapshot(const QString& folder) {
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        files << QStringLiteral("%1 %2 %3 %4")
                     .arg(entry.fileName())
                     .arg(entry.size())
                     .arg(int(entry.permissions()), 0, 16)
                     .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    return files;
}

// The key that protects the password is one that any account may read: an account
// outside the group must not read the settings. It gets the box of a settings file that
// cannot be read, and writes nothing.
TEST_F(StartUpTest, shouldShowTheFailureAndWriteNothingForAnAccountOutsideTheGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as other accounts needs root";
    shareFolderWithTheGroup();
    Launch member;
    member.account = FirstMember;
    ASSERT_EQ(startTerminal(member).exitCode, 0);
    const QStringList before = snapshot(folder.path());

    Launch outsider;
    outsider.account = Outsider;
    const struct {
        const char* name;
        QString program;
        QStringList arguments;
        QString box; // the last one, the failure that ends the program
    } cases[] = {
        {"console", Console, {folder.path()}, "SunucuVeriTabaniBilgileri.txt"},
        {"terminal", Terminal, {folder.path(), programs.file("liste")}, "BaglantiZamani.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished refused = launch(c.program, c.arguments, outsider);
        EXPECT_EQ(refused.exitCode, 1) << whatRan(refused);
        const QStringList boxes = lines(refused).filter("box: ");
        ASSERT_FALSE(boxes.isEmpty()) << whatRan(refused);
        EXPECT_EQ(boxes.last(), "box: 70 - İzin verilmedi: " + folder.file(c.box));
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

} // namespace
