#pragma once

#include <QString>

class MachineProtection;

enum class DatabaseEngine { SqlServer, SQLite };

// What the installation tells both programs; written by the installation and only read
// by the programs.
struct InstallSettings {
    static inline const QString FileName = QStringLiteral("kurulum.conf");

    DatabaseEngine engine = DatabaseEngine::SqlServer;
    QString odbcDriver = QStringLiteral("FreeTDS");
    QString defaultUserCode;
    QString defaultPasswordText; // as the file holds it: plain or protected

    // The default password in plain text, unprotected only when asked for (the first-run
    // prompts). Fails with 5 when this machine cannot unprotect it, as protection does
    // when the machine has no identity.
    QString defaultPassword(const MachineProtection& protection) const;

    // Reads the file at path (named FileName); a missing file (or folder) gives the
    // defaults above. Fails with 5 on an unknown engine, with 70 when the file may not be read.
    static InstallSettings read(const QString& path);
};
