#pragma once

#include "platform/widgets/metrics.h"

#include <QStyle>
#include <QToolButton>

// A button with a picture above its caption. Every picture is drawn at one size, so that
// the captions of a row of buttons stand at one height; a caption too wide for the
// button wraps at blanks. The parent owns the button. Nothing here fails.
class PictureButton : public QToolButton {
  public:
    static constexpr QSize PictureSize{24, 24};

    PictureButton(QWidget* parent, const QString& name, const QString& caption,
                  QStyle::StandardPixmap picture, const QRect& place);

  protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;
};

// Fills the button's face with one of the system colours.
void paintButtonFace(QToolButton* button, SystemColor color);
