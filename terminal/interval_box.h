#pragma once

#include <QClipboard>
#include <QLineEdit>

// The interval box: whatever the user types, pastes (keys, menu, middle click), drops,
// commits through an input method or puts in through assistive technology goes in only
// as far as it keeps the text at IntervalTyping::TypedLength characters; an insertion of
// which nothing fits changes nothing. Deleting, undo and
// redo work as in any QLineEdit, and the program's own setText is not held to the limit.
// The parent owns the box. Nothing here fails.
class IntervalBox : public QLineEdit {
  public:
    explicit IntervalBox(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Characters that stay when typing or a paste replaces the selection.
    qsizetype restBesideSelection() const;
    void pasteFitting(QClipboard::Mode mode);
    void closeUndoStep();
};
