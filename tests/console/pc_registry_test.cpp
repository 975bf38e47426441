/*
 * Tests saving, changing and deleting PC rows through the console's buttons, along with the boxes
 * each success or refusal shows. PcRegistry extends ShownConsole with two helpers. pcRows reads
 * the PC table straight from the database. refusal runs a statement on its own connection and
 * returns the Failure the database raised, so expected error texts can be built from it. Both
 * helpers open a fresh SQLite connection through open, using the same server and database names as
 * the plain settings file, so every check sees what is stored rather than what the form shows.
 */
#include "common/baglanti_cumlesi.h"
#include "platform/database.h"
#include "tests/console/console_fixture.h"
#include "tests/support/failure_of.h"

namespace {

// Titles of the boxes shown by CmdKaydet and by CmdSil.
const QString KaydetTitle = QStringLiteral("Kaydetme / Değiştirme !!!");
const QString SilTitle = QStringLiteral("Kayıt Silme !!!");

class PcRegistry : public ShownConsole {
  protected:
    // The rows of PC as stored: ID, PCISIM, PCACIKLAMA1..3, NULL written as "<null>".
    QList<QStringList> pcRows() {
        // Each call opens its own connection, so the rows returned are what the database holds at
        // that moment.
        const auto connection = open();
        Recordset rows = connection->query(QStringLiteral("SELECT * FROM PC ORDER BY ID"));
        QList<QStringList> result;
        // Walks the recordset from the first row until eof, reading every field of each row in
        // column order.
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QStringList row;
            for (int i = 0; i < rows.fieldCount(); ++i)
                row << (rows.fieldValue(i).isNull() ? QStringLiteral("<null>")
                                                    : rows.fieldValue(i).toString());
            result << row;
        }
        return result;
    }

    // What the database itself answers to a statement, outside the console.
    Failure refusal(const QString& sql, const QVariantList& parameters) {
        const auto connection = open();
        // failureOf runs the statement and returns the Failure it threw; the connection is
        // released when this function returns.
        return failureOf([&] { connection->execute(sql, parameters); });
    }

  private:
    std::unique_ptr<Connection> open() {
        InstallSettings installation;
        installation.engine = DatabaseEngine::SQLite;
        auto connection = std::make_unique<Connection>(installation, folder.path());
        // Uses the same server and database as PlainSettings with empty login fields, so it
        // reaches the fixture's SQLite file in the install folder.
        connection->setConnectionString(BaglantiCumlesi({"LOCALHOST", "LumivarDB", "", ""}));
        connection->open();
        return connection;
    }
};

TEST_F(PcRegistry, shouldInsertTrimmedNameWithUntrimmedDescriptionsThenChangeTheSameRow) {
    addRows();
    start();
    type("txtPCISIM", QStringLiteral("  pc-09 "));
    type("txtPCACIKLAMA1", QStringLiteral(" Satış "));
    type("txtPCACIKLAMA2", QString());
    child("txtPCACIKLAMA3")->setText(QStringLiteral("\tsekme")); // a tab cannot be typed here

    click("CmdKaydet");

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Bilgiler kaydedildi"));
    EXPECT_EQ(dialogs.messages()[0].title, KaydetTitle);
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONINFORMATION);
    // On insert the name is trimmed while the descriptions are stored as typed; the empty box is
    // stored as an empty string, not NULL.
    EXPECT_EQ(pcRows().last(), (QStringList{"4", "pc-09", " Satış ", "", "\tsekme"}));
    // After the insert, the key box shows the new ID read back from the database.
    EXPECT_EQ(text("txtID"), QStringLiteral("4")) << "the new key, read back";
    EXPECT_EQ(text("txtPCISIM"), QStringLiteral("  pc-09 ")) << "the box keeps what was typed";
    EXPECT_EQ(grid("fg1")->rows(), 5);
    EXPECT_EQ(child<QLabel>("LblCount")->text(), QStringLiteral("4 Kayıt bulundu !!!"));

    // A second save with a key in txtID changes row 4 instead of adding a row.
    type("txtPCACIKLAMA2", QStringLiteral("  ikinci  "));
    click("CmdKaydet");

    EXPECT_EQ(lastMessage(), QStringLiteral("Degistirme işlemi yapıldı.."));
    EXPECT_EQ(dialogs.messages().last().title, KaydetTitle);
    EXPECT_EQ(pcRows().size(), 4) << "changed, not added again";
    // On a change every field is trimmed, so " Satış " is stored as "Satış" and "  ikinci  " as
    // "ikinci".
    EXPECT_EQ(pcRows().last(), (QStringList{"4", "pc-09", "Satış", "ikinci", "\tsekme"}));
    EXPECT_EQ(text("txtID"), QStringLiteral("4"));
    // The boxes keep the untrimmed text after a change, just as after an insert.
    EXPECT_EQ(text("txtPCACIKLAMA2"), QStringLiteral("  ikinci  "));
}

