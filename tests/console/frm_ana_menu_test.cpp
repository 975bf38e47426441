/*
 * Tests the start-up of the FrmAnaMenu console form against a temporary install folder that holds
 * an SQLite database, with scripted dialogs and a recording web opener in place of real boxes and
 * a browser. Before each test, the ConsoleStartUp fixture writes the install settings, creates the
 * database and writes a plain settings file. load() builds the form and calls Load() directly, so
 * a Failure reaches the test; startGuarded() runs Load() through runGuarded, so a failure turns
 * into a message box instead. Tests then look up child widgets by object name (the grids fg1 and
 * fg2, the LblCount label, the buttons and the text boxes) and check their contents and states. A
 * parameterised suite sets up each kind of start-up failure and checks the single error box it
 * produces.
 */
#include "console/frm_ana_menu.h"
#include "platform/failure.h"
#include "platform/machine_protection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/metrics.h"
#include "tests/support/fake_tds_server.h"
#include "tests/support/recording_web_opener.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"
#include "tests/support/widget_checks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The settings file in plain form is four CRLF-ended lines: server, database, then two empty login
// lines. The PasswordProtected case puts a protected password on the fourth line.
const QByteArray PlainSettings = "LOCALHOST\r\nLumivarDB\r\n\r\n\r\n";

// Collects one grid row cell by cell, from column 0 to cols()-1, so the whole row can be compared
// against one expected list.
QStringList rowTexts(const FlexGrid* grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid->cols(); ++col)
        texts << grid->textMatrix(row, col);
    return texts;
}

class ConsoleStartUp : public ::testing::Test {
  protected:
    // Every test starts from an SQLite install whose settings file already exists, so Load()
    // connects without asking the first-run prompts; tests that want the prompts remove the file
    // first.
    void SetUp() override {
        folder.writeInstallSettings("engine=SQLite\n");
        database = folder.createSqliteDatabase();
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"), PlainSettings);
    }

    // Calls Load() outside any guard, so a Failure thrown during start-up propagates to the test
    // and shows no message box.
    std::unique_ptr<FrmAnaMenu> load() {
        auto form = std::make_unique<FrmAnaMenu>(folder.path(), folder.installSettingsFile(),
                                                 dialogs, webOpener);
        form->Load();
        return form;
    }

    // Runs the start-up as the program does: a failure becomes the one error box.
    bool startGuarded(std::unique_ptr<FrmAnaMenu>& form) {
        // The form is created before the guard and handed back through the reference, so a test
        // can still inspect it, such as its visibility, after Load() has failed.
        form = std::make_unique<FrmAnaMenu>(folder.path(), folder.installSettingsFile(), dialogs,
                                            webOpener);
        FrmAnaMenu* f = form.get();
        // The result is false when Load() failed and its error went to the scripted dialogs under
        // the program title, and true when start-up completed.
        return runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [f] { f->Load(); });
    }

    // Finds a child by object name. A missing child is recorded as a non-fatal failure that names
    // it, and null is returned.
    template <class T> static T* child(const FrmAnaMenu& form, const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Adds three PC rows: one with padded name and description, one all NULL, one with empty
    // strings. Also adds two HAREKET rows, and only the first of these names a PC that exists in
    // PC. The PC IDs come out as 1, 2 and 3 in insertion order.
    void addRows() {
        TempInstallFolder::execSql(
            database,
            QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) VALUES "
                           "('  pc-01 ', 'Muhasebe', 'gizli2', 'gizli3'),"
                           "('pc-02', NULL, NULL, NULL),"
                           "('pc-03', ' Depo  ', '', '');"
                           "INSERT INTO HAREKET (PCIP, PCISIM) VALUES ('172.16.0.5', 'pc-01'),"
                           "('172.16.0.9', 'pc-07');"));
    }

    // A temporary install folder; gtest builds a fresh fixture for each test, so files written
    // here do not carry over to other tests.
    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    RecordingWebOpener webOpener;
    // Path of the SQLite file created in SetUp, used for direct SQL that bypasses the form.
    QString database;
};

