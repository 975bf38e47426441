#pragma once

#include <QStringList>

class QWidget;

// Runs the application's loop until something quits it and returns its exit code; a
// loop left running for 10 s ends with 99, so a window that never quits fails the test
// instead of hanging it.
int runLoop();

// From the widget that has the focus, which must be order's first, presses Tab once for
// each further name and expects the focus on the widget of that object name.
void expectTabOrder(const QStringList& order);

// The object names of the window's labels through which something behind them shows,
// such as a frame's border line: with every caption emptied, a label that paints its own
// background is one colour inside its border, where no later sibling covers it.
QStringList labelsShowingWhatLiesBehind(QWidget& window);
