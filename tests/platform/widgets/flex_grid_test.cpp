/*
 * Drives a FlexGrid inside a real, shown window and checks five things: how it splits
 * tab-separated rows, how it treats a fixed header row, how it moves its current row, and how it
 * raises its Click, SelChange and GotFocus signals. The FlexGridTest fixture puts a text box
 * before the grid and starts with focus on the text box. Its fill helper loads a header and
 * numbered data rows in the order callers use. Row numbers in the tests count the fixed row, so
 * the helpers subtract fixedRows() before asking the model and add it back afterwards. EventLog
 * records signal names in the order they arrive.
 */
#include "platform/failure.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/metrics.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Five tab-ended pieces: with three columns only the first three become cells, and the rest and
// the trailing tab are dropped.
const QString Header = QStringLiteral("ID\tPCISIM\tPCACIKLAMA1\tPCACIKLAMA2\tPCACIKLAMA3\t");

// Every %1 takes i, so dataRow(2) gives first cell 2, second cell PC2 and a third piece carrying
// 2, which lets checks predict any row's text.
QString dataRow(int i) {
    return QStringLiteral("%1\tPC%1\tAçıklama %1\tikinci\tüçüncü\t").arg(i);
}

// A shown, active window holding a text box and a three-column grid, in this tab order.
class FlexGridTest : public ::testing::Test {
  protected:
    // Focus is only checked after waiting for activation, since keyboard focus belongs to the
    // active window. The text box starts with focus so that a later move to the grid is a real
    // focus change.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        grid = new FlexGrid(3, &window);
        layout->addWidget(edit);
        layout->addWidget(grid);
        window.resize(500, 320);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // The fill the console runs: empty, header, rows, then the header fixed if rows came.
    void fill(int dataRows) {
        // setRows(0) also drops the fixed row, so each fill starts with no rows and no fixed row.
        grid->setRows(0);
        grid->clear();
        // Widths are given in twips; the grid turns them into pixels.
        grid->setColWidth(0, 500);
        grid->setColWidth(1, 1500);
        grid->setColWidth(2, 2400);
        grid->addItem(Header);
        for (int i = 1; i <= dataRows; ++i)
            grid->addItem(dataRow(i));
        // With only the header loaded no row is fixed, so that lone row stays an ordinary,
        // selectable row.
        if (dataRows > 0)
            grid->setFixedRows(1);
        // Runs pending layout and painting so that geometry, header visibility and the shown rows
        // are current before a test measures them.
        QApplication::processEvents();
    }

    // The model holds only the non-fixed rows, so with one fixed row grid row 1 is model row 0;
    // with none the two numberings match.
    QRect cellRect(int row, int col) const {
        return grid->visualRect(grid->model()->index(row - grid->fixedRows(), col));
    }
    void click(int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellRect(row, col).center());
    }
    // Adds fixedRows() back so the result uses the same numbering as row() and setRow().
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            rows.append(index.row() + grid->fixedRows());
        return rows;
    }

    // Owns edit and grid through Qt parenting, so the raw pointers are never deleted by hand.
    QWidget window;
    QLineEdit* edit = nullptr;
    FlexGrid* grid = nullptr;
};

// Records the grid's events in the order they come.
struct EventLog {
    // Connect it only once setup is done, or setup steps are logged too; some tests clear events
    // after their own setup instead.
    explicit EventLog(FlexGrid* grid) {
        QObject::connect(grid, &FlexGrid::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(grid, &FlexGrid::SelChange,
                         [this] { events << QStringLiteral("SelChange"); });
        QObject::connect(grid, &FlexGrid::GotFocus,
                         [this] { events << QStringLiteral("GotFocus"); });
    }
    QStringList events;
};

struct SplitCase {
    int cols;
    QString text;
    QStringList cells;
};

// Prints tabs as backslash-t so a failing case's text stays on one line; the text is copied first
// because replace changes the string in place.
void PrintTo(const SplitCase& c, std::ostream* os) {
    QString shown = c.text;
    *os << c.cols << " columns, \"" << shown.replace(u'\t', QStringLiteral("\\t")).toStdString()
        << '"';
}

class FlexGridSplitTest : public ::testing::TestWithParam<SplitCase> {};

// The rows before and after show that a short or over-long line neither spills into nor borrows
// from its neighbours.
TEST_P(FlexGridSplitTest, shouldFillCellsFromTheLeftAndDropExtraPieces) {
    const SplitCase& c = GetParam();
    FlexGrid grid(c.cols);
    // Starting from no rows puts the three added lines at rows 0, 1 and 2.
    grid.setRows(0);
    grid.addItem(QStringLiteral("before"));
    grid.addItem(c.text);
    grid.addItem(QStringLiteral("after"));
    ASSERT_EQ(grid.rows(), 3);
    for (int col = 0; col < c.cols; ++col)
        EXPECT_EQ(grid.textMatrix(1, col), c.cells[col]) << "column " << col;
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("before"));
    EXPECT_EQ(grid.textMatrix(2, 0), QStringLiteral("after"));
}

