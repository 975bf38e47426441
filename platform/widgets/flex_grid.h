#pragma once

#include <QTableView>

#include <vector>

class FlexGridModel;

// A grid with the classic flex grid's semantics, on Qt's model/view:
//  - setRows(0) leaves no row and no fixed row;
//  - addItem() appends a row from tab-separated text, pieces beyond the last column dropped;
//  - fixed rows 0 or 1: a fixed row 0 stays in place as the header and cannot be
//    selected; an ordinary row 0 can be selected like any other;
//  - whole-row selection; the current cell is always the first cell of the selected row,
//    and while the grid has a row that can be selected, one of them is current.
// Rows are numbered as the classic grid numbers them: the fixed row, if any, is row 0.
// Click, SelChange and GotFocus come from the user alone; the grid's own changes
// (setRows, addItem, setFixedRows, clear, setRow) raise none of them. Click comes once per
// left click anywhere on the cells, the header or the blank area, on the release; its
// scroll bars raise none. Typed text does not move the row.
// Added rows reach the view in one batch, at the next pass of the event loop or at the
// next call that needs the current row, so a long fill costs little per row.
// A row or column number out of range, or a bad count, throws Failure (5).
// The grid owns its model; do not replace it.
class FlexGrid : public QTableView {
    Q_OBJECT
  public:
    explicit FlexGrid(int columns, QWidget* parent = nullptr);
    ~FlexGrid() override;

    int cols() const;
    int rows() const;
    void setRows(int rows); // 0 empties the grid; n keeps the first n rows or pads with empty ones
    int fixedRows() const;
    void setFixedRows(int fixedRows); // 0 or 1, and no more than rows()
    void addItem(const QString& tabSeparated);
    void clear(); // empties the text of every cell; the rows stay

    QString textMatrix(int row, int col) const;

    // The current cell, -1 when the grid has none.
    int row() const;
    int col() const;
    QString text() const; // text of the current cell, empty when none
    // Makes row the current row, as a click on it would, but raises no event.
    void setRow(int row);

    void setColWidth(int col, int twips);
    int colWidth(int col) const; // twips, as set

    // Scrolls to the row alone: the current cell is always in column 0, and following it
    // would throw the view back to the left at every move of the row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Does nothing: typed text moves no row.
    void keyboardSearch(const QString& search) override;

  signals:
    void Click();
    void SelChange();
    void GotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void sync() const;
    void placeCurrent(int row) const;
    void showHeader();
    template <typename Input> void reportRowChange(Input&& input);

    FlexGridModel* m_model;
    std::vector<int> m_colTwips; // -1: the column has its default width
    bool m_flushQueued = false;
    bool m_leftPressed = false; // a left press on the grid waits for its release
};
