/*
 * Tests IlkKurulum, the first-run step that asks four values in input boxes when the settings file
 * is absent. It stores each answer in the record and writes the settings file with the password
 * protected for this machine. The fixture joins a temporary install folder, a scripted dialog
 * double that snapshots the record each time a box opens, install defaults and a machine
 * protection with a fixed id, and context() builds the IlkKurulumContext from them. Cases cover
 * default answers, untrimmed and cancelled answers, an existing file, old scratch files under Keep
 * and Fail, planted links, and failures that stop before any box or file.
 */
#include "common/ilk_kurulum.h"
#include "common/settings_file.h"
#include "platform/failure.h"
#include "platform/install_settings.h"
#include "platform/machine_protection.h"
#include "tests/support/planted_link.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"

#include <QDir>

#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Notes the record as it stands when each box opens; runs whileAsking meanwhile.
class WatchingDialogs : public ScriptedDialogs {
  public:
    // Holds a reference, not a copy, so each snapshot shows the fields as IlkKurulum has set them
    // so far. The record must outlive this object, which the fixture's order of members (record
    // before dialogs) gives.
    explicit WatchingDialogs(const SunucuVeriTabaniBilgileri& record) : m_record(record) {}
    QList<SunucuVeriTabaniBilgileri> recordAtEachBox;
    std::function<void()> whileAsking;

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool masked) override {
        // The snapshot is taken before this box is answered, so entry i shows the first i answers
        // stored and entry 0 the record before any box.
        recordAtEachBox.append(m_record);
        // std::exchange empties whileAsking before calling it, so the hook runs at only one box,
        // the first to open after it is set.
        if (whileAsking)
            std::exchange(whileAsking, nullptr)();
        return ScriptedDialogs::inputBox(prompt, title, defaultText, masked);
    }

  private:
    const SunucuVeriTabaniBilgileri& m_record;
};

class IlkKurulumTest : public ::testing::Test {
  protected:
    // A password with a semicolon, an equals sign and a non-ASCII letter checks that the protected
    // fourth line keeps all of them.
    IlkKurulumTest() {
        installation.defaultUserCode = QStringLiteral("sa");
        installation.defaultPasswordText = QStringLiteral("Gizli;Ş=");
    }

    TempInstallFolder folder;
    SunucuVeriTabaniBilgileri record;
    WatchingDialogs dialogs{record};
    InstallSettings installation;
    // The id is fixed so the file can be read back here; another id makes protected text that this
    // object cannot read.
    MachineProtection protection{QByteArrayLiteral("bu-makine")};

    IlkKurulumContext context(ExistingScratchFile existing = ExistingScratchFile::Keep,
                              const QString& installFolder = {}) {
        // An empty installFolder means the fixture's own temporary folder.
        return {installFolder.isEmpty() ? folder.path() : installFolder, dialogs, installation,
                protection, existing};
    }
    QByteArray settingsBytes() const { return folder.readBytes(SettingsFileName); }

    // Checks the file's first three lines byte for byte and gives back the fourth.
    QString passwordLineAfter(const QByteArray& firstThreeLines) const {
        const QByteArray bytes = settingsBytes();
        EXPECT_TRUE(bytes.startsWith(firstThreeLines)) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Takes what lies between the three lines and the final CRLF, e.g.
        // "a\r\nb\r\nc\r\nXYZ\r\n" with a 9-byte prefix gives mid(9, 14 - 9 - 2) = "XYZ".
        const QByteArray fourth =
            bytes.mid(firstThreeLines.size(), bytes.size() - firstThreeLines.size() - 2);
        EXPECT_FALSE(fourth.contains('\r') || fourth.contains('\n'));
        return QString::fromLatin1(fourth);
    }
};