// With "a\tb" the third cell is left empty; with "\t\tc\td" the cells are empty, empty and c, and
// d is dropped; with one column only the text before the first tab counts.
INSTANTIATE_TEST_SUITE_P(
    Pieces, FlexGridSplitTest,
    ::testing::Values(SplitCase{3, Header, {"ID", "PCISIM", "PCACIKLAMA1"}},
                      SplitCase{3, "1\tPC1\tbir\tiki\tüç\t", {"1", "PC1", "bir"}},
                      SplitCase{3, "a\tb\tc", {"a", "b", "c"}},
                      SplitCase{3, "a\tb\tc\t", {"a", "b", "c"}},
                      SplitCase{3, "a\tb", {"a", "b", ""}}, SplitCase{3, "a", {"a", "", ""}},
                      SplitCase{3, "", {"", "", ""}}, SplitCase{3, "\t\tc\td", {"", "", "c"}},
                      SplitCase{3, " a \t b\t", {" a ", " b", ""}},
                      SplitCase{1, "PCISIM\tPCIP\t", {"PCISIM"}}, SplitCase{1, "\tPCIP", {""}}));

TEST_F(FlexGridTest, shouldLeaveNoRowAndNoFixedRowWhenRowsAreSetToZero) {
    fill(3);
    ASSERT_EQ(grid->fixedRows(), 1);

    // Besides removing every row, this takes away the fixed row, the current cell and the shown
    // header.
    grid->setRows(0);

    EXPECT_EQ(grid->rows(), 0);
    EXPECT_EQ(grid->fixedRows(), 0);
    EXPECT_EQ(grid->row(), -1);
    EXPECT_EQ(grid->col(), -1);
    EXPECT_EQ(grid->text(), QString());
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// With no fixed row the header line is model row 0 and is current without any click.
TEST_F(FlexGridTest, shouldKeepALoneHeaderRowOrdinaryAndSelectable) {
    fill(0);
    ASSERT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->fixedRows(), 0);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->row(), 0); // the only row that can be current
    EXPECT_EQ(grid->text(), QStringLiteral("ID"));

    // Clicking column 2 still leaves column 0 current; the grid always keeps the row's first cell
    // current.
    click(0, 2);

    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->text(), QStringLiteral("ID"));
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

// The fixed row is shown as the view's horizontal header, so headerData of column 2 returns the
// fixed row's third cell.
TEST_F(FlexGridTest, shouldShowAFixedHeaderThatCannotBeSelected) {
    fill(3);

    QHeaderView* header = grid->horizontalHeader();
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("PCACIKLAMA1"));
    EXPECT_EQ(grid->textMatrix(0, 0), QStringLiteral("ID"));
    EXPECT_EQ(grid->row(), 1);

    // A header click leaves the current row at 1, and Up from row 1 goes nowhere, because a fixed
    // row can never become current; setRow(0) fails for the same reason.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(selectedRows(), QList<int>{1});

    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_THROW(grid->setRow(0), Failure);
}

// Scrolling 200 rows to the bottom must leave the header's geometry untouched while the rows under
// it move past row 100.
TEST_F(FlexGridTest, shouldKeepTheFixedHeaderInPlaceWhenRowsScroll) {
    fill(200);
    QHeaderView* header = grid->horizontalHeader();
    const QRect before = header->geometry();

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();

    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->geometry(), before);
    const int topRow = grid->indexAt(QPoint(1, 1)).row() + grid->fixedRows();
    EXPECT_GT(topRow, 100);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
}

