#pragma once

#include "platform/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>
#include <optional>

// Stands in for the real boxes: records every box and answers from queues.
class ScriptedDialogs : public Dialogs {
  public:
    struct Box {
        enum Kind { Message, Input } kind;
        QString text; // the message, or the input box's prompt
        QString title;
        int style = 0;       // message boxes
        QString defaultText; // input boxes
        bool masked = false; // input boxes
    };

    // Input boxes: nullopt answers Cancel; AcceptDefault answers OK on the default.
    static inline const QString AcceptDefault = QStringLiteral("\x01<default>");
    void answerInput(std::optional<QString> answer) { m_inputs.enqueue(std::move(answer)); }
    void answerMessage(int button) { m_messages.enqueue(button); }

    QList<Box> boxes;
    // Runs while a message box is open (it is already in boxes), where a real modal box's
    // own event loop would deliver the events that come meanwhile, a timer's for one.
    std::function<void(const Box&)> whileOpen;
    QList<Box> messages() const;
    QList<Box> inputs() const;

    // With no scripted answer left: a message box answers IDOK (IDNO for Yes/No),
    // an input box answers OK on its default.
    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool masked) override;

  private:
    QQueue<std::optional<QString>> m_inputs;
    QQueue<int> m_messages;
};
