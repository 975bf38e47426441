#include "platform/file_system.h"
#include "platform/failure.h"
#include "platform/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files held by live HeldFile objects, by device and inode: a second spelling of the
// same path (a "./", a linked folder) is still the held file, and the inode cannot be
// reused while its descriptor stays open.
using FileKey = std::pair<dev_t, ino_t>;
std::mutex heldMutex;
std::map<FileKey, int>& heldFiles() {
    static std::map<FileKey, int> files;
    return files;
}

bool keyOfDescriptor(int fd, FileKey& key) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    key = {st.st_dev, st.st_ino};
    return true;
}

void registerHeld(int fd) {
    FileKey key;
    if (!keyOfDescriptor(fd, key))
        return;
    std::lock_guard lock(heldMutex);
    ++heldFiles()[key];
}

void unregisterHeld(int fd) {
    FileKey key;
    if (!keyOfDescriptor(fd, key))
        return;
    std::lock_guard lock(heldMutex);
    auto it = heldFiles().find(key);
    if (it != heldFiles().end() && --it->second == 0)
        heldFiles().erase(it);
}

bool isHeld(const struct stat& st) {
    std::lock_guard lock(heldMutex);
    return heldFiles().count({st.st_dev, st.st_ino}) > 0;
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

bool folderExists(const QString& path) {
    const QByteArray folder = nativePath(QFileInfo(path).path());
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void fail(int number, const QString& text, const QString& path) {
    throw Failure(number, QStringLiteral("%1: %2").arg(text, path));
}

[[noreturn]] void failFileNotFound(const QString& path) {
    fail(Failure::FileNotFound, QStringLiteral("Dosya bulunamadı"), path);
}
[[noreturn]] void failPathNotFound(const QString& path) {
    fail(Failure::PathNotFound, QStringLiteral("Yol bulunamadı"), path);
}
[[noreturn]] void failPermissionDenied(const QString& path) {
    fail(Failure::PermissionDenied, QStringLiteral("İzin verilmedi"), path);
}

// Read and write for the owner and the group, nothing for others.
constexpr mode_t SharedWithGroup = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

// Root ignores permission bits, so the read-only attribute is checked by hand.
bool isReadOnly(const struct stat& st) {
    return S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

// A name that a scratch file may not replace: a folder, a held or a read-only file.
void refuseUnreplaceable(const QString& path) {
    struct stat st {};
    if (::lstat(nativePath(path).constData(), &st) == 0 &&
        (S_ISDIR(st.st_mode) || isHeld(st) || isReadOnly(st)))
        failPermissionDenied(path);
}

void closeDescriptor(int fd) {
    while (::close(fd) != 0 && errno == EINTR) {
    }
}

// The descriptor moved above the standard three, so that nothing meant for those (a
// program's redirections, this process's own error output) reaches the file. Gives -1
// with errno set when it cannot be moved; the old descriptor is closed either way.
int aboveStandard(int fd) {
    if (fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    closeDescriptor(fd);
    errno = error;
    return moved;
}

// A new file beside path, open for reading and writing, under a name no one else picks,
// for the content that is to replace path; created with mode less the umask. Fails as the
// creation of path itself would.
std::pair<int, QByteArray> createTempBeside(const QString& path, mode_t mode) {
    const QFileInfo info(path);
    for (;;) {
        const QString name =
            QStringLiteral(".%1.%2.yeni")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        QByteArray temp = nativePath(QDir(info.path()).filePath(name));
        const int fd =
            ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            FileSystem::failFromErrno(errno, path);
        }
        const int moved = aboveStandard(fd);
        if (moved < 0) {
            const int error = errno;
            ::unlink(temp.constData());
            FileSystem::failFromErrno(error, path);
        }
        return {moved, std::move(temp)};
    }
}

// Makes a rename in the folder last through a crash; the new content is already in
// place for this process, so a folder that cannot be synced is no failure.
void syncFolderOf(const QString& path) {
    const int fd =
        ::open(nativePath(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    closeDescriptor(fd);
}

// Reads fd from where it stands to its end; path names it in a failure.
QByteArray readToEnd(int fd, const QString& path) {
    QByteArray content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return content;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FileSystem::failFromErrno(errno, path);
        }
        content.append(buffer, n);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes name while it names the file open at fd. Gives 0, or the errno of a refused removal.
int removeIfSameFile(int fd, const QByteArray& name) {
    struct stat own {};
    struct stat named {};
    if (::fstat(fd, &own) != 0 || ::lstat(name.constData(), &named) != 0 || !sameFile(own, named))
        return 0;
    return ::unlink(name.constData()) != 0 && errno != ENOENT ? errno : 0;
}

} // namespace

HeldFile::HeldFile(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {
    if (m_fd >= 0)
        registerHeld(m_fd);
}

HeldFile::HeldFile(HeldFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

HeldFile::~HeldFile() {
    close();
}

void HeldFile::close() {
    if (m_fd < 0)
        return;
    unregisterHeld(m_fd);
    closeDescriptor(m_fd);
    m_fd = -1;
}

ScratchFile::ScratchFile(QString path, QByteArray ownName, int fd)
    : m_path(std::move(path)), m_ownName(std::move(ownName)), m_fd(fd) {}

ScratchFile::ScratchFile(ScratchFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_ownName(std::move(other.m_ownName)),
      m_fd(std::exchange(other.m_fd, -1)) {}

ScratchFile& ScratchFile::operator=(ScratchFile&& other) noexcept {
    if (this != &other) {
        ScratchFile old(std::move(*this));
        m_path = std::move(other.m_path);
        m_ownName = std::move(other.m_ownName);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ScratchFile::~ScratchFile() {
    if (m_fd < 0)
        return;
    // A file that never took its name is no one's listing; a refusal leaves it behind.
    if (!m_ownName.isEmpty())
        removeIfSameFile(m_fd, m_ownName);
    closeDescriptor(m_fd);
}

QByteArray ScratchFile::currentName() const {
    return m_ownName.isEmpty() ? nativePath(m_path) : m_ownName;
}

QByteArray ScratchFile::readAll() const {
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        FileSystem::failFromErrno(errno, m_path);
    return readToEnd(m_fd, m_path);
}

void ScratchFile::takeName() {
    if (m_ownName.isEmpty())
        return;
    refuseUnreplaceable(m_path);
    if (::rename(m_ownName.constData(), nativePath(m_path).constData()) != 0)
        FileSystem::failFromErrno(errno, m_path);
    m_ownName.clear();
}

void ScratchFile::removeName() const {
    if (const int error = removeIfSameFile(m_fd, currentName()))
        FileSystem::failFromErrno(error, m_path);
}

namespace FileSystem {

void failFromErrno(int error, const QString& path, FailedOn on) {
    if (on == FailedOn::Program) {
        switch (error) {
        case ENOENT:
        case ENOTDIR:
            fail(Failure::FileNotFound, QStringLiteral("Program bulunamadı"), path);
        case EACCES:
        case EPERM:
        case EISDIR:
        case ENOEXEC:
            fail(Failure::PermissionDenied, QStringLiteral("Programı çalıştırma izni yok"), path);
        default:
            break;
        }
    }
    switch (error) {
    case EEXIST:
        fail(Failure::FileAlreadyExists, QStringLiteral("Dosya zaten var"), path);
    case ENOENT:
        if (!folderExists(path))
            failPathNotFound(path);
        failFileNotFound(path);
    case ENOTDIR:
        failPathNotFound(path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: // the platform refuses to open a folder as a file
        failPermissionDenied(path);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        fail(Failure::DiskFull, QStringLiteral("Disk dolu"), path);
    case EIO:
        fail(Failure::DeviceIoError, QStringLiteral("Aygıt G/Ç hatası"), path);
    default:
        throw Failure(Failure::InvalidArgument,
                      QStringLiteral("Geçersiz yordam çağrısı veya bağımsız değişken: %1 (%2)")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

bool fileExists(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(nativePath(path).constData(), &st) == 0 &&
           !S_ISDIR(st.st_mode);
}

HeldFile createTextFile(const QString& path, Sharing sharing) {
    // O_EXCL already refuses a link, dangling or not; O_NOFOLLOW says so twice.
    const QByteArray native = nativePath(path);
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        failFromErrno(errno, path);
    if (sharing == Sharing::WithGroup && ::fchmod(fd, SharedWithGroup) != 0) {
        const int error = errno;
        removeIfSameFile(fd, native);
        closeDescriptor(fd);
        failFromErrno(error, path);
    }
    return HeldFile(path, fd);
}

void deleteFile(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        failFromErrno(errno, path);
    if (S_ISDIR(st.st_mode))
        failFileNotFound(path);
    if (isHeld(st) || isReadOnly(st))
        failPermissionDenied(path);
    if (::unlink(native.constData()) != 0)
        failFromErrno(errno, path);
}

QByteArray readContent(const QString& path) {
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failFromErrno(errno, path);
    try {
        QByteArray content = readToEnd(fd, path);
        closeDescriptor(fd);
        return content;
    } catch (const Failure&) {
        closeDescriptor(fd);
        throw;
    }
}

QStringList readLines(const QString& path) {
    return splitLines(readContent(path));
}

void writeLines(const QString& path, const QStringList& lines, Sharing sharing) {
    // The name itself is looked at and replaced, never a link's target.
    struct stat st {};
    const bool exists = ::lstat(nativePath(path).constData(), &st) == 0;
    if (exists && (S_ISDIR(st.st_mode) || isReadOnly(st)))
        failPermissionDenied(path);
    const bool fileOfItsOwn = exists && S_ISREG(st.st_mode) && st.st_nlink == 1;

    const auto [fd, tempNative] = createTempBeside(path, 0666);
    const auto giveUp = [&](int error) {
        closeDescriptor(fd);
        ::unlink(tempNative.constData());
        failFromErrno(error, path);
    };
    if (fileOfItsOwn) {
        // A replaced file keeps its owner, and by umask its mode; an owner change needs
        // root and may fail.
        [[maybe_unused]] const int ignored = ::fchown(fd, st.st_uid, st.st_gid);
        if (sharing == Sharing::ByUmask && ::fchmod(fd, st.st_mode & 07777) != 0)
            giveUp(errno);
    }
    if (sharing == Sharing::WithGroup && ::fchmod(fd, SharedWithGroup) != 0)
        giveUp(errno);
    const QByteArray content = joinLines(lines);
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            giveUp(errno);
        }
        written += n;
    }
    if (::fsync(fd) != 0)
        giveUp(errno);
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        ::unlink(tempNative.constData());
        failFromErrno(error, path);
    }
    if (::rename(tempNative.constData(), nativePath(path).constData()) != 0) {
        const int error = errno;
        ::unlink(tempNative.constData());
        failFromErrno(error, path);
    }
    syncFolderOf(path);
}

ScratchFile createScratchFile(const QString& path) {
    // Refused before anything is made, so that a listing stops before its program starts.
    refuseUnreplaceable(path);
    // Made under a name of its own and renamed over the name only later: there is no
    // moment in which another could plant something that the creation would follow.
    auto [fd, ownName] = createTempBeside(path, S_IRUSR | S_IWUSR);
    // Created without the group's and others' bits, who could otherwise read or rewrite
    // the listing by name; set again since a umask may take the owner's bits too.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        closeDescriptor(fd);
        ::unlink(ownName.constData());
        failFromErrno(error, path);
    }
    return ScratchFile(path, std::move(ownName), fd);
}

} // namespace FileSystem