TEST_F(ConsoleStartUp, shouldListBothTablesUnderFixedHeadersAndCountTheLastFill) {
    addRows();
    auto form = load();

    auto* fg1 = child<FlexGrid>(*form, "fg1");
    // The header plus the three PC rows; the header is a fixed row here because data rows follow
    // it.
    ASSERT_EQ(fg1->rows(), 4);
    EXPECT_EQ(fg1->fixedRows(), 1);
    EXPECT_EQ(rowTexts(fg1, 0), (QStringList{"ID", "PCISIM", "PCACIKLAMA1"}));
    // The name and description come back trimmed. The hidden description columns PCACIKLAMA2 and
    // PCACIKLAMA3 stay out of the grid.
    EXPECT_EQ(rowTexts(fg1, 1), (QStringList{"1", "pc-01", "Muhasebe"}));
    // A NULL description shows as an empty cell.
    EXPECT_EQ(rowTexts(fg1, 2), (QStringList{"2", "pc-02", ""}));
    EXPECT_EQ(rowTexts(fg1, 3), (QStringList{"3", "pc-03", "Depo"}));

    auto* fg2 = child<FlexGrid>(*form, "fg2");
    ASSERT_EQ(fg2->rows(), 3);
    EXPECT_EQ(fg2->fixedRows(), 1);
    // fg2 lists the names in HAREKET, including pc-07, which has no row in PC.
    EXPECT_EQ(rowTexts(fg2, 0), QStringList{"PCISIM"});
    EXPECT_EQ(rowTexts(fg2, 1), QStringList{"pc-01"});
    EXPECT_EQ(rowTexts(fg2, 2), QStringList{"pc-07"});

    // fg2 fills last at start-up; fg1 alone after a change of PC.
    auto* count = child<QLabel>(*form, "LblCount");
    // The label reads 2, which is fg2's data row count and not fg1's 3, because fg2 is filled
    // after fg1.
    EXPECT_EQ(count->text(), QStringLiteral("2 Kayıt bulundu !!!"));
    TempInstallFolder::execSql(database,
                               QStringLiteral("DELETE FROM PC WHERE ID = 2;"
                                              "INSERT INTO PC (PCISIM) VALUES ('pc-04');"
                                              "INSERT INTO PC (PCISIM) VALUES ('pc-05');"));
    // After deleting ID 2 and adding two rows, PC holds IDs 1, 3, 4 and 5: four rows. Since only
    // fg1 is refilled here, the label now shows fg1's count.
    form->tablo_doldur();
    EXPECT_EQ(count->text(), QStringLiteral("4 Kayıt bulundu !!!"));
    ASSERT_EQ(fg1->rows(), 5);
    // Row 2 now holds ID 3, which shows the grid is rebuilt from the table rather than having rows
    // patched in place.
    EXPECT_EQ(rowTexts(fg1, 2), (QStringList{"3", "pc-03", "Depo"}));
    EXPECT_EQ(rowTexts(fg1, 4), (QStringList{"5", "pc-05", ""}));
}

TEST_F(ConsoleStartUp, shouldLeaveHeaderAsOrdinarySelectableRowWhenTablesAreEmpty) {
    auto form = load();

    auto* fg1 = child<FlexGrid>(*form, "fg1");
    // With no data the header is the only row and is not fixed, so it can be selected like data:
    // setRow(0) followed by text() yields its first caption.
    ASSERT_EQ(fg1->rows(), 1);
    EXPECT_EQ(fg1->fixedRows(), 0);
    EXPECT_EQ(rowTexts(fg1, 0), (QStringList{"ID", "PCISIM", "PCACIKLAMA1"}));
    fg1->setRow(0);
    EXPECT_EQ(fg1->text(), QStringLiteral("ID"));

    auto* fg2 = child<FlexGrid>(*form, "fg2");
    ASSERT_EQ(fg2->rows(), 1);
    EXPECT_EQ(fg2->fixedRows(), 0);
    EXPECT_EQ(fg2->textMatrix(0, 0), QStringLiteral("PCISIM"));
    // Both tables are empty, so the last fill (fg2) counts zero rows.
    EXPECT_EQ(child<QLabel>(*form, "LblCount")->text(), QStringLiteral("0 Kayıt bulundu !!!"));
}

