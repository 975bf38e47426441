/*
 * Tests FileSystem, HeldFile and ScratchFile in throwaway folders: creating, deleting, reading and
 * writing CRLF text files, and the Failure number each refusal carries. A HeldFile keeps its file
 * from being deleted until it is closed, destroyed or replaced. writeLines swaps in new content
 * whole, so a failed write leaves the old bytes and no stray entry. The Sharing and planted-link
 * cases fix what mode and owner a written file ends up with. A ScratchFile is owner-only and
 * reached through its descriptor, and it touches its name only through takeName and removeName, so
 * the tests write to the descriptor, plant things under the name and check the folder listing.
 */
#include "platform/failure.h"
#include "platform/file_system.h"
#include "tests/support/planted_link.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_install_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the call and gives the number of the Failure it threw, or 0 when it threw none.
int failureNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

class FileSystemTest : public ::testing::Test {
  protected:
    // A fresh folder per test. entries() lists everything in it, hidden and system entries
    // included, so a temporary left behind by a write would show.
    TempInstallFolder folder;
    // A file under a folder that does not exist, for the PathNotFound cases.
    QString missingFolderFile() const { return folder.file(QStringLiteral("yok/dosya.txt")); }
    QStringList entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(FileSystemTest, shouldCreateAnEmptyFileAndHoldIt) {
    const QString path = folder.file(QStringLiteral("yeni.txt"));
    // createTextFile makes an empty file and returns it held open under exactly the path given.
    HeldFile held = FileSystem::createTextFile(path);
    EXPECT_TRUE(held.isOpen());
    EXPECT_EQ(held.path(), path);
    EXPECT_TRUE(FileSystem::fileExists(path));
    EXPECT_EQ(folder.readBytes(QStringLiteral("yeni.txt")), QByteArray());
}

TEST_F(FileSystemTest, shouldRefuseToCreateAFileThatIsThereAndLeaveItUntouched) {
    folder.writeBytes(QStringLiteral("var.txt"), "eski\r\n");
    const QString path = folder.file(QStringLiteral("var.txt"));
    // An existing file is refused with FileAlreadyExists, the description names the path, and the
    // old bytes stay as they were.
    try {
        (void)FileSystem::createTextFile(path);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::FileAlreadyExists);
        EXPECT_TRUE(failure.description().contains(path));
    }
    EXPECT_EQ(folder.readBytes(QStringLiteral("var.txt")), QByteArray("eski\r\n"));
}

TEST_F(FileSystemTest, shouldReportAMissingFolderAsPathNotFound) {
    const QString path = missingFolderFile();
    // Every operation reports a missing parent folder as PathNotFound rather than FileNotFound,
    // and none of them creates the folder.
    EXPECT_EQ(failureNumberOf([&] { (void)FileSystem::createTextFile(path); }),
              Failure::PathNotFound);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }), Failure::PathNotFound);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::readLines(path); }), Failure::PathNotFound);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::writeLines(path, {}); }), Failure::PathNotFound);
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("yok"))).exists());
}

TEST_F(FileSystemTest, shouldReportAMissingFileAsFileNotFound) {
    const QString path = folder.file(QStringLiteral("yok.txt"));
    EXPECT_FALSE(FileSystem::fileExists(path));
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }), Failure::FileNotFound);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::readLines(path); }), Failure::FileNotFound);
}

TEST_F(FileSystemTest, shouldNotTakeAFolderForAFile) {
    QDir(folder.path()).mkdir(QStringLiteral("klasor"));
    const QString path = folder.file(QStringLiteral("klasor"));
    // A folder under the name counts as no file: fileExists is false, and deleteFile says
    // FileNotFound and leaves the folder.
    EXPECT_FALSE(FileSystem::fileExists(path));
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }), Failure::FileNotFound);
    EXPECT_TRUE(QDir(path).exists());
}

TEST_F(FileSystemTest, shouldRefuseToDeleteOrWriteAReadOnlyFile) {
    folder.writeBytes(QStringLiteral("salt.txt"), "x\r\n");
    const QString path = folder.file(QStringLiteral("salt.txt"));
    // Owner and group may only read. deleteFile must refuse with PermissionDenied even though, on
    // POSIX, the writable folder alone would allow the unlink, and writeLines must refuse as well.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }), Failure::PermissionDenied);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::writeLines(path, {QStringLiteral("y")}); }),
              Failure::PermissionDenied);
    EXPECT_EQ(folder.readBytes(QStringLiteral("salt.txt")), QByteArray("x\r\n"));
}

