#pragma once

#include <QPlainTextEdit>

// The log view: its text is read and replaced whole. The text is kept exactly as
// given; the view shows each LF as a line break and leaves out every CR, so a line that
// ends in CR CR LF still shows as one line. Read-only for the user. No call fails.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit RichTextBox(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // Same result as setText(text() + more), at the cost of the new part alone.
    void appendText(const QString& more);

  private:
    QString m_text;
};