TEST_F(ConsoleStartUp, shouldKeepGridAndCountWhenAFillFails) {
    addRows();
    auto form = load();
    // Dropping PC makes the next fill of fg1 fail at its query.
    TempInstallFolder::execSql(database, QStringLiteral("DROP TABLE PC;"));

    // Called directly, tablo_doldur throws the Failure rather than showing a box.
    EXPECT_THROW(form->tablo_doldur(), Failure);
    // After the failed fill, the grid keeps the four rows and the label keeps the count from the
    // earlier start-up fill.
    EXPECT_EQ(child<FlexGrid>(*form, "fg1")->rows(), 4);
    EXPECT_EQ(child<QLabel>(*form, "LblCount")->text(), QStringLiteral("2 Kayıt bulundu !!!"));
}

TEST_F(ConsoleStartUp, shouldSetColumnWidthsAndShowOnlyTheFirstColumns) {
    addRows();
    auto form = load();
    auto* fg1 = child<FlexGrid>(*form, "fg1");
    auto* fg2 = child<FlexGrid>(*form, "fg2");
    // fg1 shows three of PC's five fields, and fg2 shows only the name column of HAREKET.
    EXPECT_EQ(fg1->cols(), 3);
    EXPECT_EQ(fg2->cols(), 1);
    // Widths round-trip through pixels, so allow one pixel's worth of twips.
    EXPECT_NEAR(fg1->colWidth(0), 500, 15);
    EXPECT_NEAR(fg1->colWidth(1), 1500, 15);
    EXPECT_NEAR(fg1->colWidth(2), 4400, 15);
    EXPECT_NEAR(fg2->colWidth(0), 1300, 15);
    // The hidden PCACIKLAMA2 value and fg2's PCIP address must appear in no visible cell.
    for (int row = 0; row < fg1->rows(); ++row)
        EXPECT_FALSE(rowTexts(fg1, row).contains(QStringLiteral("gizli2")));
    EXPECT_FALSE(rowTexts(fg2, 1).contains(QStringLiteral("172.16.0.5")));
}

TEST_F(ConsoleStartUp, shouldBuildTheWindowWithItsTextsAndStates) {
    auto form = load();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumivar Otomasyon Prg. ( Sunucu )"));
    // The window offers no maximise button.
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"CmdYeniKayit", "Yeni Kayıt"},
                   {"CmdKaydet", "Kaydet  /  Değiştir"},
                   {"CmdSil", "Kayıt Sil"},
                   {"CmdExcel", "PC ye Bağlan"},
                   {"CmdKapat", "Kapat"}};
    // Collects one icon cache key per button; five distinct keys mean no two buttons share a
    // picture.
    QList<qint64> pictures;
    for (const auto& button : buttons) {
        auto* widget = child<QToolButton>(*form, button.name);
        EXPECT_EQ(widget->text(), QString::fromUtf8(button.caption));
        EXPECT_FALSE(widget->icon().isNull()) << button.name;
        pictures << widget->icon().cacheKey();
    }
    EXPECT_EQ(QSet<qint64>(pictures.begin(), pictures.end()).size(), 5);

    // The key, address and time boxes are disabled; the name box and the three description boxes
    // can be edited.
    for (const char* name : {"txtID", "txtPCIP", "txtTARIHZAMAN"})
        EXPECT_FALSE(child<QLineEdit>(*form, name)->isEnabled()) << name;
    for (const char* name : {"txtPCISIM", "txtPCACIKLAMA1", "txtPCACIKLAMA2", "txtPCACIKLAMA3"})
        EXPECT_TRUE(child<QLineEdit>(*form, name)->isEnabled()) << name;
}

