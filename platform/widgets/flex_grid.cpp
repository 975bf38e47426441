#include "platform/widgets/flex_grid.h"

FlexGrid::FlexGrid(int, QWidget* parent) : QTableView(parent), m_model(nullptr) {}
FlexGrid::~FlexGrid() = default;
int FlexGrid::cols() const { return 0; }
int FlexGrid::rows() const { return 0; }
void FlexGrid::setRows(int) {}
int FlexGrid::fixedRows() const { return 0; }
void FlexGrid::setFixedRows(int) {}
void FlexGrid::addItem(const QString&) {}
void FlexGrid::clear() {}
QString FlexGrid::textMatrix(int, int) const { return {}; }
int FlexGrid::row() const { return -1; }
int FlexGrid::col() const { return -1; }
QString FlexGrid::text() const { return {}; }
void FlexGrid::setRow(int) {}
void FlexGrid::setColWidth(int, int) {}
int FlexGrid::colWidth(int) const { return 0; }
void FlexGrid::focusInEvent(QFocusEvent* e) { QTableView::focusInEvent(e); }
void FlexGrid::mouseReleaseEvent(QMouseEvent* e) { QTableView::mouseReleaseEvent(e); }
