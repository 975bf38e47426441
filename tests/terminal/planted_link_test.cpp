/*
 * Checks that the terminal form never writes through a link that another account planted under a
 * name the terminal writes, and never uses a listing planted under its scratch name. The
 * parametrised suite crosses each name and action with symbolic, dangling and hard links. After
 * the action it checks the link's target, and where a write was expected, that the name became a
 * file of its own or that the write was refused with one message. ScratchNamePlanter runs a thread
 * that keeps renaming fresh links over tmp.txt while the form registers 30 times, and the test
 * then checks that neither the file nor the FIFO those links point to was used.
 */
#include "platform/shell_object.h"
#include "terminal_fixture.h"
#include "tests/support/planted_link.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Action {
    Save,      // "Kaydet/Değiştir" with the boxes as typed
    Discovery, // the listing through the real shell
    FileCheck, // the check, with the file named in missing gone
};

struct LinkCase {
    const char* name;
    QString linkName;
    Action action;
    QString missing;    // FileCheck: the file that the check creates
    QByteArray content; // the name's own content afterwards; empty: the write is refused
};

// Gives gtest the case's own name when it prints a parameter in failure output.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class PlantedLinks : public TerminalTest,
                     public ::testing::WithParamInterface<std::tuple<LinkCase, LinkKind>> {
  protected:
    // The listing program is written into this folder, apart from the install folder where the
    // links are planted.
    TempInstallFolder programs;
};

TEST_P(PlantedLinks, shouldNeverWriteThroughALinkPlantedUnderANameTheTerminalWrites) {
    const auto& [c, kind] = GetParam();
    writeSettingsFiles();
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(),
                    writeListingProgram(programs, listingOf("pc-01", "10.0.0.5")), dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    form.IslemlerIlk();
    // The start-up's boxes are cleared so that the message count at the end covers only the action
    // under test.
    dialogs.boxes.clear();
    child<QLineEdit>(form, "TxtSUNUCUIP")->setText("yeni-sunucu");
    child<QLineEdit>(form, "TxtTime")->setText("15");
    child<QLineEdit>(form, "TxtIParaligi")->setText("10.0.");
    // For FileCheck cases the file the check creates is removed first, so that dosyakontrol has to
    // create it.
    if (!c.missing.isEmpty()) {
        ASSERT_TRUE(QFile::remove(folder.file(c.missing)));
    }
    // The link is planted after start-up and typing, just before the action, so that only the
    // action meets it.
    const PlantedLink link(folder, c.linkName, kind);

    switch (c.action) {
    case Action::Save:
        child<QToolButton>(form, "CmdKaydet")->click();
        break;
    case Action::Discovery:
        EXPECT_TRUE(form.TerminalIpBul());
        EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
        EXPECT_FALSE(folder.exists(c.linkName)); // read whole, then deleted
        break;
    case Action::FileCheck:
        form.dosyakontrol();
        break;
    }

    EXPECT_TRUE(link.targetUnchanged());
    // The discovery's scratch name is deleted after it is read, so no content or message check
    // applies to it.
    if (c.action == Action::Discovery)
        return;
    // An empty expected content means the write must be refused: exactly one message, starting
    // with number 58, and no input box.
    if (c.content.isEmpty()) {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith("58 - Dosya zaten var: "))
            << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(dialogs.inputs().isEmpty());
        return;
    }
    QByteArray content;
    // Otherwise the name must now be a file of its own in place of the link, starting with what
    // the action wrote.
    EXPECT_TRUE(link.nameIsFileOfItsOwn(&content));
    EXPECT_TRUE(content.startsWith(c.content)) << content.toStdString();
}

const QString Settings = QStringLiteral("SunucuVeriTabaniBilgileri.txt");
const QString Interval = QStringLiteral("BaglantiZamani.txt");
const QString Range = QStringLiteral("IPAraligi.txt");

std::string caseName(const ::testing::TestParamInfo<std::tuple<LinkCase, LinkKind>>& info) {
    return std::string(std::get<0>(info.param).name) +
           ::testing::PrintToString(std::get<1>(info.param));
}

// Seven cases times three link kinds make 21 tests, each named by its case followed by the printed
// kind.
INSTANTIATE_TEST_SUITE_P(
    Names, PlantedLinks,
    ::testing::Combine(
        ::testing::Values(
            LinkCase{"SavedSettings", Settings, Action::Save, {}, "yeni-sunucu\r\nLumivarDB\r\n"},
            LinkCase{"SavedInterval", Interval, Action::Save, {}, "15\r\n"},
            LinkCase{"SavedRange", Range, Action::Save, {}, "10.0.\r\n"},
            LinkCase{"Listing", "tmp.txt", Action::Discovery, {}, {}},
            LinkCase{"Onemsiz", "onemsiz", Action::FileCheck, Settings, {}},
            LinkCase{"Onemsiz2", "onemsiz2", Action::FileCheck, Interval, {}},
            LinkCase{"Onemsiz3", "onemsiz3", Action::FileCheck, Range, {}}),
        ::testing::Values(LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard)),
    caseName);

