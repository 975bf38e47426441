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

// A new file of this process's own, meant for a name (path) that it takes only when
// takeName is called, and reached only through its open descriptor, never by a name
// again: whatever is put under the name later (a link, a FIFO, a device) is never
// written, read or waited on. Mode 0600 whatever the umask; its descriptor is never 0, 1
// or 2. Closes on destruction; a file that never took its name goes with it, one that
// did is left in place.
class ScratchFile {
  public:
    ScratchFile() = default;
    ScratchFile(QString path, QByteArray ownName, int fd);
    ScratchFile(ScratchFile&& other) noexcept;
    ScratchFile& operator=(ScratchFile&& other) noexcept;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    // The name the file is meant for.
    const QString& path() const { return m_path; }
    // Open for reading and writing, and still this object's: a program may write into it.
    int descriptor() const { return m_fd; }
    // Everything written into the file so far, from its start. Fails with 57 on a read error.
    QByteArray readAll() const;
    // Renames the file over path(), in one step replacing what stands there (a file or a
    // link, never a link's target). Fails with 70 when the name is a folder, a read-only or
    // held file, or the folder refuses; 76 when the folder is gone. The file then keeps its
    // own name and path() is left as it was.
    void takeName();
    // Removes the file's name (path() once taken, its own before) while it still names this
    // file; a name that another took over is left alone. Fails with 70 when refused.
    void removeName() const;

  private:
    // The name the file has now, as the platform spells it.
    QByteArray currentName() const;

    QString m_path;
    QByteArray m_ownName; // empty once path() is taken
    int m_fd = -1;
};

// Stands in for the scripting run time's file-system object. Every call that fails
// throws a Failure with the platform's number and a Turkish description:
// 53 file not found, 58 file already exists, 70 access refused, 76 path not found,
// 5 invalid argument. No call writes through a link: a name that this layer creates or
// writes becomes a file of its own, and a link's target is never touched.
namespace FileSystem {

// What a failed call was about, for the wording of its failure.
enum class FailedOn { File, Program };

// Throws the platform's failure for the errno of a failed call on path. For a program,
// 53 "Program bulunamadı" and 70 "Programı çalıştırma izni yok"; the other numbers as
// for a file.
[[noreturn]] void failFromErrno(int error, const QString& path, FailedOn on = FailedOn::File);

// Who may read and write a file that this layer makes.
enum class Sharing {
    ByUmask,  // 0666 less the umask, as the platform makes files
    WithGroup // 0660 whatever the umask: the owner and the group, others nothing
};

bool fileExists(const QString& path);

// Creates a new empty text file, shared as asked, and keeps it held (see HeldFile). Fails
// with 58 when anything is already under the name, a link too, dangling or not (it is
// left untouched), 76 when its folder is missing, 70 when the folder refuses the creation.
[[nodiscard]] HeldFile createTextFile(const QString& path, Sharing sharing = Sharing::ByUmask);

// Deletes a file without force: 70 for a read-only file and for one that this process
// holds; 53 when there is no such file; 76 when its folder is missing. A link is
// removed itself, never its target.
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
// and renamed over the name, so the name holds either the old or the new content
// whatever happens in between. A link under the name (symbolic, dangling or not, or a
// second name of a file) is replaced by the new file and its target left as it was.
// Shared by umask, a replaced file of one name keeps its mode, and in place of a link the
// new file takes the default mode, since a link's target may belong to anyone; shared with
// the group, the file ends at 0660 however it was. A replaced file of one name keeps its
// owner where this process may give it. Fails with 76 when the folder is missing, 70
// when refused, when the name is a folder or a read-only file, 61 when the disk is full,
// 57 on a device error; a failure leaves the old name as it was and no new file.
void writeLines(const QString& path, const QStringList& lines, Sharing sharing = Sharing::ByUmask);

// Makes a new empty scratch file for the name, under a name of its own beside it; the
// name itself is not touched until ScratchFile::takeName. Fails with 70 when the name is
// a folder, a read-only or held file, or the folder refuses; 76 when the folder is
// missing; 61 when the disk is full.
[[nodiscard]] ScratchFile createScratchFile(const QString& path);

} // namespace FileSystem
