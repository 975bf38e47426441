#include "platform/widgets/qt_dialogs.h"

#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace {

constexpr int ButtonsMask = 0x000F;
constexpr int IconMask = 0x00F0;
constexpr int DefaultButtonMask = 0x0F00;

QMessageBox::Icon iconOf(int style) {
    switch (style & IconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtDialogs::messageBox(const QString& text, int style, const QString& title) {
    const bool yesNo = (style & ButtonsMask) == MB_YESNO;
    QMessageBox box(iconOf(style), title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText); // a database message may hold '<'
    if (yesNo) {
        const bool secondDefault = (style & DefaultButtonMask) == MB_DEFBUTTON2;
        box.setDefaultButton(secondDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    box.exec();
    if (!yesNo)
        return IDOK;
    return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                            bool masked) {
    QInputDialog box(m_parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box.setTextValue(defaultText);
    // The window manager cuts a title longer than the box: leave room for the whole title
    // in a bold face, beside an icon and three buttons. The box's layout sets its least
    // size from the controls, so the prompt's label carries the width.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleWidth = metrics.horizontalAdvance(title) + 6 * metrics.height();
    if (QLabel* label = box.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        label->setMinimumWidth(titleWidth - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}
