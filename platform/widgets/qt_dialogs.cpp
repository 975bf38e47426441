#include "platform/widgets/qt_dialogs.h"

int QtDialogs::messageBox(const QString&, int, const QString&) { return IDOK; }
QString QtDialogs::inputBox(const QString&, const QString&, const QString&, bool) { return {}; }
