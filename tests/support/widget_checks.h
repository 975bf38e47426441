#pragma once

#include <QStringList>

// Runs the application's loop until something quits it and returns its exit code; a
// loop left running for 10 s ends with 99, so a window that never quits fails the test
// instead of hanging it.
int runLoop();

// From the widget that has the focus, which must be order's first, presses Tab once for
// each further name and expects the focus on the widget of that object name.
void expectTabOrder(const QStringList& order);
