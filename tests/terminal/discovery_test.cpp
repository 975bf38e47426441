/*
 * Drives FrmAnaMenu::TerminalIpBul. It runs a listing program through the form's shell, reads the
 * listing left under tmp.txt in the install folder, fills TxtPCISIM and TxtPCIP and logs each line
 * read into MyRichTextBox. The parameterised Discovery suite feeds scripted listings through the
 * fixture's shell and checks the return value, both boxes, the log, the scratch file and any
 * message box. The other tests use the real SystemShell: this machine's own listing, a program at
 * an awkward path, programs that fail or cannot run, and a closed standard input. Registering
 * tests call Islemler and compare the rows registered.
 */
#include "platform/widgets/rich_text_box.h"
#include "terminal_fixture.h"
#include "tests/support/process_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The line the log holds before any listing line; every expected log below is compared as Header
// followed by the case's own log.
const QString Header = QStringLiteral(" ipconfig /all \r\n");

// A labelled line as the listing prints it: the label padded to 35 characters, a blank
// and the value, indented, ended by CR LF.
QString labelPart(const QString& label) {
    // The label is padded with ". " pairs until it has at least 33 characters, cut to 33 and given
    // " :", so the part is always 35 characters: "Host Name " has 10, grows to 34, is cut to 33
    // and ends at 35.
    QString part = label + ' ';
    while (part.size() < 33)
        part += ". ";
    return part.left(33) + " :";
}
QByteArray labelled(const QString& label, const QString& value) {
    // Three blanks, the 35-character label part, a blank and the value, so once the leading blanks
    // are trimmed the value starts at index 36, right after the first 36 characters.
    return ("   " + labelPart(label) + ' ' + value + "\r\n").toUtf8();
}
// Its log line once the value was taken.
QString marked(const QString& label, const QString& value) {
    // The trimmed line's first 36 characters, then the taken value between stars; the CR that
    // ended the listing line is not part of the value, unlike in plain().
    return labelPart(label) + " *" + value + "*\r\n";
}
// A line logged as it stands (it keeps the CR of its line end).
QString plain(const QString& trimmed) {
    // An untaken line is logged with the CR of its CR LF still at its end, followed by the log's
    // own CR LF, which gives the doubled CR.
    return trimmed + "\r\r\n";
}

const QString Name = QStringLiteral("Host Name");
const QString Address = QStringLiteral("IP Address");

// Which message box, if any, a case expects TerminalIpBul to have shown.
enum class Box { None, Failure, SeveralAddresses };

struct ListingCase {
    const char* name;
    QByteArray listing;
    QString range;
    bool result;
    QString pcisim;
    QString pcip;
    QString log; // after the header
    Box box;
    bool scratchLeft;
};

// Lets GoogleTest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const ListingCase& c, std::ostream* out) {
    *out << c.name;
}

class Discovery : public TerminalTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(Discovery, shouldFillNameAddressAndLogAndLeaveTheScratchFileAsTheWayOutSays) {
    const ListingCase& c = GetParam();
    auto form = makeForm();
    form->KabukNesnesiOlustur();
    script.listing = c.listing;
    child<QLineEdit>(*form, "TxtIParaligi")->setText(c.range);
    // Label3 and TxtPCIP start with stale text, so the checks below show that discovery empties
    // Label3 in every case and TxtPCIP whenever no address is taken.
    child<QLabel>(*form, "Label3")->setText("12:00:00");
    child<QLineEdit>(*form, "TxtPCIP")->setText("eski");

    EXPECT_EQ(form->TerminalIpBul(), c.result);

    // Exactly one run is recorded whatever the outcome, pairing the install folder with the
    // listing program.
    EXPECT_EQ(script.runs, QStringList{folder.path() + "|" + ListingProgram});
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCISIM")->text(), c.pcisim);
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCIP")->text(), c.pcip);
    EXPECT_EQ(child<QLabel>(*form, "Label3")->text(), QString());
    auto* log = child<RichTextBox>(*form, "MyRichTextBox");
    // text() keeps the CRs of the logged lines; toPlainText() shows the same content with every CR
    // removed.
    EXPECT_EQ(log->text(), Header + c.log);
    EXPECT_EQ(log->toPlainText(), QString(Header + c.log).remove('\r'));
    EXPECT_EQ(folder.exists("tmp.txt"), c.scratchLeft);

