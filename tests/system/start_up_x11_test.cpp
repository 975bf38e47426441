// The terminal started on a real X server with its error output closed, as some
// launchers start it: its X connection would take descriptor 2 and the first warning
// written there (here the missing XDG_RUNTIME_DIR's) would garble the connection, and
// the window would never come.
#include "tests/support/temp_install_folder.h"
#include "tests/system/launched_program.h"

#include <gtest/gtest.h>

namespace {

TEST(StartUpX11Test, shouldShowTheWindowWhenStartedWithErrorOutputClosed) {
    TempInstallFolder folder;
    folder.writeInstallSettings("engine=SQLite\n");
    Launch how;
    how.errorsClosed = true;
    how.environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    const Finished terminal =
        launch(QStringLiteral(LUMIVAR_SYSTEM_TERMINAL_START), {folder.path(), "true"}, how);

    EXPECT_EQ(terminal.exitCode, 0) << terminal.output.toStdString();
    EXPECT_TRUE(terminal.output.startsWith(QStringLiteral("shown\n")))
        << terminal.output.toStdString();
}

} // namespace
