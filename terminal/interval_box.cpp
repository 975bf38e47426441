#include "terminal/interval_box.h"

#include "terminal/core/interval_typing.h"
#include "terminal/interval_box_accessible.h"

#include <QAction>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

IntervalBox::IntervalBox(QWidget* parent) : QLineEdit(parent) {
    IntervalBoxAccessible::install();
}

qsizetype IntervalBox::restBesideSelection() const {
    return text().size() - selectedText().size();
}

void IntervalBox::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert is bound to paste on X11 alone, where it pastes the selection.
        const bool fromSelection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteFitting(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString fitting = IntervalTyping::fitting(event->text(), restBesideSelection());
    if (fitting.size() == event->text().size()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The same key with less text: QLineEdit still decides what the key does.
    QKeyEvent fitted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), fitting,
                     event->isAutoRepeat(), event->count(), event->device());
    QLineEdit::keyPressEvent(&fitted);
    event->setAccepted(fitted.isAccepted());
}

void IntervalBox::inputMethodEvent(QInputMethodEvent* event) {
    const qsizetype rest =
        std::max<qsizetype>(0, restBesideSelection() - event->replacementLength());
    const QString fitting = IntervalTyping::fitting(event->commitString(), rest);
    if (fitting.size() == event->commitString().size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(fitting, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&fitted);
    event->setAccepted(fitted.isAccepted());
}

void IntervalBox::dropEvent(QDropEvent* event) {
    // A drop goes in at the drop point and replaces no selection: the whole text stays.
    const QString dropped = event->mimeData()->text();
    const QString fitting = IntervalTyping::fitting(dropped, text().size());
    if (fitting.size() == dropped.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (fitting.isEmpty()) {
        event->ignore();
        return;
    }
    QMimeData fittingData;
    fittingData.setText(fitting);
    QDropEvent fitted(event->position(), event->possibleActions(), &fittingData, event->buttons(),
                      event->modifiers());
    fitted.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&fitted);
    event->setDropAction(fitted.dropAction());
    event->setAccepted(fitted.isAccepted());
}

void IntervalBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes to QLineEdit::paste, which would take the clipboard whole.
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { pasteFitting(QClipboard::Clipboard); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void IntervalBox::mouseReleaseEvent(QMouseEvent* event) {
    // Where the system has a selection (X11), a middle click pastes it at the point that
    // the press moved the cursor to, as QLineEdit does, but only as much as fits.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFitting(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void IntervalBox::pasteFitting(QClipboard::Mode mode) {
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const QString fitting = IntervalTyping::fitting(clip, restBesideSelection());
    // Like QLineEdit's own paste, an empty clipboard still clears the selection.
    if (clip.isEmpty() ? !hasSelectedText() : fitting.isEmpty())
        return;
    closeUndoStep();
    insert(fitting);
    closeUndoStep();
}

// QLineEdit closes an undo step only when its cursor moves, and a paste is a step of
// its own. The selection comes back as it was.
void IntervalBox::closeUndoStep() {
    if (text().isEmpty())
        return;
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int selected = int(selectedText().size());
    setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    setCursorPosition(cursor);
    if (selected > 0) {
        if (cursor == start)
            setSelection(start + selected, -selected);
        else
            setSelection(start, selected);
    }
}
