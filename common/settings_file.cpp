#include "common/settings_file.h"

const QString UnreadablePasswordMessage;
QString settingsFilePath(const QString& installFolder) { return installFolder + QStringLiteral("/") + SettingsFileName; }
PasswordLine readSettingsFile(const QString&, SunucuVeriTabaniBilgileri&, const MachineProtection&) { return PasswordLine::Missing; }
void writeSettingsFile(const QString&, const SunucuVeriTabaniBilgileri&, const MachineProtection&) {}
