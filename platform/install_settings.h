#pragma once

#include <QString>

class MachineProtection;

enum class DatabaseEngine { SqlServer, SQLite };

// What the installation tells both programs; written into the install folder by the
// installation and only read by the programs.
struct InstallSettings {
    static inline const QString FileName = QStringLiteral("kurulum.conf");

    DatabaseEngine engine = DatabaseEngine::SqlServer;
    QString odbcDriver = QStringLiteral("FreeTDS");
    QString defaultUserCode;
    QString defaultPassword; // plain, unprotected already

    // Reads FileName from the install folder; a missing file (or folder) gives the
    // defaults above. Fails with 5 on an unknown engine or a default password that this
    // machine cannot unprotect, with 70 when the file may not be read.
    static InstallSettings read(const QString& installFolder, const MachineProtection& protection);
};
