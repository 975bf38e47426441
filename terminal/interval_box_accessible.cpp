/*
 * Gives assistive technology a text and editable-text view of each interval box. The factory,
 * installed once by install, answers only for IntervalBox widgets and leaves every other object to
 * Qt. The interface reads text, cursor and selection straight from the box. Each edit a tool makes
 * (setting the value, inserting, deleting) goes through replaceText, which clamps the offsets and
 * cuts the new text with IntervalTyping::fitting, so the box keeps the same limit as typing.
 */
#include "terminal/interval_box_accessible.h"

#include "terminal/core/interval_typing.h"
#include "terminal/interval_box.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

// Returning null lets Qt's own factories build the interface for any object that is not an
// interval box.
QAccessibleInterface* intervalBoxFactory(const QString&, QObject* object) {
    if (auto* box = dynamic_cast<IntervalBox*>(object))
        return new IntervalBoxAccessible(box);
    return nullptr;
}

} // namespace

IntervalBoxAccessible::IntervalBoxAccessible(IntervalBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

void IntervalBoxAccessible::install() {
    // Factories installed later are asked first, so this one comes before Qt's own.
    static const bool installed = (QAccessible::installFactory(&intervalBoxFactory), true);
    // The static's initializer runs once, so each box's constructor can call install and the
    // factory is still installed only the first time.
    Q_UNUSED(installed);
}

IntervalBox* IntervalBoxAccessible::box() const {
    // The static_cast holds because the factory makes this interface only for IntervalBox widgets.
    return static_cast<IntervalBox*>(widget());
}

void* IntervalBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text and editable-text requests are answered by this object itself; any other kind goes
    // to QAccessibleWidget.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State IntervalBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Read-only and editable are taken from the box at each call, so a box made read-only reports
    // itself that way to tools.
    state.readOnly = box()->isReadOnly();
    state.editable = !box()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString IntervalBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return box()->text();
    return QAccessibleWidget::text(kind);
}

void IntervalBoxAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // The whole value is replaced through replaceText, so the replaced range is the entire text
    // and the room left is 0 characters; the new value is cut just as a paste into an emptied box
    // would be.
    replaceText(0, characterCount(), text);
}

void IntervalBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit holds one selection, so any index but 0, or no selected text, reports the empty
    // range 0..0.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = box()->selectionEnd();
}

int IntervalBoxAccessible::selectionCount() const {
    return box()->hasSelectedText() ? 1 : 0;
}

void IntervalBoxAccessible::addSelection(int startOffset, int endOffset) {
    // With only one selection possible, adding one replaces the current selection.
    setSelection(0, startOffset, endOffset);
}

void IntervalBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        box()->deselect();
}

void IntervalBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int IntervalBoxAccessible::cursorPosition() const {
    return box()->cursorPosition();
}

void IntervalBoxAccessible::setCursorPosition(int position) {
    box()->setCursorPosition(position);
}

QString IntervalBoxAccessible::text(int startOffset, int endOffset) const {
    const QString all = box()->text();
    // Offsets are clamped into the text with the end never before the start; for text "15", 1..9
    // gives "5" and 5..9 gives an empty string.
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int IntervalBoxAccessible::characterCount() const {
    return int(box()->text().size());
}

QRect IntervalBoxAccessible::characterRect(int offset) const {
    const QString all = box()->text();
    // Offsets outside the text, including the position just past its end, have no rectangle.
    if (offset < 0 || offset >= all.size())
        return {};
    // Measured from the cursor, which stands in the middle of its rectangle, so that the
    // box's alignment and scrolling count as they are.
    const QFontMetrics metrics(box()->font());
    const QRect cursor = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // For example, with the cursor's centre at x 40 after "12" whose advance is 14, offset 0 gives
    // x = 40 - 14 + 0 = 26 in box coordinates.
    const int x = cursor.center().x() -
                  metrics.horizontalAdvance(all.left(box()->cursorPosition())) +
                  metrics.horizontalAdvance(all.left(offset));
    const QRect area(x, cursor.top(), metrics.horizontalAdvance(all.mid(offset, 1)),
                     cursor.height());
    // Mapped to global coordinates, the counterpart of offsetAtPoint, which maps a global point
    // back into the box.
    return QRect(box()->mapToGlobal(area.topLeft()), area.size());
}

int IntervalBoxAccessible::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void IntervalBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // Moving the cursor to the end first and then to the start makes the box scroll both into view
    // as far as it can; the cursor is left at startIndex.
    box()->setCursorPosition(endIndex);
    box()->setCursorPosition(startIndex);
}

QString IntervalBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run without attributes of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return {};
}

void IntervalBoxAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting passes an empty text, which replaceText always lets through, so deleting is never
    // limited.
    replaceText(startOffset, endOffset, QString());
}

void IntervalBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void IntervalBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QString all = box()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    // The room is what stays once the replaced range is gone; for "123" with 1..2 replaced, 2
    // characters stay and fitting is asked for what fits beside them.
    const QString fitting = IntervalTyping::fitting(text, all.size() - (endOffset - startOffset));
    // As with a paste, an insertion of which nothing fits changes nothing.
    if (fitting.isEmpty() && !text.isEmpty())
        return;
    // setText bypasses the box's key and paste handling, which is why the cut is made here; the
    // cursor then goes after the fitted text, so start 1 with "4" fitted puts it at 2.
    box()->setText(all.replace(startOffset, endOffset - startOffset, fitting));
    box()->setCursorPosition(startOffset + int(fitting.size()));
}
