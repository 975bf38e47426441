/*
 * Exercises FrmAnaMenu::dosyakontrol, which checks the install folder for the settings, interval
 * and range files. When the settings file is missing it asks for the four settings; a missing
 * interval or range file is written from a default or from the range box. It also creates and
 * removes the scratch files onemsiz, onemsiz2 and onemsiz3. The FileCheck suite arranges a folder,
 * runs one check and compares the number of prompts, the single message box by its number, and
 * each file's content or absence. The other tests cover the scratch file kept for the next check,
 * a folder that refuses files, and the modes the files get under different umasks.
 */
#include "terminal_fixture.h"
#include "tests/support/process_state.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Settings = QStringLiteral("SunucuVeriTabaniBilgileri.txt");
const QString Interval = QStringLiteral("BaglantiZamani.txt");
const QString Range = QStringLiteral("IPAraligi.txt");
// A content marker that only requires the file to exist; it is compared against, never written.
const char* const AnyContent = "\x01any";

struct FileState {
    QString name;
    const char* content; // nullptr: absent
};

// One folder start: arrange prepares the folder, rangeBox goes into TxtIParaligi before the check,
// and prompts is the expected number of input dialogs.
struct CheckCase {
    const char* name;
    std::function<void(TempInstallFolder&)> arrange;
    QString rangeBox;
    int prompts;
    int boxNumber; // 0: no box
    QList<FileState> files;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

// All three files with values unlike the defaults, so a rewrite would show.
void writeAll(TempInstallFolder& folder) {
    folder.writeBytes(Settings, "srv\r\nLumivarDB\r\nsa\r\nsifre\r\n");
    folder.writeBytes(Interval, "7\r\n");
    folder.writeBytes(Range, "10.\r\n");
}

class FileCheck : public TerminalTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(FileCheck, shouldLeaveTheFilesAsTheStartOfTheFolderSays) {
    const CheckCase& c = GetParam();
    c.arrange(folder);
    auto form = makeForm();
    // Set before the check, because a missing range file is written from this box.
    child<QLineEdit>(*form, "TxtIParaligi")->setText(c.rangeBox);

    form->dosyakontrol();

    EXPECT_EQ(dialogs.inputs().size(), c.prompts);
    const auto messages = dialogs.messages();
    if (c.boxNumber == 0) {
        EXPECT_TRUE(messages.isEmpty()) << messages.value(0).text.toStdString();
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.startsWith(QString::number(c.boxNumber) + " - "))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].style, MB_ICONINFORMATION);
        EXPECT_EQ(messages[0].title, QStringLiteral("Lumivar Otomasyon Prg. ( Terminal )"));
    }
    for (const FileState& file : c.files) {
        if (!file.content) {
            EXPECT_FALSE(folder.exists(file.name)) << file.name.toStdString();
            continue;
        }
        ASSERT_TRUE(folder.exists(file.name)) << file.name.toStdString();
        // AnyContent requires only that the file exists; any other content is compared byte for
        // byte.
        if (QByteArray(file.content) != AnyContent) {
            EXPECT_EQ(folder.readBytes(file.name), QByteArray(file.content))
                << file.name.toStdString();
        }
    }
}

