#include "platform/widgets/qt_dialogs.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpacerItem>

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

// The width a box needs for the window manager to show its whole title: the title in a
// bold face, beside an icon, three buttons and the padding around each, which some
// window managers' themes make wide.
int titleWidth(const QWidget& box, const QString& title) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    return metrics.horizontalAdvance(title) + 10 * metrics.height();
}

// A label lays its first line out from the font's ascent and shows nothing above its own
// top, but the hinted dots of "Ö", "Ü" and "İ" rise a pixel or two above that ascent in
// the common sans-serif faces. The label gets that rise back as room at its top.
void makeRoomAboveFirstLine(QLabel& label) {
    const QFontMetrics metrics(label.font());
    const QString firstLine =
        label.text().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    const int rise = -metrics.tightBoundingRect(firstLine).top() - metrics.ascent();
    if (rise <= 0)
        return;
    QMargins margins = label.contentsMargins();
    margins.setTop(margins.top() + rise);
    label.setContentsMargins(margins);
}

} // namespace

int QtDialogs::messageBox(const QString& text, int style, const QString& title) {
    const bool yesNo = (style & ButtonsMask) == MB_YESNO;
    QMessageBox box(iconOf(style), title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText); // a database message may hold '<'
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // A selectable label paints through a text control, which cuts the text at its
        // first line's top whatever room the label leaves; the Windows box's text is not
        // selectable either.
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        makeRoomAboveFirstLine(*label);
    }
    // The box sizes itself from its layout; a spacer across its grid carries the width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleWidth(box, title) - margins.left() - margins.right(), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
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
    // The window manager cuts a title longer than the box. The box's layout sets its least
    // size from the controls, so the prompt's label carries the width.
    if (QLabel* label = box.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        makeRoomAboveFirstLine(*label);
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        label->setMinimumWidth(titleWidth(box, title) - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}