// A link to a file counts as the file being there, and the check leaves it alone; a
// dangling one is refused where the check creates the file.
INSTANTIATE_TEST_SUITE_P(
    DanglingNames, PlantedLinks,
    ::testing::Combine(
        ::testing::Values(LinkCase{"CreatedSettings", Settings, Action::FileCheck, Settings, {}},
                          LinkCase{"CreatedInterval", Interval, Action::FileCheck, Interval, {}},
                          LinkCase{"CreatedRange", Range, Action::FileCheck, Range, {}}),
        ::testing::Values(LinkKind::Dangling)),
    caseName);

} // namespace

namespace {

// Another account that keeps putting links under the scratch name, by turns one to a file
// holding another listing and one to a FIFO, until stopped (or for a minute at most).
class ScratchNamePlanter {
  public:
    // A listing with a different host and address, so that if the form ever read it, the name box
    // or the rows would show it.
    static inline const QByteArray OtherListing = listingOf("sahte-pc", "6.6.6.6");

    explicit ScratchNamePlanter(const QString& scratch)
        : m_file(m_outside.file("liste")), m_fifo(m_outside.file("boru")) {
        m_outside.writeBytes("liste", OtherListing);
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0666), 0);
        // A reader, so that a writer's open would not wait and what it wrote would show.
        m_reader = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(m_reader, 0);
        // The thread starts last, after the file, the FIFO and the reader exist.
        m_thread = std::thread([this, scratch] { plant(scratch); });
    }
    ~ScratchNamePlanter() {
        stop();
        if (m_reader >= 0)
            ::close(m_reader);
    }

    // Sets the flag the loop checks on each turn, then joins. A second call, such as the
    // destructor's after the test's own call, finds nothing joinable.
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int planted() const { return m_planted; }
    bool fileUnchanged() const { return m_outside.readBytes("liste") == OtherListing; }
    QByteArray fifoReceived() const {
        char buffer[256];
        // The reader is non-blocking, so with nothing written the read returns 0 or -1 at once,
        // and either gives an empty array.
        const ssize_t n = ::read(m_reader, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }

  private:
    // Each turn first unlinks the staged name, because symlink fails on an existing name. It then
    // makes a link there and renames it over the scratch name, which replaces whatever is there in
    // one step. Odd turns point at the FIFO and even turns at the file. Only turns where both
    // calls succeed are counted.
    void plant(const QString& scratch) {
        const QByteArray name = QFile::encodeName(scratch);
        const QByteArray staged = name + ".baglanti";
        // The one-minute limit ends the thread even if stop is never called.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int i = 0; !m_stop && std::chrono::steady_clock::now() < until; ++i) {
            const QByteArray target = QFile::encodeName(i % 2 ? m_fifo : m_file);
            ::unlink(staged.constData());
            if (::symlink(target.constData(), staged.constData()) == 0 &&
                ::rename(staged.constData(), name.constData()) == 0)
                ++m_planted;
            std::this_thread::yield();
        }
        ::unlink(staged.constData());
    }

    TempInstallFolder m_outside;
    QString m_file;
    QString m_fifo;
    int m_reader = -1;
    std::atomic<bool> m_stop{false};
    // Written by the planting thread and read by the test thread, hence atomic.
    std::atomic<int> m_planted{0};
    std::thread m_thread;
};

TEST_F(RegisteringTerminalTest, shouldUseNothingPlantedUnderTheScratchNameWhileRegistering) {
    TempInstallFolder programs;
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(),
                    writeListingProgram(programs, listingOf("pc-01", "10.0.0.5")), dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    ScratchNamePlanter planter(folder.file("tmp.txt"));

    // The planter runs across all 30 registrations, so links keep replacing tmp.txt while the form
    // writes and reads its listing.
    for (int i = 0; i < 30; ++i) {
        form.Islemler();
        EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
        EXPECT_FALSE(child<QLabel>(form, "Label3")->text().isEmpty());
    }
    planter.stop();

    // A positive count shows links were in fact planted during the run. The single row shows each
    // registration replaced the PC's row rather than adding one.
    EXPECT_GT(planter.planted(), 0);
    // gtest only streams the message when the check fails, so [0] is read only when the list is
    // not empty.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(rows(), QStringList{"10.0.0.5|pc-01"});
    EXPECT_TRUE(planter.fileUnchanged());
    EXPECT_EQ(planter.fifoReceived(), QByteArray());
}

} // namespace
