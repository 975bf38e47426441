/*
 * Loads the installation's key=value settings into an InstallSettings, keeping the defaults for a
 * missing file or any absent key. read takes lines from readIfPresent, skips blank lines, lines
 * starting with '#' and lines without '=', then dispatches on the trimmed key. parseEngine
 * converts the engine value. defaultPassword calls MachineProtection only when the stored text has
 * the protected prefix.
 */
#include "platform/install_settings.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/machine_protection.h"

namespace {

// A missing folder is reported where the programs first use it, not here. Installers
// write this file with LF line ends, which the system's text files keep inside values.
QStringList readIfPresent(const QString& path) {
    try {
        QStringList lines;
        // Each line from readLines is split again on LF, so lines ended by LF alone still become
        // separate entries.
        for (const QString& line : FileSystem::readLines(path))
            lines += line.split(QLatin1Char('\n'));
        return lines;
    } catch (const Failure& failure) {
        // Only a missing file or folder becomes no lines, and so all defaults; any other failure
        // is rethrown unchanged.
        if (failure.number() == Failure::FileNotFound || failure.number() == Failure::PathNotFound)
            return {};
        throw;
    }
}

DatabaseEngine parseEngine(const QString& value) {
    // Surrounding whitespace and letter case are ignored, so " sqlite " gives SQLite; anything
    // else throws.
    const QString name = value.trimmed();
    if (name.compare(QLatin1String("SQLServer"), Qt::CaseInsensitive) == 0)
        return DatabaseEngine::SqlServer;
    if (name.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return DatabaseEngine::SQLite;
    throw Failure(Failure::InvalidArgument,
                  QStringLiteral("%1 dosyasındaki veri tabanı türü tanınmıyor: \"%2\" "
                                 "(SQLServer veya SQLite olmalı)")
                      .arg(InstallSettings::FileName, value));
}

} // namespace

QString InstallSettings::defaultPassword(const MachineProtection& protection) const {
    // Plain stored text is returned without deriving the machine key, so no identity file is
    // needed for it.
    if (!MachineProtection::isProtectedText(defaultPasswordText))
        return defaultPasswordText;
    if (const std::optional<QString> plain = protection.unprotectText(defaultPasswordText))
        return *plain;
    throw Failure(Failure::InvalidArgument,
                  QStringLiteral("%1 dosyasındaki varsayılan şifre bu bilgisayarda okunamadı; "
                                 "şifreyi bu bilgisayarda yeniden yazın.")
                      .arg(FileName));
}

InstallSettings InstallSettings::read(const QString& path) {
    InstallSettings settings;
    for (const QString& line : readIfPresent(path)) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The value is everything after the first '=', untrimmed, so "default_user= ab" stores "
        // ab"; a repeated key overwrites the earlier one.
        const QString value = line.mid(equals + 1);
        if (key == QLatin1String("engine"))
            settings.engine = parseEngine(value);
        else if (key == QLatin1String("odbc_driver"))
            settings.odbcDriver = value;
        else if (key == QLatin1String("default_user"))
            settings.defaultUserCode = value;
        else if (key == QLatin1String("default_password"))
            settings.defaultPasswordText = value;
    }
    return settings;
}
