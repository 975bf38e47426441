#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A file this process created and still holds open without allowing its deletion:
// FileSystem::deleteFile refuses it with 70 until the handle is closed or destroyed.
class HeldFile {
  public:
    HeldFile() = default;
    explicit HeldFile(QString path, int fd);
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    void close();

  private:
    QString m_path;
    int m_fd = -1;
};

// Stands in for the scripting run time's file-system object. Every call that fails
// throws a Failure with the platform's number and a Turkish description:
// 53 file not found, 58 file already exists, 70 access refused, 76 path not found,
// 5 invalid argument.
namespace FileSystem {

bool fileExists(const QString& path);

// Creates a new empty text file and keeps it held (see HeldFile). Fails with 58 when
// a file is already there (it is left untouched), 76 when its folder is missing,
// 70 when the folder refuses the creation.
[[nodiscard]] HeldFile createTextFile(const QString& path);

// Deletes a file without force: 70 for a read-only file and for one that this process
// holds; 53 when there is no such file; 76 when its folder is missing.
void deleteFile(const QString& path);

// Reads a whole file as it lies on disk, for a caller with line rules of its own.
// Fails with 53 when the file is missing, 76 when its folder is, 70 when it may not be
// read (a folder included).
QByteArray readContent(const QString& path);

// Reads every line of a text file by the rules of splitLines. Fails with 53 when the
// file is missing, 76 when its folder is, 70 when it may not be read.
QStringList readLines(const QString& path);

// Replaces the content of a text file with the lines, each followed by CR LF; creates
// the file when it is missing. The content goes to a new file beside it, which is synced
// and renamed over the old one, so the file holds either the old or the new content
// whatever happens in between; a replaced file keeps its mode. Fails with 76 when the
// folder is missing, 70 when refused or when the file is read-only, 61 when the disk is
// full, 57 on a device error; a failure leaves the old file and no new one.
void writeLines(const QString& path, const QStringList& lines);

} // namespace FileSystem
