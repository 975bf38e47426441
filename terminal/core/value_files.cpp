/*
 * Wraps FileSystem for the one-value files: reading keeps only the last line, writing shares the
 * file as the settings file is shared.
 */
#include "terminal/core/value_files.h"
#include "platform/file_system.h"

std::optional<QString> readLastLine(const QString& path) {
    const QStringList lines = FileSystem::readLines(path);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.last();
}

void writeValueFile(const QString& path, const QString& value) {
    FileSystem::writeLines(path, {value}, SettingsFileSharing);
}
