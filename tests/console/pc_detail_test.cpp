/*
 * Tests how the console fills the seven detail boxes from the two grids and how the connect button
 * opens a PC's address, using the ShownConsole fixture under the name PcDetail. Clicking an fg1
 * row, moving to it with the arrow keys, or giving fg1 focus with Tab shows that PC's row and its
 * registration. This is read again from the database at every event. An fg2 row shows only the
 * registered name with its address and time. The PcConnect suite checks which address texts reach
 * the web opener, and the last test checks isDottedDecimalIpv4 and webAddress directly.
 */
#include "console/pc_adresi.h"
#include "tests/console/console_fixture.h"

#include <QSignalSpy>

namespace {

using PcDetail = ShownConsole;

TEST_F(PcDetail, shouldShowThePcOfTheClickedRowWithItsFirstRegistration) {
    addRows();
    start();
    // Expected box texts in order: ID, name, three descriptions, address, time.
    const struct {
        int row;
        QStringList boxes;
    } cases[] = {
        {1,
         {"1", "pc-01", "Muhasebe", "Kat 2", "Oda 5", "172.16.0.5",
          shownTime("2026-03-01T09:15:00")}},
        {2, {"2", "pc-02", "", "", "", "", ""}}, // Null descriptions, no registration
        {3, {"3", "pc-03", "Depo", "", "", "172.16.0.3", shownTime("2026-03-04T12:00:00")}},
    };
    FlexGrid* fg1 = grid("fg1");
    for (const auto& c : cases) {
        // Columns 0 and 2 must give the same boxes, so the result depends only on the row.
        for (int col : {0, 2}) { // any cell of the row
            clickCell(fg1, c.row, col);
            EXPECT_EQ(boxes(), c.boxes) << "row " << c.row << " column " << col;
        }
    }
}

TEST_F(PcDetail, shouldFollowTheArrowKeysAndTheFocusComingByTab) {
    addRows();
    start();
    FlexGrid* fg1 = grid("fg1");
    // CmdExcel comes just before fg1 in the Tab order, so one Tab from it moves focus into the
    // grid.
    child<QToolButton>("CmdExcel")->setFocus();
    QTest::keyClick(child<QToolButton>("CmdExcel"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fg1);
    // Receiving focus alone fills the boxes from the current row, here row 1.
    EXPECT_EQ(text("txtID"), QStringLiteral("1"));

    QTest::keyClick(fg1, Qt::Key_Down);
    EXPECT_EQ(text("txtPCISIM"), QStringLiteral("pc-02"));
    QTest::keyClick(fg1, Qt::Key_Down);
    EXPECT_EQ(text("txtPCISIM"), QStringLiteral("pc-03"));
    QTest::keyClick(fg1, Qt::Key_Up);
    // Moving back up refills every box, not only the name box.
    EXPECT_EQ(boxes(), (QStringList{"2", "pc-02", "", "", "", "", ""}));
}

TEST_F(PcDetail, shouldKeepTheBoxesWhenTypingAndRefillThemOnAClickOnTheBlankArea) {
    addRows();
    start();
    FlexGrid* fg1 = grid("fg1");
    clickCell(fg1, 2);
    const QStringList second = {"2", "pc-02", "", "", "", "", ""};
    ASSERT_EQ(boxes(), second);

    // Typing into the grid must neither move the current row nor refill the boxes.
    QTest::keyClicks(fg1, QStringLiteral("3p1")); // "3" and "1" are IDs of other rows
    EXPECT_EQ(boxes(), second);
    EXPECT_EQ(fg1->row(), 2);

    sql("UPDATE PC SET PCACIKLAMA1 = 'Yeni' WHERE ID = 2;");
    // Takes the rectangle of a cell near the bottom of fg1; the click below aims 20 pixels under
    // it.
    const QRect last = fg1->visualRect(fg1->model()->index(fg1->rows() - 2, 0));
    ASSERT_TRUE(fg1->hasFocus()) << "so only the click can refill";
    // The click hits no cell, yet the row stays 2 and the boxes are read again, which picks up the
    // new description.
    QTest::mouseClick(fg1->viewport(), Qt::LeftButton, {},
                      QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(boxes(), (QStringList{"2", "pc-02", "Yeni", "", "", "", ""}));
    EXPECT_EQ(fg1->row(), 2);
}

TEST_F(PcDetail, shouldReadAfreshAtEveryEvent) {
    addRows();
    start();
    FlexGrid* fg1 = grid("fg1");
    clickCell(fg1, 1);
    // Between two clicks on the same row, the description changes and pc-01's registration is
    // removed.
    sql("UPDATE PC SET PCACIKLAMA1 = 'Yeni' WHERE ID = 1;"
        "DELETE FROM HAREKET WHERE PCISIM = 'pc-01';");
    clickCell(fg1, 1);
    EXPECT_EQ(boxes(), (QStringList{"1", "pc-01", "Yeni", "Kat 2", "Oda 5", "", ""}));

    // With the row deleted, the grid still holds ID 1, so the key box keeps 1 while every other
    // box comes back empty.
    sql("DELETE FROM PC WHERE ID = 1;");
    clickCell(fg1, 1);
    EXPECT_EQ(boxes(), (QStringList{"1", "", "", "", "", "", ""})) << "a key matching no row";
}

TEST_F(PcDetail, shouldShowARegisteredNameAloneFromTheSecondGrid) {
    addRows();
    start();
    FlexGrid* fg1 = grid("fg1");
    FlexGrid* fg2 = grid("fg2");
    // Filling from fg1 first means the fg2 clicks must also clear the key and descriptions shown
    // before.
    clickCell(fg1, 2);
    const struct {
        int row;
        QStringList boxes;
    } cases[] = {
        // A known PC's name: still neither key nor descriptions.
        {1, {"", "pc-01", "", "", "", "172.16.0.5", shownTime("2026-03-01T09:15:00")}},
        {3, {"", "pc-07", "", "", "", "172.16.0.9", shownTime("2026-03-03T11:30:05")}},
    };
    for (const auto& c : cases) {
        clickCell(fg2, c.row);
        EXPECT_EQ(boxes(), c.boxes) << "row " << c.row;
    }

    // With its registration gone, the name still shows from the grid, but the address and time
    // boxes are empty.
    sql("DELETE FROM HAREKET WHERE PCISIM = 'pc-07';");
    clickCell(fg2, 3);
    EXPECT_EQ(boxes(), (QStringList{"", "pc-07", "", "", "", "", ""})) << "registration gone";
}

TEST_F(PcDetail, shouldEmptyTheBoxesOnAHeaderRow) {
    start(); // empty tables: each grid holds its header row alone
    for (const char* name : {"fg1", "fg2"}) {
        // Putting stale text in two boxes shows that a header click clears them rather than
        // leaving them as they were.
        child("txtPCISIM")->setText(QStringLiteral("eski"));
        child("txtTARIHZAMAN")->setText(QStringLiteral("eski"));
        clickCell(grid(name), 0);
        // QStringList(7) is seven empty strings.
        EXPECT_EQ(boxes(), QStringList(7)) << name;
    }
}

struct ConnectCase {
    const char* name;
    const char* address;
    const char* opened; // null: nothing started
};

void PrintTo(const ConnectCase& c, std::ostream* out) {
    *out << c.name;
}

class PcConnect : public ShownConsole, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(PcConnect, shouldOpenOnlyADottedDecimalAddressAndRefillBothGrids) {
    addRows();
    start();
    clickCell(grid("fg1"), 2);
    // The address is set straight into the disabled box; the button reads only its text.
    child("txtPCIP")->setText(QString::fromUtf8(GetParam().address));
    // A new PC row lets the test tell whether the button refilled fg1.
    sql("INSERT INTO PC (PCISIM) VALUES ('pc-04');");
    QSignalSpy fg1Events(grid("fg1"), &FlexGrid::GotFocus);

    click("CmdExcel");

    EXPECT_EQ(webOpener.addresses,
              GetParam().opened ? QStringList{GetParam().opened} : QStringList{});
    EXPECT_TRUE(dialogs.boxes.isEmpty());
    EXPECT_EQ(grid("fg1")->rows(), 5) << "fg1 refilled";
    // The label shows 4, which is fg2's count, so fg2 was refilled after fg1.
    EXPECT_EQ(child<QLabel>("LblCount")->text(), QStringLiteral("4 Kayıt bulundu !!!"))
        << "fg2 filled last";
    EXPECT_EQ(text("txtPCIP"), QString::fromUtf8(GetParam().address)) << "boxes left alone";
    EXPECT_EQ(text("txtPCISIM"), QStringLiteral("pc-02"));
}

// Blanks around the address are trimmed and leading zeros are kept. A fifth number, a value over
// 255, a letter, an inner blank or a host name opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PcConnect,
    ::testing::Values(ConnectCase{"Plain", "172.16.0.5", "http://172.16.0.5"},
                      ConnectCase{"BlanksAround", "  10.0.0.255 ", "http://10.0.0.255"},
                      ConnectCase{"LeadingZeros", "010.001.000.009", "http://010.001.000.009"},
                      ConnectCase{"FiveNumbers", "1.2.3.4.5", nullptr},
                      ConnectCase{"Above255", "172.16.0.256", nullptr},
                      ConnectCase{"Letter", "172.16.0.a", nullptr},
                      ConnectCase{"InnerBlank", "172.16. 0.5", nullptr},
                      ConnectCase{"HostName", "pc-01", nullptr}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return std::string(info.param.name); });

TEST_F(PcDetail, shouldWarnOnAnEmptyAddressAndShowFg1sPcAgainWithoutRefilling) {
    addRows();
    start();
    clickCell(grid("fg1"), 1);
    clickCell(grid("fg2"), 2); // pc-01 again, by name
    // An address of blanks alone counts as empty.
    child("txtPCIP")->setText(QStringLiteral("   "));
    sql("INSERT INTO PC (PCISIM) VALUES ('pc-04');");

    click("CmdExcel");

    const auto shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("PC IP boş geçilemez !!"));
    EXPECT_EQ(shown[0].title, QStringLiteral("PC Bağlan !!!"));
    EXPECT_EQ(shown[0].style, MB_ICONWARNING);
    // After the warning, focus goes to fg1, whose focus handling shows row 1's PC again, putting 1
    // in the key box.
    EXPECT_EQ(QApplication::focusWidget(), grid("fg1"));
    EXPECT_EQ(boxes()[0], QStringLiteral("1")) << "fg1's handling ran";
    // fg1 still has four rows, so the warning path skips the refill.
    EXPECT_EQ(grid("fg1")->rows(), 4) << "not refilled";
    EXPECT_TRUE(webOpener.addresses.isEmpty());
}

TEST(PcAdresiTest, shouldAcceptOnlyFourNumbersUpTo255OfOneToThreeDigits) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"0.0.0.0", true},    {"255.255.255.255", true}, {"1.22.033.4", true},
        {"256.1.1.1", false}, {"1.2.3", false},          {"1.2.3.4.", false},
        {".1.2.3.4", false},  {"1..2.3", false},         {"0001.2.3.4", false},
        {"1.2.3.4 ", false},  {"+1.2.3.4", false},       {"1.2.3.-4", false},
        {"١.٢.٣.٤", false}, // digits of another script
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDottedDecimalIpv4(QString::fromUtf8(c.text)), c.ok) << c.text;
    EXPECT_EQ(webAddress(QStringLiteral("10.1.2.3")), QStringLiteral("http://10.1.2.3"));
}

} // namespace