// A click on an unfocused grid gives focus first, then the row change, then the click.
TEST_F(FlexGridTest, shouldMakeTheFirstCellCurrentWhenAnotherColumnIsClicked) {
    fill(3);
    EventLog log(grid);
    edit->setFocus();
    log.events.clear();

    click(3, 2);

    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->text(), QStringLiteral("3"));
    EXPECT_EQ(selectedRows(), QList<int>{3});
    EXPECT_EQ(log.events, (QStringList{"GotFocus", "SelChange", "Click"}));

    log.events.clear();
    // With no row change there is no SelChange.
    click(3, 1); // the same row again: only the click
    EXPECT_EQ(log.events, QStringList{"Click"});
    EXPECT_EQ(grid->currentIndex().column(), 0);

    // Ctrl+click on the current row would deselect it in a plain view; here the row stays
    // selected.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      cellRect(3, 0).center()); // no way to leave the grid without a row
    EXPECT_EQ(selectedRows(), QList<int>{3});
}

TEST_F(FlexGridTest, shouldKeepTheViewScrolledRightWhileTheRowMoves) {
    fill(3);
    // 12000 twips forces a horizontal scroll bar. Moving the row must not scroll back to column 0,
    // even though column 0 is the current cell.
    grid->setColWidth(2, 12000);
    QApplication::processEvents();
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());

    click(2, 2);
    QTest::keyClick(grid, Qt::Key_Down);

    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Trace from row 1: Down gives row 2 (SelChange); Right changes nothing; Down gives row 3
// (SelChange); Down on the last row gives nothing; Up gives row 2 (SelChange), so there are three
// events.
TEST_F(FlexGridTest, shouldRaiseSelChangeWhenArrowKeysMoveTheRow) {
    fill(3);
    grid->setFocus();
    EventLog log(grid);

    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(log.events, QStringList{"SelChange"});

    QTest::keyClick(grid, Qt::Key_Right); // the row stays, so does the first cell
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down); // already on the last row
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->text(), QStringLiteral("2"));
    EXPECT_EQ(selectedRows(), QList<int>{2});
    EXPECT_EQ(log.events, (QStringList{"SelChange", "SelChange", "SelChange"}));
}

// Where a click lands: a data cell, the fixed header row, or the blank area beyond the
// last row or column.
enum class Spot { DataCell, CurrentRowCell, Header, BelowLastRow, RightOfLastColumn };

// events lists the expected signals in order; row is the expected current row after the click.
struct ClickCase {
    const char* name;
    Spot spot;
    bool focused;
    QStringList events;
    int row; // the current row after the click
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class FlexGridClickTest : public FlexGridTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    // The widget a user's click at the spot reaches, and where in it.
    std::pair<QWidget*, QPoint> target(Spot spot) const {
        // fill(3) leaves row 1 current, so CurrentRowCell hits it. BelowLastRow and
        // RightOfLastColumn aim 10 pixels past the last cell, into the area that holds no cell.
        switch (spot) {
        case Spot::DataCell:
            return {grid->viewport(), cellRect(3, 1).center()};
        case Spot::CurrentRowCell:
            return {grid->viewport(), cellRect(1, 2).center()};
        case Spot::Header: {
            QHeaderView* header = grid->horizontalHeader();
            return {header->viewport(),
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2)};
        }
        case Spot::BelowLastRow:
            return {grid->viewport(),
                    QPoint(cellRect(3, 1).center().x(), cellRect(3, 1).bottom() + 10)};
        case Spot::RightOfLastColumn:
            return {grid->viewport(),
                    QPoint(cellRect(2, 2).right() + 10, cellRect(2, 2).center().y())};
        }
        return {};
    }
};

