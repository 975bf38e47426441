/*
 * Checks SystemShell::run, which starts a program in the shell's current directory with its output
 * going to an already open descriptor, waits for its end and returns a ProgramEnd holding the exit
 * code and signal. Each test writes a small /bin/sh script into one temporary folder and a scratch
 * file into another, runs the script and reads the scratch file back. StandardDescriptorTaken
 * rearranges the standard descriptors the way a launcher might leave them. Start failures, and
 * ends judged by failUnlessSucceeded, reach the caller as a Failure.
 */
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/shell_object.h"
#include "tests/support/failure_of.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_install_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ShellObjectTest : public ::testing::Test {
  protected:
    // Every test runs programs from the script folder; the relative ./liste case depends on this.
    void SetUp() override { shell.setCurrentDirectory(folder.path()); }

    // A script in the folder with the given body and permissions.
    QString script(const QString& name, const QByteArray& body,
                   QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner) const {
        // The shebang is prepended, so each body runs under /bin/sh when it is executed directly.
        folder.writeBytes(name, "#!/bin/sh\n" + body);
        // EXPECT rather than ASSERT: a failed permission change is recorded but does not stop the
        // test.
        EXPECT_TRUE(QFile::setPermissions(folder.file(name), permissions));
        return folder.file(name);
    }

    TempInstallFolder folder;
    TempInstallFolder outputs;
    SystemShell shell;
};

// The program writes into the open file it was given, from the shell's folder, with no
// input; its errors go nowhere.
TEST_F(ShellObjectTest, shouldRunTheProgramInItsFolderWithItsOutputIntoTheOpenFile) {
    const QString program =
        script("liste", "pwd\nread line || echo girdi-yok\necho hata >&2\nexit 7\n");
    const struct {
        const char* name;
        QString program;
    } cases[] = {
        {"absolutePath", program},
        {"relativeToTheCurrentDirectory", "./liste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
        EXPECT_EQ(shell.run(c.program, output.descriptor(), {}).exitCode, 7);
        // Only pwd's line and girdi-yok appear: the stderr text went nowhere, and the read found
        // no input.
        EXPECT_EQ(output.readAll(),
                  QFile::encodeName(QDir(folder.path()).canonicalPath()) + "\ngirdi-yok\n");
    }
}

// A terminal started with one of its standard descriptors closed gets them for the files
// it opens; what it hands on must still reach the program.
TEST_F(ShellObjectTest, shouldHandTheOutputOnWhateverDescriptorsThisProcessHas) {
    const QString program = script("liste", "pwd\necho liste\n");
    const QByteArray expected =
        QFile::encodeName(QDir(folder.path()).canonicalPath()) + "\nliste\n";
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        for (const bool outputThere : {false, true}) {
            const std::string name =
                std::to_string(standard) + (outputThere ? "IsTheOutput" : "Closed");
            SCOPED_TRACE(name);
            const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
            ProgramEnd end{-1, 0};
            QString failure;
            {
                // Until this block ends, the standard descriptor either holds the output file or
                // stays closed. For example, standard 1 with outputThere runs the program with
                // output descriptor 1.
                const StandardDescriptorTaken taken(
                    standard, outputThere ? output.descriptor() : StandardDescriptorTaken::Closed);
                try {
                    // When the output sits on the standard descriptor, run gets that very number
                    // as the output, so moving descriptors into place must not clobber it.
                    end = shell.run(program, outputThere ? standard : output.descriptor(), {});
                } catch (const Failure& f) {
                    failure = f.text();
                }
            }
            // Checked only after the block has ended and taken has been destroyed.
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            EXPECT_TRUE(end.succeeded());
            EXPECT_EQ(output.readAll(), expected);
        }
    }
}

// A descriptor that the terminal inherited without close-on-exec is none of the
// program's business; nor are the output and the folder that it was handed through.
TEST_F(ShellObjectTest, shouldHandTheProgramNoDescriptorButTheStandardThree) {
    // Far above what the shell running the script opens for itself.
    const int inherited = ::fcntl(STDOUT_FILENO, F_DUPFD, 100);
    // ASSERT, because the script below would otherwise test an invalid number.
    ASSERT_GE(inherited, 100);
    const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
    // The script lists which of these numbers are open in it through its own /proc entry; neither
    // the inherited copy nor the output's original number may appear.
    const QByteArray numbers =
        "0 1 2 " + QByteArray::number(inherited) + ' ' + QByteArray::number(output.descriptor());
    const QString program =
        script("liste",
               "for fd in " + numbers + "; do [ -e /proc/$$/fd/$fd ] && echo $fd; done\nexit 0\n");

    const ProgramEnd end = shell.run(program, output.descriptor(), {});
    ::close(inherited);

    EXPECT_TRUE(end.succeeded());
    EXPECT_EQ(output.readAll(), QByteArray("0\n1\n2\n"));
}

