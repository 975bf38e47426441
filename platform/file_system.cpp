#include "platform/file_system.h"
#include "platform/failure.h"

HeldFile::HeldFile(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {}
HeldFile::HeldFile(HeldFile&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd) { other.m_fd = -1; }
HeldFile& HeldFile::operator=(HeldFile&& other) noexcept { std::swap(m_path, other.m_path); std::swap(m_fd, other.m_fd); return *this; }
HeldFile::~HeldFile() { close(); }
void HeldFile::close() { m_fd = -1; }

namespace FileSystem {
bool fileExists(const QString&) { return false; }
HeldFile createTextFile(const QString&) { throw Failure(Failure::InvalidArgument, QStringLiteral("yapılmadı")); }
void deleteFile(const QString&) { throw Failure(Failure::InvalidArgument, QStringLiteral("yapılmadı")); }
QStringList readLines(const QString&) { throw Failure(Failure::InvalidArgument, QStringLiteral("yapılmadı")); }
void writeLines(const QString&, const QStringList&) { throw Failure(Failure::InvalidArgument, QStringLiteral("yapılmadı")); }
} // namespace FileSystem
