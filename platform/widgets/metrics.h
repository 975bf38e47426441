#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

// Window metrics in twips (1440 to the inch), at the screen's logical DPI.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

// The system's sans-serif font, standing in for "MS Sans Serif".
QFont sansSerifFont(double pointSize, bool bold = false, bool italic = false);

// The system colours that the forms name, taken from the style's palette.
enum class SystemColor { InactiveCaptionText, ButtonLight3D, ButtonFace };
QColor systemColor(SystemColor color);
