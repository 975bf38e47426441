/*
 * Records each message and input box in order and answers each kind from its own queue.
 */
#include "tests/support/scripted_dialogs.h"

QList<ScriptedDialogs::Box> ScriptedDialogs::messages() const {
    QList<Box> result;
    for (const Box& box : boxes)
        if (box.kind == Box::Message)
            result.append(box);
    return result;
}

QList<ScriptedDialogs::Box> ScriptedDialogs::inputs() const {
    QList<Box> result;
    for (const Box& box : boxes)
        if (box.kind == Box::Input)
            result.append(box);
    return result;
}

int ScriptedDialogs::messageBox(const QString& text, int style, const QString& title) {
    // Recorded before whileOpen runs, so the callback finds this box as boxes.last().
    boxes.append({Box::Message, text, title, style, {}, false});
    if (whileOpen)
        whileOpen(boxes.last());
    if (!m_messages.isEmpty())
        return m_messages.dequeue();
    return (style & MB_YESNO) ? IDNO : IDOK;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText, bool masked) {
    boxes.append({Box::Input, prompt, title, 0, defaultText, masked});
    if (m_inputs.isEmpty())
        return defaultText;
    const std::optional<QString> answer = m_inputs.dequeue();
    // A dequeued nullopt gives a null QString; the AcceptDefault sentinel gives the default text.
    if (!answer)
        return QString();
    return *answer == AcceptDefault ? defaultText : *answer;
}
