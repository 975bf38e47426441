#pragma once

#include <QString>

// Styles of the modal message box; they combine with |.
enum MessageBoxStyle : int {
    MB_OK = 0x0000,
    MB_YESNO = 0x0004,
    MB_ICONERROR = 0x0010,
    MB_ICONWARNING = 0x0030,
    MB_ICONINFORMATION = 0x0040,
    MB_DEFBUTTON2 = 0x0100,
};

// Buttons a message box returns.
enum MessageBoxAnswer : int {
    IDOK = 1,
    IDYES = 6,
    IDNO = 7,
};

// Every modal box of the programs goes through this interface, so that tests can
// replace the real boxes with a scripted stand-in.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Shows a modal message box and returns the button pressed (IDOK, IDYES or IDNO).
    virtual int messageBox(const QString& text, int style, const QString& title) = 0;

    // Shows a modal input box with OK and Cancel. Returns the edit field's text on OK,
    // the empty text on Cancel or close. A masked box never shows its text or default.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText, bool masked) = 0;
};
