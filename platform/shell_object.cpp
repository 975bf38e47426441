#include "platform/shell_object.h"
#include "platform/failure.h"
#include "platform/file_system.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void failPathNotFound(const QString& folder) {
    throw Failure(Failure::PathNotFound, QStringLiteral("Yol bulunamadı: %1").arg(folder));
}

// What a started program gets besides its output: no input, errors discarded, no other
// descriptor, the folder as its current directory, and the signals as a new process has
// them.
class SpawnSetup {
  public:
    SpawnSetup(int output, int folder) {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&m_actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&m_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (folder >= 0)
            posix_spawn_file_actions_addfchdir_np(&m_actions, folder);
        // Last, once output and folder have served: a descriptor this process inherited
        // without close-on-exec is none of the program's business.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);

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

// A descriptor of this call's own, closed when it goes.
class OwnDescriptor {
  public:
    explicit OwnDescriptor(int fd = -1) : m_fd(fd) {}
    ~OwnDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OwnDescriptor(const OwnDescriptor&) = delete;
    OwnDescriptor& operator=(const OwnDescriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd;
};

// fd, or a copy of it above the standard three kept in copy: the spawn's own
// redirections of 0, 1 and 2 would close a descriptor among them before handing it on.
int aboveStandard(int fd, OwnDescriptor& copy, const QString& program) {
    if (fd > STDERR_FILENO)
        return fd;
    copy.reset(::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (copy.get() < 0)
        FileSystem::failFromErrno(errno, program, FileSystem::FailedOn::Program);
    return copy.get();
}

ProgramEnd waitForEnd(pid_t pid, const QString& program) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            FileSystem::failFromErrno(errno, program, FileSystem::FailedOn::Program);
    if (WIFSIGNALED(status))
        return {0, WTERMSIG(status)};
    return {WEXITSTATUS(status), 0};
}

} // namespace

void ShellObject::setCurrentDirectory(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        failPathNotFound(folder);
    m_currentDirectory = folder;
}

ProgramEnd SystemShell::run(const QString& program, int output,
                            const std::function<void()>& started) {
    QByteArray file = QFile::encodeName(program);
    char* arguments[] = {file.data(), nullptr};
    pid_t pid = 0;
    int error = 0;
    {
        OwnDescriptor outputCopy;
        const int handedOutput = aboveStandard(output, outputCopy, program);
        const QString folder = currentDirectory();
        // Held open, so the program starts in this folder even if its name changes meanwhile.
        const OwnDescriptor opened(folder.isEmpty() ? -1
                                                    : ::open(QFile::encodeName(folder).constData(),
                                                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.isEmpty() && opened.get() < 0)
            failPathNotFound(folder);
        OwnDescriptor folderCopy;
        const int folderFd =
            opened.get() < 0 ? -1 : aboveStandard(opened.get(), folderCopy, program);

        const SpawnSetup setup(handedOutput, folderFd);
        error = program.contains(QLatin1Char('/'))
                    ? ::posix_spawn(&pid, file.constData(), setup.actions(), setup.attributes(),
                                    arguments, environ)
                    : ::posix_spawnp(&pid, file.constData(), setup.actions(), setup.attributes(),
                                     arguments, environ);
    }
    if (error != 0)
        FileSystem::failFromErrno(error, program, FileSystem::FailedOn::Program);
    if (started) {
        try {
            started();
        } catch (...) {
            // The program is not left behind unwaited; its own end is not what failed.
            try {
                waitForEnd(pid, program);
            } catch (const Failure&) {
            }
            throw;
        }
    }
    return waitForEnd(pid, program);
}

void failUnlessSucceeded(const ProgramEnd& end, const QString& program) {
    if (end.succeeded())
        return;
    if (end.signal == 0)
        throw Failure(end.exitCode, QStringLiteral("Program %1 çıkış koduyla sona erdi: %2")
                                        .arg(end.exitCode)
                                        .arg(program));
    const char* abbreviation = ::sigabbrev_np(end.signal);
    const QString name =
        abbreviation ? QStringLiteral(" (SIG%1)").arg(QLatin1String(abbreviation)) : QString();
    throw Failure(128 + end.signal,
                  QStringLiteral("Program %1 numaralı sinyalle%2 sonlandırıldı: %3")
                      .arg(end.signal)
                      .arg(name, program));
}