TEST_F(IlkKurulumTest, shouldAskTheFourValuesAndWriteTheDefaults) {
    // With no answers queued, each box takes its default text, as the record check below shows.
    HeldFile scratch = IlkKurulum(context(), record);

    const QString fourth = passwordLineAfter("LOCALHOST\r\nLumivarDB\r\nsa\r\n");
    EXPECT_TRUE(MachineProtection::isProtectedText(fourth));
    EXPECT_EQ(protection.unprotectText(fourth), QStringLiteral("Gizli;Ş="));
    EXPECT_EQ(record,
              (SunucuVeriTabaniBilgileri{QStringLiteral("LOCALHOST"), QStringLiteral("LumivarDB"),
                                         QStringLiteral("sa"), QStringLiteral("Gizli;Ş=")}));

    // The scratch file is created empty and held open by the returned HeldFile at the install
    // folder's scratch path.
    EXPECT_TRUE(folder.exists(ScratchFileName));
    EXPECT_EQ(folder.readBytes(ScratchFileName), QByteArray());
    EXPECT_TRUE(scratch.isOpen());
    EXPECT_EQ(scratch.path(), folder.file(ScratchFileName));

    struct Expected {
        QString prompt, defaultText;
        bool masked;
    };
    const Expected expected[] = {
        {QStringLiteral("Sunucu IP veya ismi :"), QStringLiteral("LOCALHOST"), false},
        {QStringLiteral("Veri Tabanı ismi :"), QStringLiteral("LumivarDB"), false},
        {QStringLiteral("VeriTabanı Bağlantı Kullanıcıkodu :"), QStringLiteral("sa"), false},
        {QStringLiteral("VeriTabanı Bağlantı Şifresi :"), QStringLiteral("Gizli;Ş="), true},
    };
    // Exactly four input boxes in a fixed order with the same title, and only the password box is
    // masked.
    ASSERT_EQ(dialogs.boxes.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const ScriptedDialogs::Box& box = dialogs.boxes.at(i);
        EXPECT_EQ(box.kind, ScriptedDialogs::Box::Input);
        EXPECT_EQ(box.text, expected[i].prompt);
        EXPECT_EQ(box.title, QStringLiteral("İlk kurulum İşlemleri !!!"));
        EXPECT_EQ(box.defaultText, expected[i].defaultText);
        EXPECT_EQ(box.masked, expected[i].masked) << i;
    }
}

TEST_F(IlkKurulumTest, shouldStoreEachAnswerUntrimmedBeforeTheNextBox) {
    // Blanks, a tab, an empty string and a non-ASCII letter check that no answer is trimmed or
    // otherwise changed.
    dialogs.answerInput(QStringLiteral(" 10.1.2.3 "));
    dialogs.answerInput(QStringLiteral("Db\t"));
    dialogs.answerInput(QString());
    dialogs.answerInput(QStringLiteral(" şifre "));
    (void)IlkKurulum(context(), record);

    // Snapshot i holds answer i-1 already stored, so each field is set before the next box opens,
    // not all at the end.
    ASSERT_EQ(dialogs.recordAtEachBox.size(), 4);
    EXPECT_EQ(dialogs.recordAtEachBox[1].BaglantiServer, QStringLiteral(" 10.1.2.3 "));
    EXPECT_EQ(dialogs.recordAtEachBox[2].BaglantiVeritabani, QStringLiteral("Db\t"));
    EXPECT_EQ(dialogs.recordAtEachBox[3].BaglantiKullanicikodu, QString());

    SunucuVeriTabaniBilgileri back;
    // Reading the written file back must give the same untrimmed values.
    readSettingsFile(settingsFilePath(folder.path()), back, protection);
    EXPECT_EQ(back, (SunucuVeriTabaniBilgileri{QStringLiteral(" 10.1.2.3 "), QStringLiteral("Db\t"),
                                               QString(), QStringLiteral(" şifre ")}));
    EXPECT_EQ(back, record);
}

TEST_F(IlkKurulumTest, shouldStoreEmptyTextsWhenEveryBoxIsCancelled) {
    // Filled beforehand so that cancelling has to clear each field rather than leave the old
    // value.
    record = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    for (int i = 0; i < 4; ++i)
        dialogs.answerInput(std::nullopt);
    (void)IlkKurulum(context(), record);

    EXPECT_EQ(record, SunucuVeriTabaniBilgileri{});
    // Cancelling leaves three empty lines, yet the empty password is still written in protected
    // form.
    const QString fourth = passwordLineAfter("\r\n\r\n\r\n");
    EXPECT_TRUE(MachineProtection::isProtectedText(fourth));

    // Filled with "x" so that reading back must overwrite every field with an empty text.
    SunucuVeriTabaniBilgileri back{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                                   QStringLiteral("x")};
    EXPECT_EQ(readSettingsFile(settingsFilePath(folder.path()), back, protection),
              PasswordLine::Protected);
    EXPECT_EQ(back, SunucuVeriTabaniBilgileri{});
}

TEST_F(IlkKurulumTest, shouldDoNothingWhenTheFileExistsEvenEmpty) {
    // An empty file and a one-line file both count as present, so neither may lead to any box.
    for (const QByteArray& content : {QByteArray(), QByteArray("srv\r\n")}) {
        folder.writeBytes(SettingsFileName, content);
        record = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                  QStringLiteral("d")};
        const SunucuVeriTabaniBilgileri before = record;

        HeldFile scratch = IlkKurulum(context(), record);

        EXPECT_FALSE(scratch.isOpen());
        EXPECT_TRUE(dialogs.boxes.isEmpty());
        EXPECT_EQ(settingsBytes(), content);
        EXPECT_FALSE(folder.exists(ScratchFileName));
        EXPECT_EQ(record, before);
    }
}