// The click is split into a press and a release to check that Click waits for the release. Every
// spot must end with the grid focused and exactly one row selected.
TEST_P(FlexGridClickTest, shouldRaiseOneClickWhereverTheGridIsClicked) {
    const ClickCase& c = GetParam();
    fill(3);
    if (c.focused)
        grid->setFocus();
    ASSERT_EQ(grid->hasFocus(), c.focused);
    const auto [widget, pos] = target(c.spot);
    // Makes sure the spot lies inside the widget, so the click lands where the case says it does.
    ASSERT_TRUE(widget->rect().contains(pos));
    EventLog log(grid);

    QTest::mousePress(widget, Qt::LeftButton, {}, pos);
    EXPECT_FALSE(log.events.contains(QStringLiteral("Click"))) << "Click waits for the release";
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);

    EXPECT_EQ(log.events, c.events);
    EXPECT_EQ(grid->row(), c.row);
    EXPECT_EQ(selectedRows(), QList<int>{c.row});
    EXPECT_TRUE(grid->hasFocus());
}

// GotFocus leads only in the unfocused cases, and SelChange appears only for the data cell on row
// 3. Header and blank-area clicks keep row 1 but still raise Click.
INSTANTIATE_TEST_SUITE_P(
    Spots, FlexGridClickTest,
    ::testing::Values(
        ClickCase{
            "DataCellUnfocused", Spot::DataCell, false, {"GotFocus", "SelChange", "Click"}, 3},
        ClickCase{"DataCellFocused", Spot::DataCell, true, {"SelChange", "Click"}, 3},
        ClickCase{"CurrentRowFocused", Spot::CurrentRowCell, true, {"Click"}, 1},
        ClickCase{"HeaderUnfocused", Spot::Header, false, {"GotFocus", "Click"}, 1},
        ClickCase{"HeaderFocused", Spot::Header, true, {"Click"}, 1},
        ClickCase{"BelowLastRowUnfocused", Spot::BelowLastRow, false, {"GotFocus", "Click"}, 1},
        ClickCase{"BelowLastRowFocused", Spot::BelowLastRow, true, {"Click"}, 1},
        ClickCase{
            "RightOfLastColumnUnfocused", Spot::RightOfLastColumn, false, {"GotFocus", "Click"}, 1},
        ClickCase{"RightOfLastColumnFocused", Spot::RightOfLastColumn, true, {"Click"}, 1}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The row follows the drag, from row 1 to row 2, and the release in the blank area still counts as
// the click.
TEST_F(FlexGridTest, shouldRaiseClickOnlyWhenTheButtonThatPressedOnTheGridIsReleased) {
    fill(3);
    grid->setFocus();
    EventLog log(grid);

    // Pressed on a cell, dragged down and let go below the last row: one click, on the row
    // the drag reached.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellRect(1, 0).center());
    QTest::mouseMove(grid->viewport(), cellRect(2, 0).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                        QPoint(cellRect(3, 0).center().x(), cellRect(3, 0).bottom() + 10));
    EXPECT_EQ(log.events, (QStringList{"SelChange", "Click"}));
    EXPECT_EQ(grid->row(), 2);

    // A release with no press before it and right-button clicks on cells or the header must raise
    // no Click.
    log.events.clear();
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellRect(3, 0).center());
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellRect(1, 0).center());
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::RightButton);
    EXPECT_FALSE(log.events.contains(QStringLiteral("Click")))
        << "no release without its press, no other button";
}

TEST_F(FlexGridTest, shouldRaiseOneClickForADoubleClick) {
    fill(3);
    grid->setFocus();
    EventLog log(grid);
    // Through the window, as the system delivers it: press, release, double click, release.
    QWindow* handle = window.windowHandle();
    const QPoint cell = grid->viewport()->mapTo(&window, cellRect(2, 1).center());
    const QPoint blank = grid->viewport()->mapTo(
        &window, QPoint(cellRect(3, 1).center().x(), cellRect(3, 1).bottom() + 10));

    QTest::mouseDClick(handle, Qt::LeftButton, {}, cell);
    EXPECT_EQ(log.events, (QStringList{"SelChange", "Click"}));

    log.events.clear();
    // The extra delay keeps this pair of presses from pairing with the earlier double click. A
    // blank-area double click raises one Click and keeps row 2.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, blank, QTest::mouseDoubleClickInterval + 100);
    EXPECT_EQ(log.events, QStringList{"Click"});
    EXPECT_EQ(grid->row(), 2);
}