TEST_F(ConsoleStartUp, shouldDrawTheCountInRedWithinABorderOfTheFrameColour) {
    auto form = load();
    auto* count = child<QLabel>(*form, "LblCount");
    // Renders the label to an image, then samples border pixels at the middle of the left, top and
    // right edges.
    const QImage image = count->grab().toImage();
    const QColor frame = systemColor(SystemColor::WindowFrame);
    // If the frame colour were itself pure red, the border check and the red-text check could not
    // be told apart, so that case stops the test.
    ASSERT_NE(frame.rgb(), qRgb(255, 0, 0));
    for (const QPoint& border : {QPoint(0, image.height() / 2), QPoint(image.width() / 2, 0),
                                 QPoint(image.width() - 1, image.height() / 2)})
        EXPECT_EQ(image.pixel(border), frame.rgb()) << border.x() << "," << border.y();
    // Searches the inside of the image, skipping the one-pixel border, for any pure red pixel, and
    // stops at the first one found.
    bool red = false;
    for (int y = 1; y < image.height() - 1 && !red; ++y)
        for (int x = 1; x < image.width() - 1 && !red; ++x)
            red = image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red) << "the text is red";
}

TEST_F(ConsoleStartUp, shouldLetNoFrameLineRunThroughALabel) {
    auto form = load();
    // The helper returns a list of label names; the list must be empty, and any names it holds are
    // printed with the failure.
    const QStringList showing = labelsShowingWhatLiesBehind(*form);
    EXPECT_TRUE(showing.isEmpty()) << showing.join(u',').toStdString();
}

TEST_F(ConsoleStartUp, shouldGiveTheTextBoxesNoLengthLimitAndTheButtonsOnePictureSize) {
    auto form = load();
    // 40000 characters is more than QLineEdit's default maxLength of 32767, so keeping them all
    // shows that each box's limit was lifted.
    const QString longText(40000, u'a');
    for (const char* name : {"txtID", "txtPCISIM", "txtPCIP", "txtTARIHZAMAN", "txtPCACIKLAMA1",
                             "txtPCACIKLAMA2", "txtPCACIKLAMA3"}) {
        auto* box = child<QLineEdit>(*form, name);
        box->setText(longText);
        EXPECT_EQ(box->text().size(), longText.size()) << name;
    }
    // A picture smaller than the place would raise its caption above the others'.
    const QSize place = child<QToolButton>(*form, "CmdKaydet")->iconSize();
    // Every button must use the same icon size as CmdKaydet.
    for (const char* name : {"CmdYeniKayit", "CmdKaydet", "CmdSil", "CmdExcel", "CmdKapat"}) {
        auto* button = child<QToolButton>(*form, name);
        EXPECT_EQ(button->iconSize(), place) << name;
        // The icon's pixmap at that size must fill it completely. The size is measured in
        // device-independent pixels, so a high-DPI screen does not change the comparison.
        EXPECT_EQ(button->icon().pixmap(place).deviceIndependentSize().toSize(), place) << name;
    }
}

TEST_F(ConsoleStartUp, shouldOpenWithFocusInNameBoxAndTabThroughTheControlsInOrder) {
    auto form = load();
    // The window must be shown and active before focus and Tab key handling can be checked.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // The expected focus sequence starts and ends with txtPCISIM, which closes the Tab cycle.
    const QStringList order = {"txtPCISIM",      "txtPCACIKLAMA1",
                               "txtPCACIKLAMA2", "txtPCACIKLAMA3",
                               "CmdKaydet",      "CmdSil",
                               "CmdExcel",       "fg1",
                               "CmdYeniKayit",   "fg2",
                               "CmdKapat",       "txtPCISIM"};
    expectTabOrder(order);
}

