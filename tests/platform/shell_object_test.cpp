#include "platform/failure.h"
#include "platform/shell_object.h"
#include "tests/support/failure_of.h"
#include "tests/support/planted_link.h"
#include "tests/support/temp_install_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class ShellObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { shell.setCurrentDirectory(folder.path()); }

    // A script in the folder with the given permissions.
    QString script(const QString& name, QFile::Permissions permissions) const {
        folder.writeBytes(name, "#!/bin/sh\nexit 0\n");
        EXPECT_TRUE(QFile::setPermissions(folder.file(name), permissions));
        return folder.file(name);
    }

    TempInstallFolder folder;
    SystemShell shell;
};

TEST_F(ShellObjectTest, shouldSayWhyAProgramCannotBeRun) {
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char* name;
        QString program;
        int number; // 0: runnable
        QString reason;
    } cases[] = {
        {"runnable", script("liste", readWrite | QFile::ExeOwner), 0, {}},
        {"fromTheSearchPath", "sh", 0, {}},
        {"relativeToTheCurrentDirectory",
         "./" + QFileInfo(script("yerel", readWrite | QFile::ExeOwner)).fileName(),
         0,
         {}},
        {"missing", folder.file("yok"), Failure::FileNotFound, "Program bulunamadı"},
        {"missingFromTheSearchPath", "lumivar-olmayan-program", Failure::FileNotFound,
         "Program bulunamadı"},
        {"missingFolder", folder.file("yok/liste"), Failure::FileNotFound, "Program bulunamadı"},
        {"withoutRunBit", script("calismaz", readWrite), Failure::PermissionDenied,
         "Programı çalıştırma izni yok"},
        {"aFolder", folder.path(), Failure::PermissionDenied, "Programı çalıştırma izni yok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.number == 0) {
            EXPECT_NO_THROW(shell.requireRunnable(c.program));
            continue;
        }
        const Failure failure = failureOf([&] { shell.requireRunnable(c.program); });
        EXPECT_EQ(failure.number(), c.number);
        EXPECT_EQ(failure.description(), c.reason + ": " + c.program);
    }
}

// The redirection makes a file of its own or refuses; it never writes through a link.
TEST_F(ShellObjectTest, shouldRefuseToRedirectIntoANameThatIsTaken) {
    for (LinkKind kind : {LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard}) {
        SCOPED_TRACE(::testing::PrintToString(kind));
        const PlantedLink link(folder, "tmp.txt", kind);
        shell.run("printf yeni >tmp.txt");
        EXPECT_TRUE(link.targetUnchanged());
        QFile::remove(folder.file("tmp.txt"));
    }
    shell.run("printf yeni >tmp.txt");
    EXPECT_EQ(folder.readBytes("tmp.txt"), QByteArray("yeni"));
}

} // namespace
