#include "platform/widgets/metrics.h"

int twipsToPixelsX(int twips) { return twips / 15; }
int twipsToPixelsY(int twips) { return twips / 15; }
int pixelsToTwipsX(int pixels) { return pixels * 15; }
int pixelsToTwipsY(int pixels) { return pixels * 15; }
QRect twipsRect(int l, int t, int w, int h) { return QRect(twipsToPixelsX(l), twipsToPixelsY(t), twipsToPixelsX(w), twipsToPixelsY(h)); }
QSize twipsSize(int w, int h) { return QSize(twipsToPixelsX(w), twipsToPixelsY(h)); }
QFont sansSerifFont(double pointSize, bool bold, bool italic) { QFont f; f.setPointSizeF(pointSize); f.setBold(bold); f.setItalic(italic); return f; }
QColor systemColor(SystemColor) { return Qt::lightGray; }
