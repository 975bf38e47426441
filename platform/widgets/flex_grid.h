#pragma once

#include <QTableView>

class FlexGridModel;

// A grid with the classic flex grid's semantics, on Qt's model/view:
//  - setRows(0) leaves no row and no fixed row;
//  - addItem() appends a row from tab-separated text, pieces beyond the last column dropped;
//  - fixed rows 0 or 1: a fixed row 0 stays in place as the header and cannot be
//    selected; an ordinary row 0 can be selected like any other;
//  - whole-row selection; the current cell is always the first cell of the selected row.
// Rows are numbered as the classic grid numbers them: the fixed row, if any, is row 0.
// Click, SelChange and GotFocus come from the user alone; the grid's own changes
// (setRows, addItem, setFixedRows, clear) raise none of them.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(int columns, QWidget* parent = nullptr);
    ~FlexGrid() override;

    int cols() const;
    int rows() const;
    void setRows(int rows); // 0 empties the grid; n keeps or pads up to n empty rows
    int fixedRows() const;
    void setFixedRows(int fixedRows); // 0 or 1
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
    int colWidth(int col) const; // twips

signals:
    void Click();
    void SelChange();
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FlexGridModel* m_model;
};
