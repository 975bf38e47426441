#include "platform/shell_object.h"
#include "platform/failure.h"
#include "platform/file_system.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void failPathNotFound(const QString& folder) {
    throw Failure(Failure::PathNotFound, QStringLiteral("Yol bulunamadı: %1").arg(folder));
}

// What a started program gets besides its output: no input, errors discarded, the
// folder as its current directory, and the signals as a new process has them.
class SpawnSetup {
  public:
    SpawnSetup(int output, int folder) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&m_actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&m_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (folder >= 0)
            posix_spawn_file_actions_addfchdir_np(&m_actions, folder);

        posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &pipe);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &m_actions; }
    const posix_spawnattr_t* attributes() const { return &m_attributes; }

  private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

int waitForEnd(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

void ShellObject::setCurrentDirectory(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        failPathNotFound(folder);
    m_currentDirectory = folder;
}

int SystemShell::run(const QString& program, int output) {
    const QString folder = currentDirectory();
    // Held open, so the program starts in this folder even if its name changes meanwhile.
    const int folderFd = folder.isEmpty() ? -1
                                          : ::open(QFile::encodeName(folder).constData(),
                                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!folder.isEmpty() && folderFd < 0)
        failPathNotFound(folder);

    QByteArray file = QFile::encodeName(program);
    char* arguments[] = {file.data(), nullptr};
    pid_t pid = 0;
    int error = 0;
    {
        const SpawnSetup setup(output, folderFd);
        error = program.contains(QLatin1Char('/'))
                    ? ::posix_spawn(&pid, file.constData(), setup.actions(), setup.attributes(),
                                    arguments, environ)
                    : ::posix_spawnp(&pid, file.constData(), setup.actions(), setup.attributes(),
                                     arguments, environ);
    }
    if (folderFd >= 0)
        ::close(folderFd);
    if (error != 0)
        FileSystem::failFromErrno(error, program, FileSystem::FailedOn::Program);
    return waitForEnd(pid);
}