TEST_F(FileSystemTest, shouldRefuseToDeleteAHeldFileUntilItIsClosed) {
    const QString path = folder.file(QStringLiteral("onemsiz"));
    HeldFile held = FileSystem::createTextFile(path);
    // While the file is held, deleting fails with PermissionDenied. The check follows the file
    // rather than the path text, as the ./ spelling shows.
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }), Failure::PermissionDenied);
    // Another spelling of the same file is still the held file.
    const QString otherSpelling = folder.path() + QStringLiteral("/./onemsiz");
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(otherSpelling); }),
              Failure::PermissionDenied);
    EXPECT_TRUE(FileSystem::fileExists(path));

    // Once closed, the same path deletes normally.
    held.close();
    EXPECT_FALSE(held.isOpen());
    FileSystem::deleteFile(path);
    EXPECT_FALSE(FileSystem::fileExists(path));
}

TEST_F(FileSystemTest, shouldKeepAFileHeldAcrossAMoveAndReleaseItOnDestruction) {
    const QString path = folder.file(QStringLiteral("onemsiz2"));
    {
        HeldFile outer;
        {
            HeldFile inner = FileSystem::createTextFile(path);
            // Move-assignment carries the hold to outer, so the end of inner's scope does not
            // release it. outer's destruction does, which lets the delete after the block go
            // through.
            outer = std::move(inner);
        }
        EXPECT_TRUE(outer.isOpen());
        EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(path); }),
                  Failure::PermissionDenied);
    }
    FileSystem::deleteFile(path);
    EXPECT_FALSE(FileSystem::fileExists(path));
}

TEST_F(FileSystemTest, shouldReleaseTheOldFileWhenAHeldFileIsReplaced) {
    const QString first = folder.file(QStringLiteral("onemsiz2"));
    const QString second = folder.file(QStringLiteral("onemsiz3"));
    HeldFile held = FileSystem::createTextFile(first);
    // Assigning a new HeldFile releases the first file, which can then be deleted, while the
    // second stays held.
    held = FileSystem::createTextFile(second);
    FileSystem::deleteFile(first);
    EXPECT_EQ(failureNumberOf([&] { FileSystem::deleteFile(second); }), Failure::PermissionDenied);
}

TEST_F(FileSystemTest, shouldReplaceTheWholeContentWhenWriting) {
    folder.writeBytes(QStringLiteral("a.txt"), "uzun eski icerik\r\nikinci\r\n");
    const QString path = folder.file(QStringLiteral("a.txt"));
    // Every line ends with CRLF, the last one included: {"5", ""} gives 5\r\n\r\n, none of the
    // longer old content survives, and readLines gives back the same two lines.
    FileSystem::writeLines(path, {QStringLiteral("5"), QString()});
    EXPECT_EQ(folder.readBytes(QStringLiteral("a.txt")), QByteArray("5\r\n\r\n"));
    EXPECT_EQ(FileSystem::readLines(path), QStringList({QStringLiteral("5"), QString()}));
}

// A file-size limit makes the write fail half-way, as a full disk does.
TEST_F(FileSystemTest, shouldKeepTheOldContentWhenTheDiskFillsDuringTheWrite) {
    folder.writeBytes(QStringLiteral("a.txt"), "eski\r\n");
    // 100 lines of 40 characters plus CRLF come to 4200 bytes, well past the 1024-byte limit set
    // below.
    const QStringList lines(100, QString(40, u'x'));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going over the limit gives a failed write instead of killing the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int number = failureNumberOf(
        [&] { FileSystem::writeLines(folder.file(QStringLiteral("a.txt")), lines); });
    // The limit and the handler are put back before the checks, so later tests run without them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(number, Failure::DiskFull);
    // The old content must survive and no temporary may remain, as if the new content were written
    // elsewhere and swapped in only on success.
    EXPECT_EQ(folder.readBytes(QStringLiteral("a.txt")), QByteArray("eski\r\n"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("a.txt")});
}