TEST_F(PcRegistry, shouldRefuseAnEmptyOrKnownNameOnInsert) {
    addRows();
    start();
    const struct {
        const char* name;
        const char* message;
        bool focusOnName;
    } cases[] = {
        {"", "PC ismi boş geçilemez !!", true},
        {"   ", "PC ismi boş geçilemez !!", true},
        {" pc-02 ", "Bu Kayittan daha önce girilmiş!!", false},
    };
    for (const auto& c : cases) {
        dialogs.boxes.clear();
        // CmdYeniKayit empties the key box, so each save that follows is an insert.
        click("CmdYeniKayit");
        type("txtPCISIM", QString::fromUtf8(c.name));
        type("txtPCACIKLAMA1", QStringLiteral("başka"));
        click("CmdKaydet");
        ASSERT_EQ(dialogs.messages().size(), 1) << c.name;
        EXPECT_EQ(dialogs.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.messages()[0].style, MB_ICONWARNING);
        EXPECT_EQ(dialogs.messages()[0].title, KaydetTitle);
        EXPECT_EQ(QApplication::focusWidget() == child("txtPCISIM"), c.focusOnName) << c.name;
        EXPECT_EQ(pcRows().size(), 3) << c.name;
        EXPECT_TRUE(text("txtID").isEmpty());
    }
}

// The name kept here must equal the terminal's host name, which may be fully qualified.
TEST_F(PcRegistry, shouldKeepAFullyQualifiedHostNameWhole) {
    addRows();
    start();
    const QString label(63, u'a');
    // Three labels of 63 characters, one of 61, and three dots give 63 × 3 + 61 + 3 = 253
    // characters.
    const QString name = label + u'.' + label + u'.' + label + u'.' + QString(61, u'b');
    type("txtPCISIM", name);

    click("CmdKaydet");

    EXPECT_EQ(lastMessage(), QStringLiteral("Bilgiler kaydedildi"));
    EXPECT_EQ(pcRows().last().value(1), name);
    EXPECT_EQ(name.size(), 253);
}

TEST_F(PcRegistry, shouldChangeWithoutTestingTheName) {
    addRows();
    start();
    clickCell(grid("fg1"), 2);
    // pc-01 already exists, yet the change to row 2 succeeds because only an insert checks the
    // name.
    type("txtPCISIM", QStringLiteral("pc-01"));
    click("CmdKaydet");
    EXPECT_EQ(lastMessage(), QStringLiteral("Degistirme işlemi yapıldı.."));
    EXPECT_EQ(pcRows()[1], (QStringList{"2", "pc-01", "", "", ""}));
}

TEST_F(PcRegistry, shouldShowTheInsertFailureWithNumberAndDescriptionAsTheDatabaseRefusedIt) {
    addRows();
    start();
    const QString longName(256, u'x'); // PCISIM holds 255
    // The expected text comes from the database's own refusal of the same insert, so the test does
    // not depend on the engine's wording.
    const Failure expected =
        refusal(QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) "
                               "VALUES (?, ?, ?, ?)"),
                {longName, QString(), QString(), QString()});
    type("txtPCISIM", longName);

    click("CmdKaydet");

    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message is the number, a space, the description, then the fixed text. The style is
    // information, not error.
    EXPECT_EQ(dialogs.messages()[0].text,
              QString::number(expected.number()) + u' ' + expected.description() +
                  QStringLiteral(" Kaydetme sırasında hata olustu, kaydedilemedi.."));
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.messages()[0].title, KaydetTitle);
    EXPECT_TRUE(text("txtID").isEmpty());
    EXPECT_EQ(pcRows().size(), 3);
}

