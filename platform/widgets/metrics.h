#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

// Window metrics in twips (1440 to the inch), at the primary screen's logical DPI
// (96 when there is no screen), rounded to the nearest whole unit. None of them fails.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

// The system's sans-serif font, standing in for "MS Sans Serif"; fractional point
// sizes are kept.
QFont sansSerifFont(double pointSize, bool bold = false, bool italic = false);

// The system colours that the forms name, taken from the application palette:
// InactiveCaptionText is the inactive group's Window colour (the dialog grey that the
// classic scheme gives inactive caption text), ButtonLight3D is Midlight (Qt's own
// counterpart of the 3D light colour), ButtonFace is Button, WindowFrame is Shadow (the
// dark line the classic scheme draws around a window's frame).
enum class SystemColor { InactiveCaptionText, ButtonLight3D, ButtonFace, WindowFrame };
QColor systemColor(SystemColor color);