TEST_F(ConsoleStartUp, shouldAskTheFirstRunPromptsBeforeConnectingWhenSettingsAreMissing) {
    // Without the settings file, Load() asks four first-run prompts, all under one title, and then
    // writes the file.
    QFile::remove(folder.file(QStringLiteral("SunucuVeriTabaniBilgileri.txt")));
    auto form = load();

    const auto inputs = dialogs.inputs();
    ASSERT_EQ(inputs.size(), 4);
    for (const auto& box : inputs)
        EXPECT_EQ(box.title, QStringLiteral("İlk kurulum İşlemleri !!!"));
    // The values taken from the prompts match PlainSettings, so the connection reaches the
    // fixture's database and the count reads zero.
    EXPECT_EQ(form->settings().BaglantiServer, QStringLiteral("LOCALHOST"));
    EXPECT_EQ(form->settings().BaglantiVeritabani, QStringLiteral("LumivarDB"));
    EXPECT_TRUE(folder.exists(QStringLiteral("SunucuVeriTabaniBilgileri.txt")));
    // Only input prompts were shown; no message box appeared.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(child<QLabel>(*form, "LblCount")->text(), QStringLiteral("0 Kayıt bulundu !!!"));
}

// A package keeps kurulum.conf under /etc, apart from the install folder: the engine and
// the prompts' defaults come from the file that the console is given.
TEST_F(ConsoleStartUp, shouldTakeTheInstallationSettingsFromTheFileItIsGiven) {
    const TempInstallFolder etc;
    etc.writeInstallSettings("engine=SQLite\ndefault_user=lumivar\n");
    // The folder's own install settings name another engine and another user. The test passes only
    // if the file given to the constructor is the one that counts.
    folder.writeInstallSettings("engine=Oracle\ndefault_user=yanlis\n");
    QFile::remove(folder.file(QStringLiteral("SunucuVeriTabaniBilgileri.txt")));
    auto form =
        std::make_unique<FrmAnaMenu>(folder.path(), etc.installSettingsFile(), dialogs, webOpener);
    form->Load();

    const auto inputs = dialogs.inputs();
    ASSERT_EQ(inputs.size(), 4);
    // The third prompt offers default_user from the given file as its default, and that value
    // becomes the stored user.
    EXPECT_EQ(inputs[2].defaultText, QStringLiteral("lumivar"));
    EXPECT_EQ(form->settings().BaglantiKullanicikodu, QStringLiteral("lumivar"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Each start-up failure ends in one error box and no window.
struct FailedStart {
    const char* name;
    // Returns what must stay alive while the console starts (a fake server), or null.
    std::function<std::shared_ptr<void>(TempInstallFolder&, const QString& database)> arrange;
    // The number the error text must begin with, followed by " - ".
    int number;
};

// Lets gtest print a parameter by its name in test output.
void PrintTo(const FailedStart& start, std::ostream* out) {
    *out << start.name;
}

class ConsoleStartUpFailure : public ConsoleStartUp,
                              public ::testing::WithParamInterface<FailedStart> {};

TEST_P(ConsoleStartUpFailure, shouldShowOneErrorBoxAndOpenNoWindow) {
    // Holding the returned pointer keeps a fake server listening through the whole start-up; it is
    // null in the other cases.
    const std::shared_ptr<void> keepAlive = GetParam().arrange(folder, database);
    std::unique_ptr<FrmAnaMenu> form;

    // The form exists but Load() failed, so startGuarded reports false.
    EXPECT_FALSE(startGuarded(form));

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, FrmAnaMenu::ProgramBasligi);
    // Only the error icon bit is required; other style bits may also be set.
    EXPECT_EQ(messages[0].style & MB_ICONERROR, MB_ICONERROR);
    EXPECT_TRUE(messages[0].text.startsWith(QString::number(GetParam().number) + " - "))
        << messages[0].text.toStdString();
    // The password that useSqlServer writes into the settings file must not appear in the message.
    EXPECT_FALSE(messages[0].text.contains(QStringLiteral("s3cr3t")));
    // startGuarded created the form before the failure, so it can be checked here: it was never
    // shown.
    EXPECT_FALSE(form->isVisible());
}

void useSqlServer(TempInstallFolder& folder, quint16 port) {
    folder.writeInstallSettings("engine=SQLServer\nodbc_driver=FreeTDS\n");
    folder.writeBytes(
        QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
        QStringLiteral("127.0.0.1,%1\r\nLumivarDB\r\nsa\r\ns3cr3t\r\n").arg(port).toUtf8());
}

// Each case breaks one step of start-up: the install folder, a table, the database name, the
// stored password, reaching the server, and the login.
INSTANTIATE_TEST_SUITE_P(
    StartUp, ConsoleStartUpFailure,
    ::testing::Values(
        FailedStart{"MissingInstallFolder",
                    [](TempInstallFolder& folder, const QString&) {
                        // Removing the folder also removes the settings files and the database
                        // inside it.
                        QDir(folder.path()).removeRecursively();
                        return nullptr;
                    },
                    76},
        FailedStart{"MissingTable",
                    [](TempInstallFolder&, const QString& database) {
                        // Only HAREKET is dropped; PC and the connection stay intact.
                        TempInstallFolder::execSql(database, QStringLiteral("DROP TABLE HAREKET;"));
                        return nullptr;
                    },
                    1},
        FailedStart{"MissingDatabase",
                    [](TempInstallFolder& folder, const QString&) {
                        // Names a database other than the fixture's, while the server line stays
                        // LOCALHOST.
                        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                                          "LOCALHOST\r\nYokDB\r\n\r\n\r\n");
                        return nullptr;
                    },
                    53},
        FailedStart{"PasswordProtectedOnAnotherMachine",
                    [](TempInstallFolder& folder, const QString&) {
                        // The password line is protected for another machine's identity; start-up
                        // on this machine must fail with it.
                        const QString line =
                            MachineProtection(QByteArrayLiteral("baska-makine")).protectText("x");
                        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                                          "LOCALHOST\r\nLumivarDB\r\n\r\n" + line.toUtf8() +
                                              "\r\n");
                        return nullptr;
                    },
                    5},
        FailedStart{"UnreachableSqlServer",
                    [](TempInstallFolder& folder, const QString&) {
                        // closedLocalPort supplies the port the settings file points at for the
                        // unreachable case.
                        useSqlServer(folder, closedLocalPort());
                        return nullptr;
                    },
                    20009},
        FailedStart{"RefusedLogin",
                    [](TempInstallFolder& folder, const QString&) -> std::shared_ptr<void> {
                        // The fake server refuses the login. It is returned so that the test holds
                        // it until start-up ends.
                        auto server =
                            std::make_shared<FakeTdsServer>(FakeTdsServer::Mode::RefuseLogin);
                        useSqlServer(folder, server->port());
                        return server;
                    },
                    18456}),
    [](const ::testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

// With the settings file there, neither the installation's default password nor the
// machine's identity plays a part in the start-up.
TEST_F(ConsoleStartUp, shouldStartOnAPlainPasswordWhateverTheDefaultPasswordIs) {
    // The default password is protected for another machine. If Load() ever used it, start-up
    // would fail here.
    folder.writeInstallSettings(
        "engine=SQLite\ndefault_password=" +
        MachineProtection(QByteArrayLiteral("baska-makine")).protectText("x").toLatin1() + "\n");
    std::unique_ptr<FrmAnaMenu> form;
    EXPECT_TRUE(startGuarded(form));
    // No box of any kind was shown, neither a message nor a prompt.
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(ConsoleStartUp, shouldCreateNoFileWhenTheInstallFolderIsMissing) {
    // The path is saved before the folder is removed so the test can check afterwards that
    // start-up did not recreate it.
    const QString gone = folder.path();
    QDir(gone).removeRecursively();
    std::unique_ptr<FrmAnaMenu> form;
    EXPECT_FALSE(startGuarded(form));
    EXPECT_FALSE(QDir(gone).exists());
    // The failure comes without any first-run prompt being asked.
    EXPECT_TRUE(dialogs.inputs().isEmpty());
}

} // namespace