    const auto messages = dialogs.messages();
    switch (c.box) {
    case Box::None:
        EXPECT_TRUE(messages.isEmpty());
        break;
    case Box::Failure:
        ASSERT_EQ(messages.size(), 1);
        // Only the number at the start of a failure text is fixed; the rest is not checked.
        EXPECT_EQ(messages[0].text.left(4), QStringLiteral("5 - "));
        EXPECT_EQ(messages[0].style, MB_OK);
        EXPECT_EQ(messages[0].title, QStringLiteral("TerminalIpBul"));
        break;
    case Box::SeveralAddresses:
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, QStringLiteral("PC Birden fazla IP kullanıyor !! \r\n"
                                                   "ip    araliğini giriniz !!( örnek: 172.16. )"));
        EXPECT_EQ(messages[0].style, MB_OK);
        EXPECT_EQ(messages[0].title, QStringLiteral("Lumivar Otomasyon Prg. ( Terminal )"));
        break;
    }
}

// A blank line, a title, the host name, an adapter heading and one address.
const QByteArray English = "\r\nWindows IP Configuration\r\n\r\n" + labelled(Name, "pc-01") +
                           "\r\nEthernet adapter eth0:\r\n\r\n" + labelled(Address, "172.16.0.5");
// Blank, title and heading lines are logged as they stand, and the two labelled lines are marked
// with their values.
const QString EnglishLog = plain("") + plain("Windows IP Configuration") + plain("") +
                           marked(Name, "pc-01") + plain("") + plain("Ethernet adapter eth0:") +
                           plain("") + marked(Address, "172.16.0.5");

