#pragma once

#include <QSet>
#include <QString>

// What the user may do to the interval box's text. Typing never makes it longer than
// three characters; a longer text that the program put in shows whole and may only
// lose characters. Undo and redo bring back only texts the box held since the program
// last put text in, so they are allowed too. Never fails.
class IntervalTyping {
  public:
    static constexpr qsizetype TypedLength = 3;

    // The program put text in: typing starts over from it.
    void programPut(const QString& text);
    // Whether an edit of the user (typing, paste, deletion, undo) that gives after may stand.
    bool allows(const QString& after) const;
    // An edit stood: after is the box's text now.
    void edited(const QString& after);

  private:
    QString m_text;
    QSet<QString> m_held;
};