// A scroll-bar click near the bottom pages the view down but is not a grid click, and the row
// stays 1.
TEST_F(FlexGridTest, shouldRaiseNoClickWhenItsScrollBarIsClicked) {
    fill(200);
    grid->setFocus();
    QApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EventLog log(grid);

    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 40));

    EXPECT_GT(bar->value(), 0) << "the click scrolled";
    EXPECT_EQ(log.events, QStringList());
    EXPECT_EQ(grid->row(), 1);
}

// row and rowUpTo count grid rows, header included; selChanges is how many SelChange events the
// keys must raise.
struct KeyCase {
    const char* name;
    std::vector<QKeyCombination> keys;
    QString typed; // text typed as letters or digits
    int row;       // the current row afterwards, from row 5
    int selChanges;
    int rowUpTo = 0; // when set, the row afterwards is anywhere from row to rowUpTo
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class FlexGridKeyTest : public FlexGridTest, public ::testing::WithParamInterface<KeyCase> {};

// Forty data rows follow the header, and their first cells cycle through letters, digits and words
// that a type-ahead search would match. Typed text must still leave the row alone.
TEST_P(FlexGridKeyTest, shouldMoveTheRowByNavigationKeysAloneAndReportEachChangeOnce) {
    const KeyCase& c = GetParam();
    // First cells that type-ahead would find: a letter, digits, a word.
    grid->addItem(Header);
    const QStringList firsts = {"12", "alfa", "beta", "3", "PC9", "gamma", "1", "delta"};
    for (int i = 0; i < 40; ++i)
        grid->addItem(firsts[i % firsts.size()] + QStringLiteral("\tx\ty\t"));
    grid->setFixedRows(1);
    grid->setFocus();
    // Set before the log exists, so moving to the starting row is not counted.
    grid->setRow(5);
    EventLog log(grid);

    for (QKeyCombination key : c.keys)
        QTest::keyClick(grid, key.key(), key.keyboardModifiers());
    if (!c.typed.isEmpty())
        QTest::keyClicks(grid, c.typed);

    const int row = grid->row();
    if (c.rowUpTo > 0) {
        EXPECT_GE(row, c.row);
        EXPECT_LE(row, c.rowUpTo);
    } else {
        EXPECT_EQ(row, c.row);
    }
    EXPECT_EQ(log.events, QStringList(c.selChanges, QStringLiteral("SelChange")));
    EXPECT_EQ(selectedRows(), QList<int>{row});
    EXPECT_TRUE(grid->hasFocus());
}

// PageDown's landing row depends on how many rows fit in the window, so it may fall anywhere from
// 7 to 39. PageUp stops at 1 because the fixed row 0 cannot be current, and Ctrl+End reaches 40,
// the last of the forty data rows.
INSTANTIATE_TEST_SUITE_P(
    Keys, FlexGridKeyTest,
    ::testing::Values(KeyCase{"Letters", {}, "abgdP", 5, 0}, KeyCase{"Digits", {}, "3121", 5, 0},
                      KeyCase{"UpperCase", {}, "ALFA", 5, 0}, KeyCase{"Blank", {}, " ", 5, 0},
                      KeyCase{"Down", {Qt::Key_Down}, "", 6, 1},
                      KeyCase{"Up", {Qt::Key_Up, Qt::Key_Up}, "", 3, 2},
                      KeyCase{"PageDown", {Qt::Key_PageDown}, "", 7, 1, 39}, // a page, not one row
                      KeyCase{"PageUp", {Qt::Key_PageUp}, "", 1, 1},
                      KeyCase{"HomeEndKeepTheRow", {Qt::Key_End, Qt::Key_Home}, "", 5, 0},
                      KeyCase{"CtrlEnd", {Qt::ControlModifier | Qt::Key_End}, "", 40, 1},
                      KeyCase{"CtrlHome", {Qt::ControlModifier | Qt::Key_Home}, "", 1, 1},
                      KeyCase{"ArrowThenLetters", {Qt::Key_Down}, "delta", 6, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(FlexGridTest, shouldRaiseGotFocusWhenTheFocusMovesToTheGrid) {
    fill(3);
    EventLog log(grid);

    // Tab moves focus from the text box to the grid, and Tab in the grid moves it back. Both a
    // keyboard move and setFocus raise GotFocus.
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(grid->hasFocus());
    EXPECT_EQ(log.events, QStringList{"GotFocus"});

    QTest::keyClick(grid, Qt::Key_Tab); // Tab leaves the grid, it does not walk its cells
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(grid->row(), 1);

    grid->setFocus();
    EXPECT_EQ(log.events, (QStringList{"GotFocus", "GotFocus"}));
}

// Focus that comes back only because the window is activated again must not raise GotFocus.
TEST_F(FlexGridTest, shouldNotReportFocusThatComesBackWithTheWindow) {
    fill(3);
    grid->setFocus();
    EventLog log(grid);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(log.events, QStringList());
}

// Refilling, setRow, clear and setRows are changes made by code, so none of them may raise a
// signal.
TEST_F(FlexGridTest, shouldRaiseNoEventForItsOwnChanges) {
    fill(5);
    grid->setFocus();
    click(4, 1);
    EventLog log(grid);

    fill(5);
    grid->setRow(3);
    grid->clear();
    grid->setRows(8);
    fill(0);
    grid->setRows(0);
    QApplication::processEvents();

    EXPECT_EQ(log.events, QStringList());
}

TEST_F(FlexGridTest, shouldSelectTheRowThatSetRowNames) {
    fill(5);

    grid->setRow(4);

    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->text(), QStringLiteral("4"));
    EXPECT_EQ(selectedRows(), QList<int>{4});
    // Rows run from 0 to 5, so row 6 is out of range.
    EXPECT_THROW(grid->setRow(6), Failure);
}

// The header plus 1000 data rows gives 1001 grid rows. With one fixed row the model holds 1000,
// and model row 999 is grid row 1000.
TEST_F(FlexGridTest, shouldShowEveryAddedRowAfterOnePassOfTheEventLoop) {
    fill(3);
    for (int i = 4; i <= 1000; ++i)
        grid->addItem(dataRow(i));
    QApplication::processEvents();

    ASSERT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->model()->index(999, 1).data().toString(), QStringLiteral("PC1000"));
    EXPECT_EQ(grid->textMatrix(1000, 2), QStringLiteral("Açıklama 1000"));
}

TEST_F(FlexGridTest, shouldKeepEveryRowWholeWhateverItsLength) {
    // Most pieces are 0 to 39 characters long, but every i with i % 50 == 7 gets 20000 + i of
    // them, for example 20007 at i=7. The fourth piece, gizli, is dropped by the three columns.
    const auto piece = [](int i) { return QString(i % 50 == 7 ? 20000 + i : i % 40, u'ş'); };
    grid->setRows(0);
    for (int i = 0; i < 2000; ++i)
        grid->addItem(QString::number(i) + u'\t' + piece(i) + QStringLiteral("\tson\tgizli"));
    // There is no fixed row here, so grid rows equal indexes, and the next addItem lands at row
    // 1500.
    grid->setRows(1500); // the rows that stay keep their texts, the next ones follow them
    grid->addItem(QStringLiteral("yeni\t") + piece(7));

    ASSERT_EQ(grid->rows(), 1501);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(grid->textMatrix(i, 0), QString::number(i));
        ASSERT_EQ(grid->textMatrix(i, 1), piece(i)) << "row " << i;
        ASSERT_EQ(grid->textMatrix(i, 2), QStringLiteral("son"));
    }
    EXPECT_EQ(grid->textMatrix(1500, 0), QStringLiteral("yeni"));
    EXPECT_EQ(grid->textMatrix(1500, 1), piece(7));
}

TEST_F(FlexGridTest, shouldEmptyEveryCellButKeepTheRowsOnClear) {
    fill(2);

    // Cells are emptied, including the header label, but the row count and the fixed row stay.
    grid->clear();

    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->fixedRows(), 1);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(grid->textMatrix(row, col), QString());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QString());
}