TEST_F(PcRegistry, shouldShowTheFixedChangeFailureAndKeepTheGrid) {
    addRows();
    start();
    clickCell(grid("fg1"), 1);
    type("txtPCACIKLAMA3", QString(256, u'y')); // PCACIKLAMA3 holds 255
    // The added row would appear in fg1 only if the grid were refilled.
    sql("INSERT INTO PC (PCISIM) VALUES ('pc-04');");

    click("CmdKaydet");

    ASSERT_EQ(dialogs.messages().size(), 1);
    // A failed change shows only the fixed text, with no number or description.
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Degistirme sırasında hata olustu,degistirilemedi.."));
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONINFORMATION);
    EXPECT_EQ(grid("fg1")->rows(), 4) << "not refilled";
    // Row 1's third description still holds what the fixture stored.
    EXPECT_EQ(pcRows()[0][4], QStringLiteral("Oda 5"));
}

TEST_F(PcRegistry, shouldAskBeforeDeletingWithNoAsTheDefaultButton) {
    addRows();
    start();
    // No row is chosen, so the key box is empty and the warning appears without a confirmation.
    click("CmdSil");
    ASSERT_EQ(dialogs.messages().size(), 1) << "no key: no confirmation";
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Alanlar boş geçilemez !!"));
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONWARNING);
    EXPECT_EQ(dialogs.messages()[0].title, SilTitle);

    clickCell(grid("fg1"), 1);
    dialogs.boxes.clear();
    click("CmdSil"); // the scripted box answers No, as Enter does on the real one
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Silmek istediğinizden eminmisiniz!!!"));
    // A Yes/No box with the error icon, and the second button, No, as the default.
    EXPECT_EQ(dialogs.messages()[0].style, MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2);
    EXPECT_EQ(dialogs.messages()[0].title, SilTitle);
    EXPECT_EQ(pcRows().size(), 3);

    dialogs.boxes.clear();
    // The next confirmation is answered Yes.
    dialogs.answerMessage(IDYES);
    click("CmdSil");
    EXPECT_EQ(lastMessage(), QStringLiteral("Silme işlemi yapıldı.."));
    EXPECT_EQ(dialogs.messages().last().style, MB_ICONINFORMATION);
    EXPECT_EQ(dialogs.messages().last().title, SilTitle);
    EXPECT_EQ(pcRows().size(), 2);
    EXPECT_EQ(pcRows()[0][1], QStringLiteral("pc-02"));
    // After the delete the six data boxes are empty, while the time box keeps row 1's time.
    EXPECT_EQ(boxes(), (QStringList{"", "", "", "", "", "", shownTime("2026-03-01T09:15:00")}))
        << "the time stays";
    // Focus goes to the name box, ready for new input.
    EXPECT_EQ(QApplication::focusWidget(), child("txtPCISIM"));
    EXPECT_EQ(grid("fg1")->rows(), 3);
    EXPECT_EQ(grid("fg2")->rows(), 5) << "HAREKET untouched, fg2 not refilled";
}

TEST_F(PcRegistry, shouldShowTheDeleteFailureAsDescriptionFollowedByNumber) {
    addRows();
    start();
    clickCell(grid("fg1"), 1);
    // The trigger aborts every DELETE on PC, so the console's delete fails.
    sql("CREATE TRIGGER Koruma BEFORE DELETE ON PC BEGIN SELECT RAISE(ABORT, 'silinemez'); END;");
    const Failure expected = refusal(QStringLiteral("DELETE FROM PC WHERE ID = ?"), {1});
    dialogs.answerMessage(IDYES);

    click("CmdSil");

    // Two boxes appear: the confirmation, then the error.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text,
              expected.description() + QString::number(expected.number()));
    EXPECT_EQ(dialogs.messages()[1].style, MB_ICONERROR);
    EXPECT_EQ(dialogs.messages()[1].title, SilTitle);
    EXPECT_EQ(text("txtID"), QStringLiteral("1")) << "stopped before emptying the boxes";
    EXPECT_EQ(pcRows().size(), 3);
}

TEST_F(PcRegistry, shouldEmptySixBoxesForANewPcAndKeepTheTime) {
    addRows();
    start();
    clickCell(grid("fg1"), 1);
    // The six data boxes empty and the time box keeps pc-01's time. Focus moves to the name box,
    // and no box is shown.
    click("CmdYeniKayit");
    EXPECT_EQ(boxes(), (QStringList{"", "", "", "", "", "", shownTime("2026-03-01T09:15:00")}));
    EXPECT_EQ(QApplication::focusWidget(), child("txtPCISIM"));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

} // namespace
