#include "platform/widgets/metrics.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double FallbackDpi = 96.0;

double dpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : FallbackDpi;
}

double dpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : FallbackDpi;
}

int scaled(int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

int twipsToPixelsX(int twips) {
    return scaled(twips, dpiX() / TwipsPerInch);
}
int twipsToPixelsY(int twips) {
    return scaled(twips, dpiY() / TwipsPerInch);
}
int pixelsToTwipsX(int pixels) {
    return scaled(pixels, TwipsPerInch / dpiX());
}
int pixelsToTwipsY(int pixels) {
    return scaled(pixels, TwipsPerInch / dpiY());
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                 twipsToPixelsY(height));
}

QSize twipsSize(int width, int height) {
    return QSize(twipsToPixelsX(width), twipsToPixelsY(height));
}

QFont sansSerifFont(double pointSize, bool bold, bool italic) {
    // The general font is the desktop's sans-serif face; the hint covers a machine
    // where that family cannot be found.
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setStyleHint(QFont::SansSerif);
    // The common sans-serif faces run wider than the old bitmap face at the same size;
    // semi-condensed keeps each caption within the place its form gives it.
    font.setStretch(QFont::SemiCondensed);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QColor systemColor(SystemColor color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case SystemColor::InactiveCaptionText:
        return palette.color(QPalette::Inactive, QPalette::Window);
    case SystemColor::ButtonLight3D:
        return palette.color(QPalette::Active, QPalette::Midlight);
    case SystemColor::ButtonFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case SystemColor::WindowFrame:
        return palette.color(QPalette::Active, QPalette::Shadow);
    }
    return palette.color(QPalette::Active, QPalette::Button);
}
