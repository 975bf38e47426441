/*
 * Reads and writes the four-line connection settings file: server, database, user code and
 * password, one per line. The password is always written in the machine's protected form, but is
 * read back in either plain or protected form. readSettingsFile reports what it found on the
 * fourth line, so the caller decides what an Unreadable password means.
 */
#include "common/settings_file.h"
#include "platform/file_system.h"
#include "platform/machine_protection.h"

const QString UnreadablePasswordMessage =
    QStringLiteral("\"SunucuVeriTabaniBilgileri.txt\" dosyasındaki şifre bu bilgisayarda okunamadı "
                   "(dosya başka bir bilgisayardan kopyalanmış ya da bozulmuş olabilir); "
                   "lütfen şifreyi yeniden girin.");

QString installFilePath(const QString& installFolder, const QString& name) {
    // Joins with exactly one slash and no check, so a folder ending in a slash gives a doubled
    // slash.
    return installFolder + QLatin1Char('/') + name;
}

QString settingsFilePath(const QString& installFolder) {
    return installFilePath(installFolder, SettingsFileName);
}

PasswordLine readSettingsFile(const QString& path, SunucuVeriTabaniBilgileri& record,
                              const MachineProtection& protection) {
    const QStringList lines = FileSystem::readLines(path);
    QString* const fields[] = {&record.BaglantiServer, &record.BaglantiVeritabani,
                               &record.BaglantiKullanicikodu};
    // Example: a two-line file fills server and database, leaves the user code as it was and
    // returns Missing.
    for (qsizetype i = 0; i < 3 && i < lines.size(); ++i)
        *fields[i] = lines.at(i);
    if (lines.size() < 4)
        return PasswordLine::Missing;

    const QString& passwordLine = lines.at(3);
    // Any line not in protected form is taken as a hand-written password.
    if (!MachineProtection::isProtectedText(passwordLine)) {
        record.BaglantiSifre = passwordLine;
        return PasswordLine::Plain;
    }
    if (const std::optional<QString> password = protection.unprotectText(passwordLine)) {
        record.BaglantiSifre = *password;
        return PasswordLine::Protected;
    }
    // Never hand the protected text on as if it were the password.
    record.BaglantiSifre.clear();
    return PasswordLine::Unreadable;
}

void writeSettingsFile(const QString& path, const SunucuVeriTabaniBilgileri& record,
                       const MachineProtection& protection) {
    // The password is protected on each write, so a plain password read from a hand-edited file is
    // written back protected.
    FileSystem::writeLines(path,
                           {record.BaglantiServer, record.BaglantiVeritabani,
                            record.BaglantiKullanicikodu,
                            protection.protectText(record.BaglantiSifre)},
                           SettingsFileSharing);
}
