#include "platform/widgets/flex_grid.h"

#include "platform/block_store.h"
#include "platform/failure.h"
#include "platform/widgets/metrics.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

[[noreturn]] void fail(const char* what) {
    throw Failure(Failure::InvalidArgument, QString::fromUtf8(what));
}

} // namespace

// Paints a cell's text from the cell's very edge, where the glyphs' own side bearings
// keep it off the grid lines: the usual item-view margin clips five digits in a
// 500-twip column.
class TightCellDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view); // background, selection

        const QPalette::ColorGroup group =
            !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                  : QPalette::Inactive;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, (cell.state & QStyle::State_Selected)
                                                      ? QPalette::HighlightedText
                                                      : QPalette::Text));
        painter->setClipRect(cell.rect);
        painter->drawText(cell.rect, int(cell.displayAlignment) | Qt::TextSingleLine, text);
        painter->restore();
    }
};

// The grid's rows: each row keeps the shown part of its tab text (its first cols()
// pieces) in a text store, which a long fill fills without moving what it holds. The
// view learns of appended rows only at flush(), in one insertion.
class FlexGridModel final : public QAbstractTableModel {
  public:
    FlexGridModel(int columns, QObject* parent) : QAbstractTableModel(parent), m_cols(columns) {}

    int cols() const { return m_cols; }
    int rows() const { return static_cast<int>(m_rows.size()); }
    int fixedRows() const { return m_fixed; }

    QString cell(int row, int col) const {
        QStringView rest = rowText(row);
        for (int c = 0; c < col; ++c) {
            const qsizetype tab = rest.indexOf(u'\t');
            if (tab < 0)
                return QString();
            rest = rest.mid(tab + 1);
        }
        const qsizetype tab = rest.indexOf(u'\t');
        return (tab < 0 ? rest : rest.left(tab)).toString();
    }

    void append(QStringView text) {
        // Up to the tab that ends the last column's piece; with no more pieces than
        // columns, all of it. A plain loop: the rows are short.
        qsizetype shown = text.size();
        int tabs = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\t' && ++tabs == m_cols) {
                shown = i;
                break;
            }
        }
        m_rows.push_back({m_texts.append(text.left(shown)), shown});
    }

    void flush() {
        const int total = rows();
        if (m_announced == total)
            return;
        beginInsertRows(QModelIndex(), m_announced - m_fixed, total - m_fixed - 1);
        m_announced = total;
        endInsertRows();
    }

    void setRows(int rows) {
        beginResetModel();
        // The texts of rows cut off here stay in the store until the grid is emptied,
        // as every fill does first.
        if (rows == 0)
            m_texts.clear();
        if (rows < this->rows())
            m_rows.truncate(rows);
        while (this->rows() < rows)
            m_rows.push_back({});
        m_announced = rows;
        m_fixed = std::min(m_fixed, rows);
        endResetModel();
    }

    void setFixedRows(int fixed) {
        beginResetModel();
        m_announced = rows();
        m_fixed = fixed;
        endResetModel();
    }

    void clearTexts() {
        const int kept = rows();
        m_texts.clear();
        m_rows.truncate(0);
        while (rows() < kept)
            m_rows.push_back({});
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, m_cols - 1));
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_announced - m_fixed;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_cols;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cell(index.row() + m_fixed, index.column());
        if (role == Qt::BackgroundRole)
            return QBrush(Qt::white);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_fixed > 0 &&
            section >= 0 && section < m_cols)
            return cell(0, section);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

  private:
    struct Row {
        TextStore::Place place = 0;
        qsizetype size = 0;
    };

    QStringView rowText(int row) const {
        const Row& shown = m_rows[row];
        return m_texts.text(shown.place, shown.size);
    }

    int m_cols;
    int m_fixed = 0;
    int m_announced = 0; // rows the view knows of, the fixed row among them
    TextStore m_texts;
    BlockList<Row> m_rows;
};

FlexGrid::FlexGrid(int columns, QWidget* parent)
    : QTableView(parent), m_model(nullptr), m_colTwips(std::max(columns, 0), -1) {
    if (columns < 1)
        fail("Geçersiz sütun sayısı");
    m_model = new FlexGridModel(columns, this);
    setModel(m_model);
    setItemDelegate(new TightCellDelegate(this));

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false); // Tab leaves the grid, as in the form's keyboard order
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setFont(sansSerifFont(8.25));

    // Cells paint themselves white; the viewport shows through beyond the last row
    // and column.
    viewport()->setBackgroundRole(QPalette::Button);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    showHeader();

    // The header and the blank area hold no index, so clicked() would miss them.
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::cols() const {
    return m_model->cols();
}
int FlexGrid::rows() const {
    return m_model->rows();
}
int FlexGrid::fixedRows() const {
    return m_model->fixedRows();
}