// As the expected results show: a value is the trimmed line after 36 characters, less its last
// character, which is the CR or, without one, the value's own. Labels match case-sensitively
// anywhere in the line, and the Turkish labels match as the English ones do. The range is searched
// in the whole line, so "IP" accepts every address. A second accepted address shows the
// several-addresses box and stops reading. A taken line too short for the cut shows the failure
// box and stops. A later host name overwrites an earlier one. The result is true only when a name
// and an address were both taken.
INSTANTIATE_TEST_SUITE_P(
    Listings, Discovery,
    ::testing::Values(
        ListingCase{"English", English, "", true, "pc-01", "172.16.0.5", EnglishLog, Box::None,
                    false},
        ListingCase{"Turkish",
                    labelled("Ana Bilgisayar Adı", "pc-tr") + labelled("IP Adresi", "10.0.0.7"), "",
                    true, "pc-tr", "10.0.0.7",
                    marked("Ana Bilgisayar Adı", "pc-tr") + marked("IP Adresi", "10.0.0.7"),
                    Box::None, false},
        ListingCase{"TwoAddressesEmptyRange",
                    labelled(Name, "pc-01") + labelled(Address, "10.0.0.5") +
                        labelled(Address, "172.16.0.5") + "after\r\n",
                    "", false, "pc-01", "", marked(Name, "pc-01") + marked(Address, "10.0.0.5"),
                    Box::SeveralAddresses, true},
        ListingCase{"RangePicksTheSecond",
                    labelled(Address, "10.0.0.5") + labelled(Address, "172.16.0.5") +
                        labelled(Name, "pc-01"),
                    "172.16.", true, "pc-01", "172.16.0.5",
                    plain(QString::fromUtf8(labelled(Address, "10.0.0.5")).trimmed()) +
                        marked(Address, "172.16.0.5") + marked(Name, "pc-01"),
                    Box::None, false},
        ListingCase{"RangeInLabelPartAcceptsEveryAddress",
                    labelled(Name, "pc-01") + labelled(Address, "10.0.0.5") +
                        labelled(Address, "10.0.0.6"),
                    "IP", false, "pc-01", "", marked(Name, "pc-01") + marked(Address, "10.0.0.5"),
                    Box::SeveralAddresses, true},
        ListingCase{"ShortHostNameLine", "intro\r\nHost Name: pc-01\r\n" + English, "", false, "",
                    "", plain("intro"), Box::Failure, true},
        ListingCase{"ShortAcceptedAddressLine",
                    labelled(Name, "pc-01") + "IP Address: 10.0.0.5\r\n", "", false, "pc-01", "",
                    marked(Name, "pc-01"), Box::Failure, true},
        ListingCase{
            "ShortAddressLineOutOfRangeIsLogged",
            labelled(Name, "pc-01") + "IP Address: 10.0.0.5\r\n" + labelled(Address, "172.16.0.5"),
            "172.", true, "pc-01", "172.16.0.5",
            marked(Name, "pc-01") + plain("IP Address: 10.0.0.5") + marked(Address, "172.16.0.5"),
            Box::None, false},
        // Without CR the value's own last character is the one dropped.
        ListingCase{"OneCharacterValueLeavesTheBoxEmpty",
                    "   " + labelPart(Address).toUtf8() + " 7\n" + labelled(Address, "10.0.0.5") +
                        labelled(Name, "pc-01"),
                    "", true, "pc-01", "10.0.0.5",
                    marked(Address, "") + marked(Address, "10.0.0.5") + marked(Name, "pc-01"),
                    Box::None, false},
        ListingCase{"TwoHostNamesTheLaterWins",
                    labelled(Name, "eski") + labelled(Address, "10.0.0.5") + labelled(Name, "yeni"),
                    "", true, "yeni", "10.0.0.5",
                    marked(Name, "eski") + marked(Address, "10.0.0.5") + marked(Name, "yeni"),
                    Box::None, false},
        ListingCase{"LowerCaseLabelMatchesNothing",
                    labelled("host name", "pc-01") + labelled(Address, "10.0.0.5"), "", false, "",
                    "10.0.0.5",
                    plain(QString::fromUtf8(labelled("host name", "pc-01")).trimmed()) +
                        marked(Address, "10.0.0.5"),
                    Box::None, false},
        // A tab is not trimmed and counts towards the 36 characters.
        ListingCase{"LeadingTabCounts",
                    "\t" + labelled(Name, "pc-01").trimmed() + "\r\n" +
                        labelled(Address, "10.0.0.5"),
                    "", true, ": pc-01", "10.0.0.5",
                    "\t" + labelPart(Name).left(35) + "*: pc-01*\r\n" + marked(Address, "10.0.0.5"),
                    Box::None, false},
        ListingCase{"LineWithBothLabels", labelled("IP Address of Host Name", "10.1.1.1"), "", true,
                    "10.1.1.1", "10.1.1.1",
                    marked("IP Address of Host Name", "10.1.1.1") +
                        marked("IP Address of Host Name", "10.1.1.1"),
                    Box::None, false},
        ListingCase{"EmptyFile", "", "", false, "", "", "", Box::None, false},
        ListingCase{"AnyBytesAndNoFinalLineEnd",
                    QByteArray("\xff\xfe\0bozuk\r\n", 10) + QByteArray(1 << 20, 'x') + "\r\n" +
                        labelled(Name, "pc-01") + labelPart(Address).toUtf8() + " 10.0.0.5",
                    "", true, "pc-01", "10.0.0.",
                    plain(QString("\uFFFD\uFFFD") + QChar(0) + "bozuk") +
                        plain(QString(1 << 20, 'x')) + marked(Name, "pc-01") +
                        marked(Address, "10.0.0."),
                    Box::None, false}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, shouldTakeTheFailurePathAndLeaveNoScratchFileWhenTheListingCannotStart) {
    auto form = makeForm();
    form->KabukNesnesiOlustur();
    // With no listing the scripted shell has no program to start, and the failure box names the
    // program.
    script.listing.reset();

    EXPECT_FALSE(form->TerminalIpBul());

    expectListingFailed(*form, "53 - Program bulunamadı: " + ListingProgram);
    // A program that never started leaves no scratch file.
    EXPECT_FALSE(folder.exists("tmp.txt"));
}

TEST_F(TerminalTest, shouldEmptyTheLogOfTheLastDiscoveryFirst) {
    auto form = makeForm();
    form->KabukNesnesiOlustur();
    script.listing = English;
    ASSERT_TRUE(form->TerminalIpBul());
    // The second listing holds only a name, so discovery fails without a box; the log holds just
    // that line and the first address is gone from TxtPCIP.
    script.listing = labelled(Name, "pc-02");
    EXPECT_FALSE(form->TerminalIpBul());
    EXPECT_EQ(child<RichTextBox>(*form, "MyRichTextBox")->text(), Header + marked(Name, "pc-02"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCIP")->text(), QString());
}

// This machine's own listing through the real shell.
TEST_F(TerminalTest, shouldDiscoverThisMachinesNameAndAnAddressItHas) {
    // Takes the first IPv4 address found on an interface that is up and not loopback; once one is
    // found, later ones are skipped.
    QString address;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsUp) ||
            (interface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && address.isEmpty())
                address = entry.ip().toString();
    }
    if (address.isEmpty())
        GTEST_SKIP() << "no IPv4 address besides loopback";
    // Zero-filled with one byte kept back, so the name stays terminated even when gethostname
    // fills the buffer.
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);

    // A form on the real shell with the configured listing program, so this machine's own listing
    // is parsed.
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(),
                    QStringLiteral(LUMIVAR_TEST_LISTING_PROGRAM), dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    form.KabukNesnesiOlustur();
    // The blank before and the line end after match this one address alone.
    child<QLineEdit>(form, "TxtIParaligi")->setText(" " + address + "\r");

    EXPECT_TRUE(form.TerminalIpBul());
    // gethostname gives bytes, so they are read in the local 8-bit encoding before being compared.
    EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QString::fromLocal8Bit(host));
    EXPECT_EQ(child<QLineEdit>(form, "TxtPCIP")->text(), address);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(folder.exists("tmp.txt"));
}