TEST_F(IlkKurulumTest, shouldKeepAnOldScratchFileAndStillAsk) {
    // A scratch file left from an earlier run, with content that must survive.
    folder.writeBytes(ScratchFileName, "eski");
    HeldFile scratch = IlkKurulum(context(ExistingScratchFile::Keep), record);

    // Under Keep the old scratch file is neither held nor rewritten, but the four boxes are still
    // asked and the settings file written.
    EXPECT_FALSE(scratch.isOpen());
    EXPECT_EQ(dialogs.inputs().size(), 4);
    EXPECT_EQ(folder.readBytes(ScratchFileName), QByteArray("eski"));
    passwordLineAfter("LOCALHOST\r\nLumivarDB\r\nsa\r\n");
}

// Another account may replace the new settings file by a link while the boxes are open.
TEST_F(IlkKurulumTest, shouldWriteTheAnswersIntoAFileOfItsOwnWhenALinkIsPlantedMeanwhile) {
    for (LinkKind kind : {LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard}) {
        SCOPED_TRACE(::testing::PrintToString(kind));
        TempInstallFolder place;
        std::optional<PlantedLink> link;
        // The link is planted when the first box opens, after IlkKurulum has started but before it
        // writes the answers.
        dialogs.whileAsking = [&] { link.emplace(place, SettingsFileName, kind); };

        (void)IlkKurulum(context(ExistingScratchFile::Keep, place.path()), record);

        ASSERT_TRUE(link);
        QByteArray content;
        // The settings name must end as a file of its own holding the answers, while the link's
        // target keeps its bytes.
        EXPECT_TRUE(link->nameIsFileOfItsOwn(&content));
        EXPECT_TRUE(content.startsWith("LOCALHOST\r\nLumivarDB\r\nsa\r\n"));
        EXPECT_TRUE(link->targetUnchanged());
    }
}

// The console keeps an old scratch file; a link there is kept as it is, not written.
TEST_F(IlkKurulumTest, shouldLeaveALinkUnderTheScratchNameAndItsTargetAlone) {
    for (LinkKind kind : {LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard}) {
        SCOPED_TRACE(::testing::PrintToString(kind));
        TempInstallFolder place;
        // Here the link exists before IlkKurulum starts, under the scratch name.
        const PlantedLink link(place, ScratchFileName, kind);

        (void)IlkKurulum(context(ExistingScratchFile::Keep, place.path()), record);

        EXPECT_TRUE(link.targetUnchanged());
        // The settings file is still written with the answers.
        EXPECT_TRUE(place.readBytes(SettingsFileName).startsWith("LOCALHOST\r\n"));
    }
}

TEST_F(IlkKurulumTest, shouldFailWithoutAskingWhenTheOldScratchFileMayNotStay) {
    folder.writeBytes(ScratchFileName, "eski");
    try {
        (void)IlkKurulum(context(ExistingScratchFile::Fail), record);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // Under Fail an old scratch file stops the run with FileAlreadyExists before any box
        // opens.
        EXPECT_EQ(failure.number(), Failure::FileAlreadyExists);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // The settings file is left created but empty, and the record keeps its default values.
    EXPECT_TRUE(folder.exists(SettingsFileName));
    EXPECT_EQ(settingsBytes(), QByteArray());
    EXPECT_EQ(folder.readBytes(ScratchFileName), QByteArray("eski"));
    EXPECT_EQ(record, SunucuVeriTabaniBilgileri{});
}

TEST_F(IlkKurulumTest, shouldFailWithPathNotFoundAndCreateNothingWithoutTheFolder) {
    // A path inside the temporary folder that does not exist.
    const QString missing = folder.file(QStringLiteral("yok"));
    try {
        (void)IlkKurulum(context(ExistingScratchFile::Keep, missing), record);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::PathNotFound);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    // Neither the missing folder nor any file in the parent folder may be created.
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(IlkKurulumTest, shouldFailBeforeCreatingAnythingOnADefaultPasswordOfAnotherMachine) {
    // A default password protected with another machine's id cannot be read here, so the run fails
    // with InvalidArgument before any box or file.
    installation.defaultPasswordText =
        MachineProtection(QByteArrayLiteral("baska-makine")).protectText(QStringLiteral("x"));
    try {
        (void)IlkKurulum(context(), record);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::InvalidArgument);
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
