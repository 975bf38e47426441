#pragma once

#include "common/sunucu_veritabani_bilgileri.h"
#include "platform/file_system.h"

#include <QString>

class MachineProtection;

inline const QString SettingsFileName = QStringLiteral("SunucuVeriTabaniBilgileri.txt");

// The settings file and the terminal's interval and range files belong to the group,
// whatever a member's umask: every member reads what another wrote, and no other account
// reads the password line, whose key any account may read.
inline constexpr FileSystem::Sharing SettingsFileSharing = FileSystem::Sharing::WithGroup;

// A file's path in the install folder.
QString installFilePath(const QString& installFolder, const QString& name);

// The settings file's path in the install folder.
QString settingsFilePath(const QString& installFolder);

// What the reader found on the fourth line.
enum class PasswordLine {
    Missing,    // the file has fewer than four lines; BaglantiSifre kept its value
    Plain,      // a hand-written password, taken as it stands
    Protected,  // unprotected on this machine
    Unreadable, // protected form that this machine cannot unprotect; BaglantiSifre set empty
};

// The message shown when the fourth line is unreadable.
extern const QString UnreadablePasswordMessage;

// Reads the file into the record by the system's line rules: line n into field n, a
// field without a line keeps its value, lines after the fourth are dropped. Fails as
// FileSystem::readLines does.
PasswordLine readSettingsFile(const QString& path, SunucuVeriTabaniBilgileri& record,
                              const MachineProtection& protection);

// Replaces the file's content with the four lines, the password in protected form.
// Fails as FileSystem::writeLines does.
void writeSettingsFile(const QString& path, const SunucuVeriTabaniBilgileri& record,
                       const MachineProtection& protection);