// Whatever fails once the program runs reaches the caller after the program's end, and
// leaves no child behind.
TEST_F(ShellObjectTest, shouldWaitForTheProgramBeforeAFailureOnceStartedReachesTheCaller) {
    // The script waits for the file basla before writing, so it is still running when the callback
    // throws.
    const QString program =
        script("liste", "while [ ! -e basla ]; do sleep 0.01; done\necho son\n");
    const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
    int calls = 0;
    const Failure failure = failureOf([&] {
        // The callback creates basla, which lets the program finish, and then throws while the
        // program is still running.
        shell.run(program, output.descriptor(), [&] {
            ++calls;
            folder.writeBytes("basla", {});
            throw Failure(Failure::PermissionDenied, QStringLiteral("İzin verilmedi: tmp.txt"));
        });
    });

    EXPECT_EQ(calls, 1);
    // text() joins number and description as "number - description"; 70 is this PermissionDenied
    // failure's number, as the text shows.
    EXPECT_EQ(failure.text(), QStringLiteral("70 - İzin verilmedi: tmp.txt"));
    // son was written, so the program ran to its end before the failure reached the caller.
    EXPECT_EQ(output.readAll(), QByteArray("son\n"));
    errno = 0;
    // waitpid(-1) failing with ECHILD shows that no child of this process is left unreaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// How the program ended, and the failure the terminal shows for it.
TEST_F(ShellObjectTest, shouldSayHowTheProgramEnded) {
    // On a normal exit the failure number is the exit code. On a signal the number is 128 plus the
    // signal (137 for SIGKILL's 9, 143 for SIGTERM's 15) while exitCode stays 0.
    const struct {
        const char* name;
        QByteArray body;
        ProgramEnd end;
        QString failure; // empty: none
    } cases[] = {
        {"exit0", "echo liste\n", {0, 0}, {}},
        {"exit3", "echo liste\nexit 3\n", {3, 0}, "3 - Program 3 çıkış koduyla sona erdi: "},
        {"exit255", "exit 255\n", {255, 0}, "255 - Program 255 çıkış koduyla sona erdi: "},
        {"killed",
         "printf 10.9.\nkill -KILL $$\n",
         {0, SIGKILL},
         "137 - Program 9 numaralı sinyalle (SIGKILL) sonlandırıldı: "},
        {"terminated",
         "kill -TERM $$\n",
         {0, SIGTERM},
         "143 - Program 15 numaralı sinyalle (SIGTERM) sonlandırıldı: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = script("liste", c.body);
        const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
        const ProgramEnd end = shell.run(program, output.descriptor(), {});
        EXPECT_EQ(end.exitCode, c.end.exitCode);
        EXPECT_EQ(end.signal, c.end.signal);
        EXPECT_EQ(end.succeeded(), c.failure.isEmpty());
        if (c.failure.isEmpty()) {
            EXPECT_NO_THROW(failUnlessSucceeded(end, program));
        } else {
            // The description ends with the program path exactly as it was passed to run.
            EXPECT_EQ(failureOf([&] { failUnlessSucceeded(end, program); }).text(),
                      c.failure + program);
        }
    }
}

TEST_F(ShellObjectTest, shouldSayWhyAProgramCannotBeStarted) {
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    // A name without a slash is looked up on the search path; a name with one is a path. Missing
    // files or folders give FileNotFound, and a file without the run bit, or a folder, gives
    // PermissionDenied.
    const struct {
        const char* name;
        QString program;
        int number; // 0: started
        QString reason;
    } cases[] = {
        {"fromTheSearchPath", "true", 0, {}},
        {"missing", folder.file("yok"), Failure::FileNotFound, "Program bulunamadı"},
        {"missingFromTheSearchPath", "lumivar-olmayan-program", Failure::FileNotFound,
         "Program bulunamadı"},
        {"missingFolder", folder.file("yok/liste"), Failure::FileNotFound, "Program bulunamadı"},
        {"withoutRunBit", script("calismaz", "exit 0\n", readWrite), Failure::PermissionDenied,
         "Programı çalıştırma izni yok"},
        {"aFolder", folder.path(), Failure::PermissionDenied, "Programı çalıştırma izni yok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
        if (c.number == 0) {
            EXPECT_TRUE(shell.run(c.program, output.descriptor(), {}).succeeded());
            continue;
        }
        const Failure failure = failureOf([&] { shell.run(c.program, output.descriptor(), {}); });
        EXPECT_EQ(failure.number(), c.number);
        // The description is the reason, then ": ", then the program as it was passed.
        EXPECT_EQ(failure.description(), c.reason + ": " + c.program);
    }
}

TEST_F(ShellObjectTest, shouldFailWithPathNotFoundWhenItsFolderIsGone) {
    const QString program = script("liste", "exit 0\n");
    TempInstallFolder gone;
    shell.setCurrentDirectory(gone.path());
    // The folder is removed after it was set, so the failure comes from run trying to enter it,
    // not from setCurrentDirectory.
    ASSERT_TRUE(QDir(gone.path()).removeRecursively());
    const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
    EXPECT_EQ(failureOf([&] { shell.run(program, output.descriptor(), {}); }).number(),
              Failure::PathNotFound);
}

} // namespace