TEST_F(FileSystemTest, shouldRefuseToWriteOverAFolder) {
    QDir(folder.path()).mkdir(QStringLiteral("klasor"));
    // A folder under the name is refused with PermissionDenied, and the folder and listing are
    // left as they were.
    EXPECT_EQ(failureNumberOf(
                  [&] { FileSystem::writeLines(folder.file(QStringLiteral("klasor")), {"x"}); }),
              Failure::PermissionDenied);
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("klasor"))).exists());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("klasor")});
}

TEST_F(FileSystemTest, shouldKeepTheModeOfAReplacedFileOfItsOwn) {
    folder.writeBytes(QStringLiteral("a.txt"), "eski\r\n");
    const QString path = folder.file(QStringLiteral("a.txt"));
    // A file the process owns keeps its 0640 mode through a replace instead of taking a mode from
    // the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    FileSystem::writeLines(path, {QStringLiteral("yeni")});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.readBytes(QStringLiteral("a.txt")), QByteArray("yeni\r\n"));
}

// Members of the group take turns on the settings files: whatever the umask of the one
// who made or last wrote a file, the others may read and replace it, and no other
// account may read it.
TEST_F(FileSystemTest, shouldShareAGroupFileWithTheGroupAloneWhateverTheUmask) {
    // Under umasks 0002, 0022 and 0077, the three routes must all end at 0660, group read and
    // write with nothing for others: creating a file, writing a new one, and replacing one that
    // was 0644.
    for (const mode_t mask : {0002, 0022, 0077}) {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
        TempInstallFolder place;
        place.writeBytes("eski.txt", "eski\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(place.file("eski.txt")).constData(), 0644), 0);
        const UmaskFor umask(mask);

        const HeldFile created =
            FileSystem::createTextFile(place.file("yeni.txt"), FileSystem::Sharing::WithGroup);
        FileSystem::writeLines(place.file("yazilan.txt"), {"x"}, FileSystem::Sharing::WithGroup);
        FileSystem::writeLines(place.file("eski.txt"), {"x"}, FileSystem::Sharing::WithGroup);

        for (const char* name : {"yeni.txt", "yazilan.txt", "eski.txt"}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(place.file(name)).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0660u) << name;
        }
    }
}

// Another account may plant a link under a name the programs write.
class PlantedLinkTest : public FileSystemTest, public ::testing::WithParamInterface<LinkKind> {
  protected:
    // Parameterised over symbolic, dangling and hard links planted under bag.txt. PlantedLink
    // reports whether the name has become a file of its own and whether the link's target kept its
    // content.
    const QString name = QStringLiteral("bag.txt");
    QString path() const { return folder.file(name); }
};

