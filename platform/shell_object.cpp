#include "platform/shell_object.h"
#include "platform/failure.h"
#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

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
    // noclobber: the shell creates a redirection's file with O_EXCL, so it refuses a file
    // or a link that stands under the name.
    process.setArguments({QStringLiteral("-c"), QStringLiteral("set -C; ") + commandLine});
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

void SystemShell::requireRunnable(const QString& program) const {
    QString path = program;
    if (!program.contains(QLatin1Char('/'))) {
        path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            FileSystem::failFromErrno(ENOENT, program, FileSystem::FailedOn::Program);
    } else if (QFileInfo(program).isRelative() && !currentDirectory().isEmpty()) {
        path = QDir(currentDirectory()).filePath(program);
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        FileSystem::failFromErrno(errno, program, FileSystem::FailedOn::Program);
    if (S_ISDIR(st.st_mode))
        FileSystem::failFromErrno(EISDIR, program, FileSystem::FailedOn::Program);
    // Root may run a file only when some run bit is set, which access() checks too.
    if (::access(native.constData(), X_OK) != 0)
        FileSystem::failFromErrno(errno, program, FileSystem::FailedOn::Program);
}
