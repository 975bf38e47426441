/*
 * Reads a whole file with raw POSIX open and read calls, in 64 KiB pieces, and turns the errno of
 * a failed open or read into a numbered Failure whose Turkish description names the path.
 */
#include "platform/file_content.h"
#include "platform/failure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failReading(int error, const QString& path) {
    switch (error) {
    case ENOENT:
        // A missing name is told apart from a missing folder: for /a/b.txt with no folder /a, this
        // gives 76, not 53.
        if (!QFileInfo(QFileInfo(path).path()).isDir())
            throw Failure(Failure::PathNotFound, QStringLiteral("Yol bulunamadı: %1").arg(path));
        throw Failure(Failure::FileNotFound, QStringLiteral("Dosya bulunamadı: %1").arg(path));
    case ENOTDIR:
        throw Failure(Failure::PathNotFound, QStringLiteral("Yol bulunamadı: %1").arg(path));
    case EACCES:
    case EPERM:
    // Opening a folder read-only succeeds, but its read fails with EISDIR, which lands here as 70.
    case EISDIR:
        throw Failure(Failure::PermissionDenied, QStringLiteral("İzin verilmedi: %1").arg(path));
    default:
        throw Failure(Failure::InvalidArgument,
                      QStringLiteral("Geçersiz yordam çağrısı veya bağımsız değişken: %1 (%2)")
                          .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

} // namespace

namespace FileSystem {

QByteArray readContent(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failReading(errno, path);
    QByteArray content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since close may overwrite errno.
            const int error = errno;
            ::close(fd);
            failReading(error, path);
        }
        content.append(buffer, n);
    }
    ::close(fd);
    return content;
}

} // namespace FileSystem
