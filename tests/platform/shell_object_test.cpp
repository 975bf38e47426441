#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/shell_object.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_install_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ShellObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { shell.setCurrentDirectory(folder.path()); }

    // A script in the folder with the given body and permissions.
    QString script(const QString& name, const QByteArray& body,
                   QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner) const {
        folder.writeBytes(name, "#!/bin/sh\n" + body);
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
        EXPECT_EQ(shell.run(c.program, output.descriptor()), 7);
        EXPECT_EQ(output.readAll(),
                  QFile::encodeName(QDir(folder.path()).canonicalPath()) + "\ngirdi-yok\n");
    }
}

TEST_F(ShellObjectTest, shouldSayWhyAProgramCannotBeStarted) {
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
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
            EXPECT_EQ(shell.run(c.program, output.descriptor()), 0);
            continue;
        }
        const Failure failure = failureOf([&] { shell.run(c.program, output.descriptor()); });
        EXPECT_EQ(failure.number(), c.number);
        EXPECT_EQ(failure.description(), c.reason + ": " + c.program);
    }
}

TEST_F(ShellObjectTest, shouldFailWithPathNotFoundWhenItsFolderIsGone) {
    const QString program = script("liste", "exit 0\n");
    TempInstallFolder gone;
    shell.setCurrentDirectory(gone.path());
    ASSERT_TRUE(QDir(gone.path()).removeRecursively());
    const ScratchFile output = FileSystem::createScratchFile(outputs.file("cikti"));
    EXPECT_EQ(failureOf([&] { shell.run(program, output.descriptor()); }).number(),
              Failure::PathNotFound);
}

} // namespace
