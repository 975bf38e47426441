// The installation's settings writer, run for real on a temporary install folder: what
// it writes reads back through the programs' own readers, and input it refuses leaves
// every file as it was.

#include "common/settings_file.h"
#include "platform/machine_protection.h"
#include "terminal/core/value_files.h"
#include "tests/support/planted_link.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_install_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The writer program's path comes from the build through LUMIVAR_TEST_SETTINGS_WRITER.
const QString Program = QStringLiteral(LUMIVAR_TEST_SETTINGS_WRITER);

struct Ran {
    // Stays -1 when the writer did not exit normally, for example when it crashed or was killed
    // after the timeout.
    int exitCode = -1;
    QByteArray errors;
};

// The writer run on input, with no display to open a window on.
Ran runWriter(const QStringList& arguments, const QByteArray& input) {
    // Starts from the test's own environment and removes only the three display variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Program, arguments);
    process.write(input);
    // Closing the write channel lets the writer see the end of its input; without it, a writer
    // that reads to the end would wait until the 60-second timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        // A killed process does not end with a normal exit, so it is reported as -1 below.
        process.kill();
        process.waitForFinished();
    }
    Ran ran;
    ran.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    ran.errors = process.readAllStandardError();
    return ran;
}

// One line on the error output, in the program's name.
bool isOneReason(const QByteArray& errors) {
    // "TarveloLumivarAyarYazici: x\n" passes, while "TarveloLumivarAyarYazici: a\nb\n" fails
    // because it has two line feeds.
    return errors.startsWith("TarveloLumivarAyarYazici: ") && errors.endsWith('\n') &&
           errors.count('\n') == 1;
}

QStringList entriesOf(const TempInstallFolder& folder) {
    // Hidden and system entries are listed too, so a leftover temporary or dot file left by the
    // writer is caught.
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // Keeps the permission bits together with setuid, setgid and sticky. If stat fails, the zeroed
    // struct makes the mode 0.
    return st.st_mode & 07777;
}

const QString Interval = IntervalFileName;
const QString Range = RangeFileName;

// What an earlier install left, to be kept when the input is refused.
const QByteArray EarlierSettings = "eski-sunucu\r\neski-db\r\neski-kod\r\neski-sifre\r\n";
const QByteArray EarlierInterval = "7\r\n";
const QByteArray EarlierRange = "10.9.\r\n";

struct ServerCase {
    const char* name;
    QByteArray input;
    SunucuVeriTabaniBilgileri expected;
};

void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerSettingsWritten : public ::testing::TestWithParam<ServerCase> {
  protected:
    TempInstallFolder folder;
};

TEST_P(ServerSettingsWritten, shouldReadBackThroughTheProgramsReaderUnchanged) {
    // A fifth line is placed in the old file; the byte checks below fail if any of it survives the
    // rewrite.
    folder.writeBytes(SettingsFileName, EarlierSettings + "fazla\r\n");
    const Ran ran = runWriter({QStringLiteral("sunucu"), folder.path()}, GetParam().input);
    ASSERT_EQ(ran.exitCode, 0) << ran.errors.toStdString();
    EXPECT_TRUE(ran.errors.isEmpty()) << ran.errors.toStdString();

    SunucuVeriTabaniBilgileri record;
    // The password line is read back with this machine's protection, and the result must report it
    // as the protected form.
    EXPECT_EQ(readSettingsFile(settingsFilePath(folder.path()), record,
                               MachineProtection::forThisMachine()),
              PasswordLine::Protected);
    EXPECT_EQ(record, GetParam().expected);

    // Four lines, each ended by CR LF, the fourth the password's protected form alone.
    const SunucuVeriTabaniBilgileri& e = GetParam().expected;
    const QByteArray bytes = folder.readBytes(SettingsFileName);
    const QByteArray plainPart = (e.BaglantiServer + "\r\n" + e.BaglantiVeritabani + "\r\n" +
                                  e.BaglantiKullanicikodu + "\r\n")
                                     .toUtf8();
    ASSERT_TRUE(bytes.startsWith(plainPart)) << bytes.toStdString();
    const QByteArray fourth = bytes.mid(plainPart.size());
    EXPECT_TRUE(fourth.endsWith("\r\n"));
    // The fourth line may hold only its closing CR LF, so a password containing CR, as in one case
    // below, must not leave a raw CR in the file.
    EXPECT_EQ(fourth.count('\r') + fourth.count('\n'), 2) << fourth.toStdString();
    EXPECT_TRUE(MachineProtection::isProtectedText(QString::fromUtf8(fourth.chopped(2))));
    // Only passwords longer than two characters are searched for, because an empty or very short
    // one could match other bytes in the file by chance.
    if (e.BaglantiSifre.size() > 2) {
        EXPECT_FALSE(bytes.contains(e.BaglantiSifre.toUtf8()));
    }
    // Only the settings file may remain, with no temporary files beside it.
    EXPECT_EQ(entriesOf(folder), QStringList{SettingsFileName});
}

