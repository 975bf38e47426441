#include "platform/shell_object.h"
#include "platform/failure.h"

#include <QFileInfo>
#include <QProcess>

namespace {

[[noreturn]] void failPathNotFound(const QString& folder) {
    throw Failure(Failure::PathNotFound, QStringLiteral("Yol bulunamadı: %1").arg(folder));
}

} // namespace

void ShellObject::setCurrentDirectory(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        failPathNotFound(folder);
    m_currentDirectory = folder;
}

int SystemShell::run(const QString& commandLine) {
    const QString folder = currentDirectory();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        failPathNotFound(folder);

    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments({QStringLiteral("-c"), commandLine});
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        throw Failure(Failure::FileNotFound, QStringLiteral("Komut çalıştırılamadı: %1 (%2)")
                                                 .arg(commandLine, process.errorString()));
    process.waitForFinished(-1);
    return process.exitCode();
}