TEST_F(FlexGridTest, shouldPadAndCutRowsToTheNumberSet) {
    fill(2);

    // Growing to 5 adds empty rows after PC2; cutting to 2 keeps the header and row 1, and the
    // next added row lands at 2.
    grid->setRows(5);
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("PC2"));
    EXPECT_EQ(grid->textMatrix(4, 1), QString());

    grid->setRows(2);
    grid->addItem(QStringLiteral("9\tPC9"));
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("PC1"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("PC9"));
}

// After fill(2) the grid has rows 0 to 2 and columns 0 to 2, so row 3, column 3 and a negative
// column are out of range. Two fixed rows out of three are also refused, as is a fixed row when
// there are no rows.
TEST_F(FlexGridTest, shouldRefuseRowsAndColumnsOutOfRange) {
    fill(2);
    try {
        grid->textMatrix(3, 0);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::InvalidArgument);
    }
    EXPECT_THROW(grid->textMatrix(0, 3), Failure);
    EXPECT_THROW(grid->setFixedRows(2), Failure);
    EXPECT_THROW(grid->setColWidth(-1, 100), Failure);
    grid->setRows(0);
    EXPECT_THROW(grid->setFixedRows(1), Failure);
}

TEST_F(FlexGridTest, shouldTakeColumnWidthsInTwips) {
    grid->setColWidth(2, 4400);

    // colWidth gives back the twips as they were set, while the view's columnWidth holds the pixel
    // value.
    EXPECT_EQ(grid->colWidth(2), 4400);
    EXPECT_EQ(grid->columnWidth(2), twipsToPixelsX(4400));
}

