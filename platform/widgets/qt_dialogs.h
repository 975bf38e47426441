#pragma once

#include "platform/dialogs.h"

class QWidget;

// The real modal boxes: QMessageBox and QInputDialog, placed where Qt places a box of
// the given parent (the parent is not owned; none gives an application-modal box).
// Texts are shown as plain text. Neither call fails.
class QtDialogs : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool masked) override;

  private:
    QWidget* m_parent;
};