// A listing program whose path holds blanks, quotes and shell syntax runs, and only it.
TEST_F(TerminalTest, shouldRunTheListingProgramWhateverItsPathHolds) {
    // A second temporary folder holds the program, apart from the install folder.
    TempInstallFolder programs;
    // The directory name holds a blank, both kinds of quote, a command substitution and a
    // semicolon; each touch would leave a pwned file if a shell interpreted the path.
    const QString dir = programs.file("liste 'q\" $(touch pwned1); touch pwned2");
    ASSERT_TRUE(QDir().mkpath(dir));
    // The program's own name adds another semicolon, so pwned3 appears only if the name is split
    // there.
    const QString program = dir + "/liste; touch pwned3";
    // Written by its path relative to the programs folder; the script prints the two labelled
    // lines, with CR LF spelled as \r\n inside the quotes so printf emits them.
    programs.writeBytes(QFileInfo(program).absoluteFilePath().mid(programs.path().size() + 1),
                        "#!/bin/sh\nprintf '" +
                            labelled(Name, "tirnak-pc").replace("\r\n", "\\r\\n") +
                            labelled(Address, "10.9.8.7").replace("\r\n", "\\r\\n") + "'\n");
    // Owner-only read, write and execute, so the program can run.
    ASSERT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    FrmAnaMenu form(folder.path(), folder.installSettingsFile(), program, dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    form.KabukNesnesiOlustur();
    EXPECT_TRUE(form.TerminalIpBul());
    EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QStringLiteral("tirnak-pc"));
    EXPECT_EQ(child<QLineEdit>(form, "TxtPCIP")->text(), QStringLiteral("10.9.8.7"));
    // None of the three marker files may appear in the install folder, the programs folder, the
    // odd directory or the working directory.
    for (const QString& where : {folder.path(), programs.path(), dir, QDir::currentPath()})
        for (const char* name : {"pwned1", "pwned2", "pwned3"})
            EXPECT_FALSE(QFile::exists(where + "/" + name)) << where.toStdString() << name;
}

