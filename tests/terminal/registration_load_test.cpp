#include "tests/support/temp_install_folder.h"
#include "tests/terminal/registration_load.h"

#include <gtest/gtest.h>

namespace {

// Many terminals, each its own process, register against one SQLite file at once: the
// busy time-out makes every one wait its turn, and each name keeps one row.
TEST(RegistrationLoadTest, shouldRegisterEveryTerminalOnceWhenManyRegisterAtOnce) {
    constexpr int Terminals = 10;
    constexpr int Registrations = 5;
    TempInstallFolder folder;
    folder.createSqliteDatabase();

    QList<QStringList> workers;
    for (int i = 0; i < Terminals; ++i)
        workers << workerArguments(folder.path(), Registrations, i, 1);
    const LoadRun run = runWorkers(workers, 300000);

    EXPECT_EQ(run.failedProcesses, 0) << run.errors.toStdString();
    QMap<QString, int> expected;
    for (int i = 0; i < Terminals; ++i)
        expected.insert(terminalName(i), 1);
    EXPECT_EQ(rowsPerName(folder.path()), expected);
}

} // namespace