// Input lines are split on LF alone. Leading and trailing blanks and tabs are kept, a CR is
// allowed inside the password, four empty values are accepted, and the last line may lack its LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerSettingsWritten,
    ::testing::Values(
        ServerCase{"serverWithPort",
                   "10.0.0.5,1433\nLumivarDB\nlumivar\nGizli;Ş=\n",
                   {"10.0.0.5,1433", "LumivarDB", "lumivar", QStringLiteral("Gizli;Ş=")}},
        ServerCase{"blanksKeptAtBothEnds",
                   " sunucu\\SQLEXPRESS \nLumivar DB \n\tkod \n  boşluklu şifre  \n",
                   {" sunucu\\SQLEXPRESS ", "Lumivar DB ", "\tkod ",
                    QStringLiteral("  boşluklu şifre  ")}},
        ServerCase{"turkishLetters",
                   "sunucu-ığüşöç\nVeriTabanı\nkullanıcı\nĞÜŞİÖÇ ğüşıöç\n",
                   {QStringLiteral("sunucu-ığüşöç"), QStringLiteral("VeriTabanı"),
                    QStringLiteral("kullanıcı"), QStringLiteral("ĞÜŞİÖÇ ğüşıöç")}},
        ServerCase{"carriageReturnsInThePassword",
                   "srv\ndb\nsa\n\rar\ra\r\n",
                   {"srv", "db", "sa", "\rar\ra\r"}},
        ServerCase{"everyValueEmpty", "\n\n\n\n", {"", "", "", ""}},
        ServerCase{
            "lastLineWithoutItsLineFeed", "srv\ndb\nsa\nGizli", {"srv", "db", "sa", "Gizli"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    QByteArray input;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerSettingsRefused : public ::testing::TestWithParam<RefusedCase> {
  protected:
    TempInstallFolder folder;
};

// Exit code 2 is the refusal of bad input. The earlier file must stay byte for byte the same, and
// no other file may appear.
TEST_P(ServerSettingsRefused, shouldSayWhyAndWriteNothing) {
    folder.writeBytes(SettingsFileName, EarlierSettings);
    const Ran ran = runWriter({QStringLiteral("sunucu"), folder.path()}, GetParam().input);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_TRUE(isOneReason(ran.errors)) << ran.errors.toStdString();
    EXPECT_TRUE(ran.errors.contains("hiçbir dosya yazılmadı")) << ran.errors.toStdString();
    EXPECT_EQ(folder.readBytes(SettingsFileName), EarlierSettings);
    EXPECT_EQ(entriesOf(folder), QStringList{SettingsFileName});
}

// A CR is refused in the first three values. With lines ended by CR LF, the server line itself
// ends in a CR, so that input is refused as well. Empty input, three or five lines, and bytes that
// are not valid UTF-8 are refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerSettingsRefused,
    ::testing::Values(RefusedCase{"carriageReturnInTheServer", "sun\rucu\ndb\nsa\nGizli\n"},
                      RefusedCase{"carriageReturnInTheDatabase", "srv\ndb\r\nsa\nGizli\n"},
                      RefusedCase{"carriageReturnInTheUserCode", "srv\ndb\n\rsa\nGizli\n"},
                      RefusedCase{"linesEndedByCrLf", "srv\r\ndb\r\nsa\r\nGizli\r\n"},
                      RefusedCase{"noInput", ""}, RefusedCase{"threeLines", "srv\ndb\nsa\n"},
                      RefusedCase{"fiveLines", "srv\ndb\nsa\nGizli\nfazla\n"},
                      RefusedCase{"notUtf8", "srv\ndb\nsa\nGizli\xff\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// input holds the range line followed by the interval line; range and interval are the values
// expected after reading back.
struct TerminalCase {
    const char* name;
    QByteArray input;
    QString range;
    QString interval;
};

void PrintTo(const TerminalCase& c, std::ostream* os) {
    *os << c.name;
}

class TerminalValuesWritten : public ::testing::TestWithParam<TerminalCase> {
  protected:
    TempInstallFolder folder;
};

TEST_P(TerminalValuesWritten, shouldReadBackAsTheTerminalReadsItsFiles) {
    // The old interval file has two lines, so readLastLine alone would show nothing; the byte
    // checks below prove that the file was replaced whole.
    folder.writeBytes(Interval, EarlierInterval + "8\r\n");
    const Ran ran = runWriter({QStringLiteral("terminal"), folder.path()}, GetParam().input);
    ASSERT_EQ(ran.exitCode, 0) << ran.errors.toStdString();
    EXPECT_TRUE(ran.errors.isEmpty()) << ran.errors.toStdString();

    EXPECT_EQ(readLastLine(folder.file(Interval)), GetParam().interval);
    EXPECT_EQ(readLastLine(folder.file(Range)), GetParam().range);
    EXPECT_EQ(folder.readBytes(Interval), GetParam().interval.toUtf8() + "\r\n");
    EXPECT_EQ(folder.readBytes(Range), GetParam().range.toUtf8() + "\r\n");
    // Each value gets its own file, ending in CR LF, and nothing else is left behind.
    EXPECT_EQ(entriesOf(folder), QStringList({Interval, Range}));
}

// The range may be empty or keep its blanks, the interval runs from 1 to 999, and the final LF may
// be missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalValuesWritten,
    ::testing::Values(TerminalCase{"defaultInterval", "192.168.\n2\n", "192.168.", "2"},
                      TerminalCase{"anyAddressAndLongestInterval", "\n999\n", "", "999"},
                      TerminalCase{"shortestInterval", "10.0.0.\n1\n", "10.0.0.", "1"},
                      TerminalCase{"rangeWithBlanks", " 10.0. \n15", " 10.0. ", "15"}),
    [](const auto& info) { return std::string(info.param.name); });

class TerminalValuesRefused : public ::testing::TestWithParam<RefusedCase> {
  protected:
    TempInstallFolder folder;
};

// Both earlier files are planted, so a writer that wrote one file and then refused the other would
// be caught here.
TEST_P(TerminalValuesRefused, shouldSayWhyAndWriteNothing) {
    folder.writeBytes(Interval, EarlierInterval);
    folder.writeBytes(Range, EarlierRange);
    const Ran ran = runWriter({QStringLiteral("terminal"), folder.path()}, GetParam().input);
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_TRUE(isOneReason(ran.errors)) << ran.errors.toStdString();
    EXPECT_TRUE(ran.errors.contains("hiçbir dosya yazılmadı")) << ran.errors.toStdString();
    EXPECT_EQ(folder.readBytes(Interval), EarlierInterval);
    EXPECT_EQ(folder.readBytes(Range), EarlierRange);
    EXPECT_EQ(entriesOf(folder), QStringList({Interval, Range}));
}

// The terminal's box takes the number at a text's start; here the interval must be a
// number and nothing else, so that what is written is what the box will count.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalValuesRefused,
    ::testing::Values(RefusedCase{"zeroInterval", "192.168.\n0\n"},
                      RefusedCase{"intervalAbove999", "192.168.\n1000\n"},
                      RefusedCase{"intervalWithALetter", "192.168.\n2a\n"},
                      RefusedCase{"emptyInterval", "192.168.\n\n"},
                      RefusedCase{"intervalWithALeadingBlank", "192.168.\n 5\n"},
                      RefusedCase{"intervalWithATrailingBlank", "192.168.\n5 \n"},
                      RefusedCase{"intervalWithALeadingZero", "192.168.\n05\n"},
                      RefusedCase{"negativeInterval", "192.168.\n-1\n"},
                      RefusedCase{"signedInterval", "192.168.\n+5\n"},
                      RefusedCase{"fractionalInterval", "192.168.\n1.5\n"},
                      RefusedCase{"intervalWithACarriageReturn", "192.168.\n2\r\n"},
                      RefusedCase{"carriageReturnInTheRange", "192.\r168.\n2\n"},
                      RefusedCase{"rangeAlone", "192.168.\n"},
                      RefusedCase{"threeLines", "192.168.\n2\nfazla\n"},
                      RefusedCase{"noInput", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The programs of every group member read and rewrite the files, whoever wrote them, and
// no other account reads them; a file that was there with another mode is no exception.
TEST(SettingsWriterTest, shouldLeaveTheFilesToTheGroupWhateverTheUmask) {
    // Runs both for new files and for files that already exist with mode 0644, under masks from
    // none at all to 0277.
    for (const bool replacing : {false, true})
        for (const mode_t mask : {0000, 0002, 0022, 0027, 0077, 0277}) {
            SCOPED_TRACE(::testing::Message()
                         << "umask " << std::oct << mask << (replacing ? ", replacing" : ", new"));
            TempInstallFolder folder;
            if (replacing)
                for (const QString& name : {SettingsFileName, Interval, Range}) {
                    folder.writeBytes(name, "eski\r\n");
                    // The old files get a mode that differs from 0660, so a writer that keeps the
                    // existing mode would be caught.
                    ASSERT_EQ(::chmod(QFile::encodeName(folder.file(name)).constData(), 0644), 0);
                }
            {
                // A started process inherits the test process's umask, so both writer runs happen
                // inside umask's scope.
                const UmaskFor umask(mask);
                ASSERT_EQ(
                    runWriter({QStringLiteral("sunucu"), folder.path()}, "srv\ndb\nsa\nGizli\n")
                        .exitCode,
                    0);
                ASSERT_EQ(
                    runWriter({QStringLiteral("terminal"), folder.path()}, "10.\n2\n").exitCode, 0);
            }
            for (const QString& name : {SettingsFileName, Interval, Range})
                EXPECT_EQ(modeOf(folder.file(name)), 0660u) << name.toStdString();
        }
}

// fileName is the name planted as a link, and kind is the writer's first argument that makes it
// write that file.
struct LinkCase {
    const char* name;
    QString fileName;
    QString kind;
    QByteArray input;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedLinkReplaced : public ::testing::TestWithParam<std::tuple<LinkCase, LinkKind>> {
  protected:
    TempInstallFolder folder;
};

TEST_P(PlantedLinkReplaced, shouldWriteAFileOfItsOwnAndLeaveTheTargetAlone) {
    const auto& [c, kind] = GetParam();
    // When the writer is done, the name must be a regular file of its own, and the link's target
    // must not have been changed.
    const PlantedLink link(folder, c.fileName, kind);
    const Ran ran = runWriter({c.kind, folder.path()}, c.input);
    ASSERT_EQ(ran.exitCode, 0) << ran.errors.toStdString();
    EXPECT_TRUE(link.nameIsFileOfItsOwn());
    EXPECT_TRUE(link.targetUnchanged());
}

// Three file names times three link kinds give nine cases; each case name joins the file's name
// with the printed LinkKind.
INSTANTIATE_TEST_SUITE_P(
    Names, PlantedLinkReplaced,
    ::testing::Combine(
        ::testing::Values(LinkCase{"Settings", SettingsFileName, "sunucu", "srv\ndb\nsa\nGizli\n"},
                          LinkCase{"Interval", IntervalFileName, "terminal", "10.\n2\n"},
                          LinkCase{"Range", RangeFileName, "terminal", "10.\n2\n"}),
        ::testing::Values(LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               ::testing::PrintToString(std::get<1>(info.param));
    });

// The file layer's own failure, number and description, and nothing left behind.
TEST(SettingsWriterTest, shouldGiveTheFileLayersFailureWhenItCannotWrite) {
    TempInstallFolder folder;
    // The folder argument points to a path that does not exist, so opening the file fails in the
    // file layer.
    const Ran missing = runWriter({QStringLiteral("sunucu"), folder.file(QStringLiteral("yok"))},
                                  "srv\ndb\nsa\nGizli\n");
    // Exit code 3 is a failure of the file layer, unlike 2, which is refused input, and 1, which
    // is a wrong call.
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(isOneReason(missing.errors)) << missing.errors.toStdString();
    EXPECT_TRUE(missing.errors.contains(": 76 - Yol bulunamadı: ")) << missing.errors.toStdString();

    // A directory with the interval file's name makes writing that file fail.
    ASSERT_TRUE(QDir(folder.path()).mkdir(Interval));
    const Ran refused = runWriter({QStringLiteral("terminal"), folder.path()}, "10.\n2\n");
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(isOneReason(refused.errors)) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(": 70 - İzin verilmedi: ")) << refused.errors.toStdString();
    // The range file must not have been written either, and no temporary file may remain; only the
    // planted directory is left.
    EXPECT_EQ(entriesOf(folder), QStringList{Interval});
}

TEST(SettingsWriterTest, shouldRefuseAWrongCallAndWriteNothing) {
    TempInstallFolder folder;
    // The calls are: no arguments, an unknown kind, the right kind with a different letter case,
    // and one argument too many.
    const QList<QStringList> calls = {{},
                                      {QStringLiteral("ayar"), folder.path()},
                                      {QStringLiteral("Sunucu"), folder.path()},
                                      {QStringLiteral("sunucu"), folder.path(), "fazla"}};
    for (const QStringList& call : calls) {
        SCOPED_TRACE(call.join(u' ').toStdString());
        const Ran ran = runWriter(call, "srv\ndb\nsa\nGizli\n");
        EXPECT_EQ(ran.exitCode, 1);
        EXPECT_TRUE(isOneReason(ran.errors)) << ran.errors.toStdString();
        EXPECT_TRUE(ran.errors.contains("Kullanım: ")) << ran.errors.toStdString();
    }
    // None of the wrong calls may create anything in the folder.
    EXPECT_TRUE(entriesOf(folder).isEmpty());
}

} // namespace
