#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Dialogs;
class QAbstractButton;
class QAction;
class QMainWindow;

// What each program gives the shell.
struct ShellValues {
    QString ProgramBasligi; // window caption; title of the About and version boxes
    int widthTwips = 0;     // fixed outer size, frame, title bar and menu bar included
    int heightTwips = 0;
    QStringList folderLines; // listed by "Program Öncesi Hazırlıklar", as they stand
    QStringList fileLines;
};

inline const QString ConsoleProgramBasligi = QStringLiteral("Lumivar Otomasyon Prg. ( Sunucu )");
inline const QString TerminalProgramBasligi = QStringLiteral("Lumivar Otomasyon Prg. ( Terminal )");

// The two programs' values, with the folder lines taken from the install folder.
ShellValues consoleShellValues(const QString& installFolder);
ShellValues terminalShellValues(const QString& installFolder);

// The three boxes' texts: lines joined by CR LF, no line end after the last.
QString hakkindaText();
QString uyarlamaText(const ShellValues& values);
QString hazirliklarText(const ShellValues& values);

// The shell of a program's main window. Use:
//   auto* shell = new ApplicationShell(window, consoleShellValues(folder), dialogs);
//   shell->attachKapat(CmdKapat);
// The constructor sets the caption and the window-manager hints (no maximise button),
// adds the menus "Dosya" and "Bilgi" with their four items and shortcuts to the
// window's menu bar, and keeps the fixed outer size while the window is in the normal
// state. Closing the window, "Kapat" and Ctrl+K end the program at once with status 0;
// no further handler of the program runs. The four shortcuts win over a text box's own
// editing keys anywhere in the window.
// The shell is the window's child (the window owns it); dialogs is not owned and must
// outlive the window. Nothing here fails.
class ApplicationShell : public QObject {
    Q_OBJECT
  public:
    ApplicationShell(QMainWindow& window, ShellValues values, Dialogs& dialogs);

    // The program's "Kapat" button: its click ends the program.
    void attachKapat(QAbstractButton* CmdKapat);

    const ShellValues& values() const { return m_values; }

    void CmdKapat_Click();
    void MenuProgramOncesiHazirliklar_Click();
    void MenuHakkinda_Click();
    void MenuUyarlama_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void keepFixedSize();
    bool isMenuShortcut(const QEvent* event) const;

    QMainWindow& m_window;
    ShellValues m_values;
    Dialogs& m_dialogs;
    QList<QAction*> m_items;
};