// From the expected files: a first start prompts four times, writes interval 2 and the empty range
// box with CR LF, and leaves only onemsiz3. With every file present, all scratch files are
// removed. A leftover onemsiz with the settings missing, or onemsiz2 with the interval missing,
// gives box 58, leaves that file empty, keeps the marker and makes no later file. A missing
// install folder gives box 76 and nothing is made.
INSTANTIATE_TEST_SUITE_P(
    Folders, FileCheck,
    ::testing::Values(
        CheckCase{"FirstStart",
                  [](TempInstallFolder&) {},
                  "",
                  4,
                  0,
                  {{Settings, AnyContent},
                   {Interval, "2\r\n"},
                   {Range, "\r\n"},
                   {"onemsiz", nullptr},
                   {"onemsiz2", nullptr},
                   {"onemsiz3", ""}}},
        CheckCase{"AllPresentDeletesEveryScratchFile",
                  [](TempInstallFolder& folder) {
                      writeAll(folder);
                      for (const char* name : {"onemsiz", "onemsiz2", "onemsiz3"})
                          folder.writeBytes(name, "");
                  },
                  "yazilan",
                  0,
                  0,
                  {{Settings, "srv\r\nLumivarDB\r\nsa\r\nsifre\r\n"},
                   {Interval, "7\r\n"},
                   {Range, "10.\r\n"},
                   {"onemsiz", nullptr},
                   {"onemsiz2", nullptr},
                   {"onemsiz3", nullptr}}},
        CheckCase{"OnlySettingsMissing",
                  [](TempInstallFolder& folder) {
                      writeAll(folder);
                      QFile::remove(folder.file(Settings));
                      folder.writeBytes("onemsiz3", "");
                  },
                  "",
                  4,
                  0,
                  {{Settings, AnyContent}, {Interval, "7\r\n"}, {"onemsiz", ""}, {"onemsiz3", ""}}},
        CheckCase{"RangeMissingTakesTheBoxText",
                  [](TempInstallFolder& folder) {
                      writeAll(folder);
                      QFile::remove(folder.file(Range));
                  },
                  "172.16. ",
                  0,
                  0,
                  {{Range, "172.16. \r\n"}, {"onemsiz3", ""}}},
        CheckCase{"OldOnemsizWithSettingsMissing",
                  [](TempInstallFolder& folder) { folder.writeBytes("onemsiz", ""); },
                  "",
                  0,
                  58,
                  {{Settings, ""}, {Interval, nullptr}, {Range, nullptr}, {"onemsiz", ""}}},
        CheckCase{"OldOnemsiz2WithIntervalMissing",
                  [](TempInstallFolder& folder) {
                      writeAll(folder);
                      QFile::remove(folder.file(Interval));
                      folder.writeBytes("onemsiz2", "");
                  },
                  "",
                  0,
                  58,
                  {{Interval, ""}, {Range, "10.\r\n"}, {"onemsiz2", ""}}},
        CheckCase{"InstallFolderMissing",
                  [](TempInstallFolder& folder) { QDir(folder.path()).removeRecursively(); },
                  "",
                  0,
                  76,
                  {{Settings, nullptr}}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, shouldDeleteTheHeldScratchFileAtTheNextCheck) {
    auto form = makeForm();
    form->dosyakontrol();
    ASSERT_TRUE(folder.exists("onemsiz3"));

    // The first check left onemsiz3, and the second removes it; with the settings file now present
    // it asks nothing, so the count stays at the first check's four.
    form->dosyakontrol();

    EXPECT_FALSE(folder.exists("onemsiz3"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.inputs().size(), 4);
}

// Root ignores the folder's permission bits; the immutable attribute stops it too.
bool lockFolder(const QString& path) {
    // Only read and execute are left for the owner; if write access is then refused, as it is for
    // an ordinary account, the folder is locked.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    if (::access(path.toLocal8Bit().constData(), W_OK) != 0)
        return true;
    // Where the permission bits are not enforced, the immutable attribute must be set and a probe
    // file must then fail to open.
    return QProcess::execute("chattr", {"+i", path}) == 0 &&
           !QFile(path + "/probe").open(QIODevice::WriteOnly);
}

void unlockFolder(const QString& path) {
    // Clears the attribute and gives the owner write access back, so the temporary folder can be
    // removed.
    QProcess::execute("chattr", {"-i", path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(TerminalTest, shouldShowNothingWhenTheFolderRefusesTheFirstCreation) {
    // Where no lock holds, any partial lock is undone and the test is skipped.
    if (!lockFolder(folder.path())) {
        unlockFolder(folder.path());
        GTEST_SKIP() << "cannot make a folder that refuses files here";
    }
    auto form = makeForm();
    form->dosyakontrol();
    // Unlocked before the checks, so the folder can still be removed if one of them fails.
    unlockFolder(folder.path());

    // Nothing was recorded in dialogs.boxes and no file was made.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Members of the group take turns on one PC: whatever a member's umask, the files its
// first start makes and those its save replaces (here as an earlier version left them)
// are the group's to read and write, and no other account's.
TEST_F(TerminalTest, shouldLeaveTheSettingsFilesToTheGroupAloneWhateverTheUmask) {
    script.listing = listingOf("pc-01", "10.0.0.5");
    // One umask keeps group write, one is the common default and one removes every group and other
    // bit; the files must end up 660 under each.
    for (const mode_t mask : {0002, 0022, 0077}) {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
        TempInstallFolder place;
        const UmaskFor umask(mask);
        // In octal, as chmod takes them.
        const auto modes = [&place] {
            QStringList found;
            for (const QString& name : {Settings, Interval, Range}) {
                struct stat st {};
                EXPECT_EQ(::stat(QFile::encodeName(place.file(name)).constData(), &st), 0);
                found << QString::number(st.st_mode & 07777, 8);
            }
            return found;
        };
        // A fresh folder for each umask, so each first start makes the files anew.
        auto form = makeForm(place.path());

        form->IslemlerIlk();
        EXPECT_EQ(modes(), QStringList({"660", "660", "660"})) << "made";

        for (const QString& name : {Settings, Interval, Range})
            ASSERT_EQ(::chmod(QFile::encodeName(place.file(name)).constData(), 0644), 0);
        child<QToolButton>(*form, "CmdKaydet")->click();
        EXPECT_EQ(modes(), QStringList({"660", "660", "660"})) << "saved";
    }
}

} // namespace