void FlexGrid::setRows(int rows) {
    if (rows < 0)
        fail("Geçersiz satır sayısı");
    const int kept = row();
    m_model->setRows(rows);
    showHeader();
    placeCurrent(kept);
}

void FlexGrid::setFixedRows(int fixedRows) {
    if (fixedRows < 0 || fixedRows > 1 || fixedRows > rows())
        fail("Geçersiz sabit satır sayısı");
    if (fixedRows == m_model->fixedRows())
        return;
    const int kept = row();
    m_model->setFixedRows(fixedRows);
    showHeader();
    placeCurrent(kept);
}

void FlexGrid::addItem(const QString& tabSeparated) {
    m_model->append(tabSeparated);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_flushQueued = false;
                sync();
            },
            Qt::QueuedConnection);
    }
}

void FlexGrid::clear() {
    m_model->clearTexts();
}

QString FlexGrid::textMatrix(int row, int col) const {
    if (row < 0 || row >= rows())
        fail("Geçersiz satır numarası");
    if (col < 0 || col >= cols())
        fail("Geçersiz sütun numarası");
    return m_model->cell(row, col);
}

int FlexGrid::row() const {
    sync();
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + fixedRows() : -1;
}

int FlexGrid::col() const {
    return row() < 0 ? -1 : 0;
}

QString FlexGrid::text() const {
    const int current = row();
    return current < 0 ? QString() : m_model->cell(current, 0);
}

void FlexGrid::setRow(int row) {
    if (row < fixedRows() || row >= rows())
        fail("Geçersiz satır numarası");
    sync();
    placeCurrent(row);
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols() || twips < 0)
        fail("Geçersiz sütun numarası");
    m_colTwips[col] = twips;
    setColumnWidth(col, twipsToPixelsX(twips));
}

int FlexGrid::colWidth(int col) const {
    if (col < 0 || col >= cols())
        fail("Geçersiz sütun numarası");
    return m_colTwips[col] >= 0 ? m_colTwips[col] : pixelsToTwipsX(columnWidth(col));
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int left = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(left);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    sync();
    QTableView::focusInEvent(event);
    // Focus that comes back with the window (after a box, from another program) is
    // no move of the user's to the grid; reporting it would rerun a handling that may
    // have shown that very box.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit GotFocus();
}

template <typename Input> void FlexGrid::reportRowChange(Input&& input) {
    const int before = row();
    input();
    if (row() != before)
        emit SelChange();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    reportRowChange([&] { QTableView::keyPressEvent(event); });
}

// The classic grid moves no row on typed text; Qt's type-ahead would, and so refill
// whatever follows the row.
void FlexGrid::keyboardSearch(const QString&) {}

// Click follows the release, as in the classic grid: by then the press has settled the
// row, so the handling sees the row the click chose, after its SelChange.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((watched == viewport() || watched == horizontalHeader()->viewport()) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress)
            m_leftPressed = true;
        else if (std::exchange(m_leftPressed, false))
            emit Click();
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    reportRowChange([&] { QTableView::mousePressEvent(event); });
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    reportRowChange([&] { QTableView::mouseMoveEvent(event); });
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    return target.isValid() ? target.siblingAtColumn(0) : target;
}

QItemSelectionModel::SelectionFlags FlexGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // The selected row is always the current row: no toggling, no empty selection.
    if (!index.isValid() || (event && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid() && current.column() != 0) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                          QItemSelectionModel::NoUpdate);
        viewport()->update();
        return;
    }
    QTableView::currentChanged(current, previous);
}

// Announces pending rows to the view and keeps a current row while one can be selected.
void FlexGrid::sync() const {
    m_model->flush();
    if (!currentIndex().isValid())
        placeCurrent(fixedRows());
}

void FlexGrid::placeCurrent(int row) const {
    const int first = fixedRows();
    const int last = rows() - 1;
    if (first > last)
        return;
    row = std::clamp(row, first, last);
    selectionModel()->setCurrentIndex(m_model->index(row - first, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

void FlexGrid::showHeader() {
    horizontalHeader()->setVisible(fixedRows() > 0);
}
