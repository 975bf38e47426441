/*
 * Builds a tool button with a fixed-size picture above its caption, and rewraps the caption each
 * time its style option is built, so the wrap follows the button's current width and font.
 * paintButtonFace is a separate helper that sets the Button palette colour and turns on background
 * filling.
 */
#include "platform/widgets/picture_button.h"

#include <QStyleOptionToolButton>

PictureButton::PictureButton(QWidget* parent, const QString& name, const QString& caption,
                             QStyle::StandardPixmap picture, const QRect& place)
    : QToolButton(parent) {
    setObjectName(name);
    setText(caption);
    // Some standard icons come no larger than 16 pixels: scale them all from a large one.
    const QPixmap large = parent->style()->standardIcon(picture).pixmap(QSize(64, 64));
    setIcon(QIcon(large.scaled(PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    setIconSize(PictureSize);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(place);
}

void PictureButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    // Words are packed greedily into lines no wider than the button less 8 pixels. A single word
    // wider than that still gets a line of its own and is never broken.
    const int room = width() - 8;
    const QFontMetrics metrics(font());
    QString wrapped;
    QString line;
    for (const QString& word : option->text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    option->text = wrapped + line;
}

void paintButtonFace(QToolButton* button, SystemColor color) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColor(color));
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}
