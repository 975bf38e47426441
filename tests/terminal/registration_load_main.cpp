// The full-size load run: TERMINALS processes (50) each register their own name and
// address REGISTRATIONS times (20) against one SQLite file at once; then the same
// registrations by one process in turn, and the same delete and insert pairs by one
// plain process on one connection. Prints the wall time and registrations per second.
//   terminal_registration_load [TERMINALS [REGISTRATIONS]]
#include "tests/support/temp_install_folder.h"
#include "tests/terminal/registration_load.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

bool report(const char* what, const LoadRun& run, const QString& folder, int terminals,
            int registrations) {
    const int total = terminals * registrations;
    const QMap<QString, int> rows = rowsPerName(folder);
    bool oneRowEach = rows.size() == terminals;
    for (int count : rows)
        oneRowEach = oneRowEach && count == 1;
    std::printf("%-44s %6d registrations  %8.2f s  %8.1f registrations/s  failed processes: %d"
                "  one row per name: %s\n",
                what, total, run.milliseconds / 1000.0, total * 1000.0 / run.milliseconds,
                run.failedProcesses, oneRowEach ? "yes" : "NO");
    if (run.failedProcesses > 0)
        std::fputs(run.errors.toUtf8().constData(), stderr);
    return run.failedProcesses == 0 && oneRowEach;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int terminals = argc > 1 ? std::atoi(argv[1]) : 50;
    const int registrations = argc > 2 ? std::atoi(argv[2]) : 20;
    constexpr int TimeoutMs = 600000;
    bool ok = true;

    {
        TempInstallFolder folder;
        folder.createSqliteDatabase();
        QList<QStringList> workers;
        for (int i = 0; i < terminals; ++i)
            workers << workerArguments(folder.path(), registrations, i, 1);
        ok &= report("processes at once, one terminal each", runWorkers(workers, TimeoutMs),
                     folder.path(), terminals, registrations);
    }
    {
        TempInstallFolder folder;
        folder.createSqliteDatabase();
        ok &= report(
            "one process, every terminal in turn",
            runWorkers({workerArguments(folder.path(), registrations, 0, terminals)}, TimeoutMs),
            folder.path(), terminals, registrations);
    }
    {
        TempInstallFolder folder;
        folder.createSqliteDatabase();
        ok &= report("one plain process, delete+insert pairs",
                     runWorkers({workerArguments(folder.path(), registrations, 0, terminals, true)},
                                TimeoutMs),
                     folder.path(), terminals, registrations);
    }
    return ok ? 0 : 1;
}