TEST_P(PlantedLinkTest, shouldWriteAFileOfItsOwnInPlaceOfTheLinkWithTheDefaultMode) {
    const PlantedLink link(folder, name, GetParam());
    // writeLines must not write through the link. The name becomes a new file with the new
    // content, the target is left alone, and the mode is 0666 less the umask rather than anything
    // copied from the target.
    FileSystem::writeLines(path(), {QStringLiteral("yeni")});

    QByteArray content;
    EXPECT_TRUE(link.nameIsFileOfItsOwn(&content));
    EXPECT_EQ(content, QByteArray("yeni\r\n"));
    EXPECT_TRUE(link.targetUnchanged());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

TEST_P(PlantedLinkTest, shouldRefuseToCreateAFileWhereALinkIs) {
    const PlantedLink link(folder, name, GetParam());
    // Any link under the name, even a dangling one, counts as an existing file for createTextFile.
    EXPECT_EQ(failureNumberOf([&] { (void)FileSystem::createTextFile(path()); }),
              Failure::FileAlreadyExists);
    EXPECT_TRUE(link.targetUnchanged());
}

TEST_P(PlantedLinkTest, shouldDeleteTheLinkAndNotItsTarget) {
    const PlantedLink link(folder, name, GetParam());
    // Deleting removes the link itself. The folder ends empty, and the target keeps its content.
    FileSystem::deleteFile(path());
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(link.targetUnchanged());
}

TEST_P(PlantedLinkTest, shouldPutAScratchFileOfItsOwnInPlaceOfTheLink) {
    const PlantedLink link(folder, name, GetParam());
    ScratchFile scratch = FileSystem::createScratchFile(path());
    // Bytes go in through the descriptor, and only takeName puts the scratch file under the name
    // in place of the link.
    ASSERT_EQ(::write(scratch.descriptor(), "liste", 5), 5);
    scratch.takeName();

    QByteArray content;
    EXPECT_TRUE(link.nameIsFileOfItsOwn(&content));
    EXPECT_EQ(content, QByteArray("liste"));
    EXPECT_EQ(scratch.readAll(), QByteArray("liste"));
    // removeName clears the name, leaving the folder empty and the target untouched.
    scratch.removeName();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(link.targetUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Links, PlantedLinkTest,
                         ::testing::Values(LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard),
                         [](const ::testing::TestParamInfo<LinkKind>& info) {
                             // Each LinkKind runs every PlantedLinkTest case, named after the
                             // printed kind.
                             return ::testing::PrintToString(info.param);
                         });

TEST_F(FileSystemTest, shouldMakeAScratchFileOrSayWhyItCannotBeHad) {
    // Each case arranges a fresh folder, then tries to make a scratch file and take the name.
    // Success must leave just an empty tmp.txt, replacing any old content, while a refusal must
    // leave the listing exactly as it was.
    const struct {
        const char* name;
        std::function<void(const TempInstallFolder&)> arrange;
        QString path;
        int number; // 0: made
    } cases[] = {
        {"nothingThere", [](const TempInstallFolder&) {}, "tmp.txt", 0},
        {"oldFile", [](const TempInstallFolder& f) { f.writeBytes("tmp.txt", "eski"); }, "tmp.txt",
         0},
        {"folderUnderTheName",
         [](const TempInstallFolder& f) { QDir(f.path()).mkpath("tmp.txt/icinde"); }, "tmp.txt",
         Failure::PermissionDenied},
        {"readOnlyFile",
         [](const TempInstallFolder& f) {
             f.writeBytes("tmp.txt", "eski");
             // Owner read only, which makes the name one that may not be replaced.
             QFile::setPermissions(f.file("tmp.txt"), QFile::ReadOwner);
         },
         "tmp.txt", Failure::PermissionDenied},
        {"missingFolder", [](const TempInstallFolder&) {}, "yok/tmp.txt", Failure::PathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstallFolder place;
        c.arrange(place);
        const auto names = [&] {
            return QDir(place.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        const QStringList before = names();
        const int number =
            failureNumberOf([&] { FileSystem::createScratchFile(place.file(c.path)).takeName(); });
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(names(), c.number == 0 ? QStringList{"tmp.txt"} : before);
        if (c.number == 0) {
            EXPECT_EQ(place.readBytes("tmp.txt"), QByteArray());
        }
    }
}

// The name keeps what it held until the scratch file takes it; a scratch file that never
// took it leaves nothing behind.
TEST_F(FileSystemTest, shouldTouchTheNameOnlyWhenTheScratchFileTakesIt) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken" : "notTaken");
        TempInstallFolder place;
        place.writeBytes("tmp.txt", "eski liste");
        const QString path = place.file("tmp.txt");
        {
            ScratchFile scratch = FileSystem::createScratchFile(path);
            ASSERT_EQ(::write(scratch.descriptor(), "yeni", 4), 4);
            // Bytes written through the descriptor are not yet under the name; the old listing
            // stays readable there until takeName.
            EXPECT_EQ(place.readBytes("tmp.txt"), QByteArray("eski liste"));
            if (taken) {
                scratch.takeName();
                EXPECT_EQ(place.readBytes("tmp.txt"), QByteArray("yeni"));
            }
        }
        // Whether or not the name was taken, leaving the scope leaves only tmp.txt, so a scratch
        // file that never took the name removes itself.
        EXPECT_EQ(
            QDir(place.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"tmp.txt"});
        EXPECT_EQ(place.readBytes("tmp.txt"),
                  taken ? QByteArray("yeni") : QByteArray("eski liste"));
    }
}

// What was put under the name after the file was made, and may not be replaced, stays;
// the listing already written is still there to read, and goes with the object.
TEST_F(FileSystemTest, shouldRefuseToTakeANameThatMayNotBeReplaced) {
    const struct {
        const char* name;
        std::function<void(const TempInstallFolder&)> plant;
    } cases[] = {
        {"folder", [](const TempInstallFolder& f) { QDir(f.path()).mkpath("tmp.txt/icinde"); }},
        {"readOnlyFile",
         [](const TempInstallFolder& f) {
             f.writeBytes("tmp.txt", "salt okunur");
             QFile::setPermissions(f.file("tmp.txt"), QFile::ReadOwner);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstallFolder place;
        {
            // The folder or read-only file is planted only after the scratch file exists.
            ScratchFile scratch = FileSystem::createScratchFile(place.file("tmp.txt"));
            ASSERT_EQ(::write(scratch.descriptor(), "liste", 5), 5);
            c.plant(place);
            const QStringList planted =
                QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

            // takeName refuses with PermissionDenied. The bytes stay readable through the object,
            // and the planted entry is left exactly as it was.
            EXPECT_EQ(failureNumberOf([&] { scratch.takeName(); }), Failure::PermissionDenied);
            EXPECT_EQ(scratch.readAll(), QByteArray("liste"));
            EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                      planted);
        }
        // Destroying the object leaves only the planted tmp.txt.
        EXPECT_EQ(
            QDir(place.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"tmp.txt"});
    }
}

// Group members who share the folder could otherwise read the listing, or write a false
// one into it by name before it is read.
TEST_F(FileSystemTest, shouldMakeTheScratchFileItsOwnersAloneWhateverTheUmask) {
    // Every umask, from 0000 through 0277 (which even masks owner write), must give 0600, both on
    // the descriptor before takeName and on the name after it.
    for (const mode_t mask : {0002, 0000, 0022, 0077, 0277}) {
        SCOPED_TRACE(::testing::Message() << "umask " << std::oct << mask);
        TempInstallFolder place;
        const UmaskFor umask(mask);
        ScratchFile scratch = FileSystem::createScratchFile(place.file("tmp.txt"));
        struct stat st {};
        ASSERT_EQ(::fstat(scratch.descriptor(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        scratch.takeName();
        ASSERT_EQ(::stat(QFile::encodeName(place.file("tmp.txt")).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

// A terminal started with standard input closed would otherwise get its scratch file as
// descriptor 0, which a program it starts has replaced before it writes.
TEST_F(FileSystemTest, shouldNeverGiveAScratchFileAStandardDescriptor) {
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        int descriptor = -1;
        {
            // With standard descriptor 0, 1 or 2 closed for the scope, the lowest free number
            // would be that one. The scratch file must still get a descriptor above 2.
            const StandardDescriptorTaken closed(standard, StandardDescriptorTaken::Closed);
            const ScratchFile scratch = FileSystem::createScratchFile(folder.file("tmp.txt"));
            descriptor = scratch.descriptor();
        }
        // The descriptor is recorded inside the scope and compared only after the standard
        // descriptor is back.
        EXPECT_GT(descriptor, STDERR_FILENO) << standard;
    }
}

// Once made, the file is reached through its descriptor alone: what another puts under the
// name is neither read nor removed.
TEST_F(FileSystemTest, shouldKeepToItsOwnFileWhenTheNameIsTakenOver) {
    const QString path = folder.file("tmp.txt");
    ScratchFile scratch = FileSystem::createScratchFile(path);
    ASSERT_EQ(::write(scratch.descriptor(), "liste", 5), 5);
    scratch.takeName();
    folder.writeBytes("baska", "başka");
    // rename puts another file under the name after takeName.
    ASSERT_EQ(::rename(QFile::encodeName(folder.file("baska")).constData(),
                       QFile::encodeName(path).constData()),
              0);

    // readAll still gives the scratch file's own bytes through the descriptor, and removeName
    // leaves the other file in place.
    EXPECT_EQ(scratch.readAll(), QByteArray("liste"));
    scratch.removeName();
    EXPECT_EQ(folder.readBytes("tmp.txt"), QByteArray("başka"));
    // With the name gone altogether, removeName must not throw.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_NO_THROW(scratch.removeName());
}

} // namespace
