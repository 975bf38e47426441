#include "platform/install_settings.h"

InstallSettings InstallSettings::read(const QString&, const MachineProtection&) { return {}; }