// A listing that cannot be made names the program or the file and the reason, and
// nothing is registered.
struct UnmadeCase {
    // Names one cause of an unmade listing; arrange prepares it in the given folders and returns
    // the program to run and the full text the failure box must show.
    const char* name;
    // Arranges the cause; gives the listing program and the expected box text.
    std::function<std::pair<QString, QString>(const TempInstallFolder& programs,
                                              const TempInstallFolder& folder)>
        arrange;
};

void PrintTo(const UnmadeCase& c, std::ostream* out) {
    *out << c.name;
}

class UnmadeListing : public RegisteringTerminalTest,
                      public ::testing::WithParamInterface<UnmadeCase> {
  protected:
    // Every case starts with an earlier listing in tmp.txt, so the test can see that a failure
    // leaves it untouched.
    void SetUp() override {
        RegisteringTerminalTest::SetUp();
        folder.writeBytes(QStringLiteral("tmp.txt"), "eski liste");
    }
    // Every entry in the install folder, hidden and system ones included, so any leftover file
    // shows up.
    QStringList names() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Holds the programs that the cases write, apart from the install folder whose entries are
    // compared.
    TempInstallFolder programs;
};

// The earlier listing stays as it was, and no other file is left behind.
TEST_P(UnmadeListing, shouldSayWhyInTheFailureBoxRegisterNothingAndKeepTheEarlierListing) {
    // Arranged before the snapshot, so whatever the cause itself made is part of before.
    const auto [program, text] = GetParam().arrange(programs, folder);
    const QStringList before = names();
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(), program, dialogs,
                    [] { return std::make_unique<SystemShell>(); });

    // Islemler runs discovery and registration on the real shell.
    form.Islemler();

    expectListingFailed(form, text);
    // A failed listing registers no row.
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(names(), before);
    // Checked only while tmp.txt is still a file; in the folder case the name is a directory.
    if (QFileInfo(folder.file("tmp.txt")).isFile()) {
        EXPECT_EQ(folder.readBytes("tmp.txt"), QByteArray("eski liste"));
    }
}

// A program path that does not exist, a program without its execute bit, and a directory standing
// under the scratch name.
INSTANTIATE_TEST_SUITE_P(
    Causes, UnmadeListing,
    ::testing::Values(
        UnmadeCase{"MissingProgram",
                   [](const TempInstallFolder& programs, const TempInstallFolder&) {
                       const QString program = programs.file("yok");
                       return std::pair(program, "53 - Program bulunamadı: " + program);
                   }},
        UnmadeCase{"ProgramWithoutRunBit",
                   [](const TempInstallFolder& programs, const TempInstallFolder&) {
                       const QString program =
                           writeListingProgram(programs, listingOf("pc-01", "10.0.0.5"));
                       EXPECT_TRUE(
                           QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner));
                       return std::pair(program, "70 - Programı çalıştırma izni yok: " + program);
                   }},
        // A folder under the scratch name refuses the listing as a read-only install
        // folder would, for root too.
        UnmadeCase{"ScratchNameTakenByAFolder",
                   [](const TempInstallFolder& programs, const TempInstallFolder& folder) {
                       // The earlier listing is removed first, so mkpath can make tmp.txt a
                       // non-empty directory.
                       EXPECT_TRUE(QFile::remove(folder.file("tmp.txt")));
                       EXPECT_TRUE(QDir(folder.path()).mkpath("tmp.txt/icinde"));
                       return std::pair(
                           writeListingProgram(programs, listingOf("pc-01", "10.0.0.5")),
                           "70 - İzin verilmedi: " + folder.file("tmp.txt"));
                   }}),
    [](const ::testing::TestParamInfo<UnmadeCase>& info) { return std::string(info.param.name); });