TEST_F(FlexGridTest, shouldPaintCellsWhiteAndTheAreaBeyondInButtonFace) {
    fill(2);
    const QImage image = grid->viewport()->grab().toImage();
    // Row 2 is used because the selected row 1 is painted in its own colour.
    const QRect cell = cellRect(2, 1); // not the selected row
    const QColor face = systemColor(SystemColor::ButtonFace);
    // If the face colour were white the blank-area checks could not tell cells from background.
    ASSERT_NE(face, QColor(Qt::white));

    // Sampling 3 pixels in from the right edge stays clear of the grid line on the border.
    EXPECT_EQ(image.pixelColor(cell.right() - 3, cell.center().y()), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(cell.center().x(), cellRect(2, 1).bottom() + 10), face);
    EXPECT_EQ(image.pixelColor(cellRect(1, 2).right() + 10, cell.center().y()), face);
}

TEST_F(FlexGridTest, shouldUseTheSansSerifFontAtEightAndAQuarterPoints) {
    EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 8.25);
    EXPECT_EQ(grid->font().family(), sansSerifFont(8.25).family());
    // The rows are shown without a vertical header.
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
}

// The horizontal extent of the dark pixels of a data cell, as the grid paints it.
std::pair<int, int> inkOf(FlexGrid* grid, int row, int col) {
    // Only interior pixels are scanned, one pixel in from each border, so grid lines are not taken
    // for text. Any pixel with a grey value below 128 counts as ink, and the result gives the
    // leftmost and rightmost ink columns as offsets from the cell's left edge.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect cell = grid->visualRect(grid->model()->index(row - grid->fixedRows(), col));
    int left = cell.right(), right = cell.left() - 1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x - cell.left());
                right = std::max(right, x - cell.left());
            }
    return {left, right};
}

TEST_F(FlexGridTest, shouldShowFiveDigitIdsWholeInAFiveHundredTwipColumn) {
    grid->addItem(Header);
    // Row 1 is painted as selected, so only rows 2 and 3 are measured.
    grid->addItem(QStringLiteral("1\tPC\t")); // the current row, painted selected
    grid->addItem(QStringLiteral("99999\tPC\t"));
    grid->addItem(QStringLiteral("88888\tPC\t"));
    grid->setFixedRows(1);
    for (int row : {2, 3}) {
        // A 3000-twip column surely shows the id whole. The same ink extent at 500 twips then
        // proves that five digits are neither clipped nor elided, and the last check keeps at
        // least a pixel clear before the column's edge.
        grid->setColWidth(0, 3000);
        QApplication::processEvents();
        const auto whole = inkOf(grid, row, 0);
        grid->setColWidth(0, 500);
        QApplication::processEvents();
        EXPECT_EQ(inkOf(grid, row, 0), whole) << "row " << row;
        EXPECT_LT(whole.second, grid->columnWidth(0) - 1) << "row " << row;
    }
}

} // namespace
