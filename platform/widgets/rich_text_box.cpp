/*
 * Keeps the given text whole in m_text and shows a copy with every CR removed. setText replaces
 * both; appendText extends both at the document's end without rebuilding the view.
 */
#include "platform/widgets/rich_text_box.h"

#include <QTextCursor>

namespace {

QString shown(QString text) {
    text.remove(QLatin1Char('\r'));
    return text;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
}

void RichTextBox::setText(const QString& text) {
    m_text = text;
    setPlainText(shown(text));
}

void RichTextBox::appendText(const QString& more) {
    // An empty piece leaves both the text and the view untouched.
    if (more.isEmpty())
        return;
    m_text += more;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(more));
}