// A listing program that fails is a failure of the listing: nothing it printed is read or
// registered, and what it wrote stays in "tmp.txt", in place of the earlier listing and
// for its owner alone, to be looked at.
TEST_F(RegisteringTerminalTest, shouldRegisterOnlyWhatAListingProgramThatSucceededPrinted) {
    const QByteArray full = listingOf("pc-01", "10.9.8.7");
    // Cut five characters into the address, just after "10.9.", so the killed program leaves an
    // address half written.
    const QByteArray half = full.left(full.indexOf("10.9.") + 5);
    // box is the expected failure text before the program's path, or empty when no box is
    // expected; rows is what must be registered.
    const struct {
        const char* name;
        QByteArray listing;
        QByteArray end;
        QString box; // followed by the program's path; empty: none
        QStringList rows;
    } cases[] = {
        {"killedHalfwayThroughAnAddress",
         half,
         "kill -KILL $$",
         "137 - Program 9 numaralı sinyalle (SIGKILL) sonlandırıldı: ",
         {}},
        {"exits3AfterAFullListing", full, "exit 3", "3 - Program 3 çıkış koduyla sona erdi: ", {}},
        {"exits3HavingPrintedNothing", "", "exit 3", "3 - Program 3 çıkış koduyla sona erdi: ", {}},
        {"exits0", full, "exit 0", {}, {"10.9.8.7|pc-01"}},
    };
    // Under umask 002 a new file would be group-writable, so the 0600 check below passes only if
    // tmp.txt gets that mode whatever the umask.
    const UmaskFor groupShares(002);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes of the previous case are cleared so that each case counts only its own.
        dialogs.boxes.clear();
        // Each case puts the earlier listing back, so its replacement can be seen.
        folder.writeBytes(QStringLiteral("tmp.txt"), "eski liste");
        TempInstallFolder programs;
        // c.end is the script's last shell line: a self-kill, a failing exit status or a clean
        // exit.
        const QString program = writeListingProgram(programs, c.listing, c.end);
        FrmAnaMenu form(folder.path(), folder.installSettingsFile(), program, dialogs,
                        [] { return std::make_unique<SystemShell>(); });

        form.Islemler();

        EXPECT_EQ(rows(), c.rows);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_FALSE(folder.exists("tmp.txt"));
            continue;
        }
        expectListingFailed(form, c.box + program);
        // The failed program's whole output, even a partial one, replaces the earlier listing.
        EXPECT_EQ(folder.readBytes("tmp.txt"), c.listing);
        struct stat st {};
        // lstat checks tmp.txt itself and not what a link would point to; only its owner may read
        // or write it.
        ASSERT_EQ(::lstat(QFile::encodeName(folder.file("tmp.txt")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

// The name is taken once the program runs; what then stands under it and may not be
// replaced stays, and the listing is a failure.
TEST_F(TerminalTest, shouldTakeTheFailurePathWhenTheListingCannotTakeTheScratchName) {
    auto form = makeForm();
    form->KabukNesnesiOlustur();
    script.listing = listingOf("pc-01", "10.0.0.5");
    // The hook runs once the program has started and puts a non-empty directory under the scratch
    // name before the listing can be written there.
    script.onStart = [this] { EXPECT_TRUE(QDir(folder.path()).mkpath("tmp.txt/icinde")); };

    EXPECT_FALSE(form->TerminalIpBul());

    expectListingFailed(*form, "70 - İzin verilmedi: " + folder.file("tmp.txt"));
    // Nothing else is left in the install folder, and the directory keeps its content.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"tmp.txt"});
    EXPECT_TRUE(QFileInfo::exists(folder.file("tmp.txt/icinde")));
}

// A terminal started with no standard input still hands its listing on and registers.
TEST_F(RegisteringTerminalTest, shouldRegisterWithStandardInputClosed) {
    TempInstallFolder programs;
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(),
                    writeListingProgram(programs, listingOf("pc-01", "10.0.0.5")), dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    {
        // Standard input stays closed only inside this block, which covers both the first start
        // and the operation.
        const StandardDescriptorTaken closed(STDIN_FILENO, StandardDescriptorTaken::Closed);
        form.IslemlerIlk();
        form.Islemler();
    }
    EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // One row, the address before the name.
    EXPECT_EQ(rows(), QStringList{"10.0.0.5|pc-01"});
    EXPECT_FALSE(folder.exists("tmp.txt"));
}

} // namespace
