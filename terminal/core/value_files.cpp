#include "terminal/core/value_files.h"
#include "platform/file_system.h"

QString installFilePath(const QString& installFolder, const QString& name) {
    return installFolder + QLatin1Char('/') + name;
}

std::optional<QString> readLastLine(const QString& path) {
    const QStringList lines = FileSystem::readLines(path);
    if (lines.isEmpty())
        return std::nullopt;
    return lines.last();
}
