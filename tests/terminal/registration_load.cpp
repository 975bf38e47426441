/*
 * Helpers for a load test. They give each numbered terminal a name and an address, start worker
 * processes with these as arguments, release them together and time them, then count the rows per
 * PC name in the install folder's SQLite database. runWorkers starts every process before writing
 * to any of them, so the timed part begins only once all of them have started.
 */
#include "tests/terminal/registration_load.h"
#include "common/baglanti_cumlesi.h"
#include "common/data_environment.h"

#include <QElapsedTimer>
#include <QProcess>

#include <memory>
#include <stdexcept>
#include <vector>

// The number is padded with zeros to at least three digits, so 7 gives TERMINAL-007 and 1234 stays
// TERMINAL-1234.
QString terminalName(int number) {
    return QStringLiteral("TERMINAL-%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString terminalAddress(int number) {
    return QStringLiteral("10.20.%1.%2").arg(number / 200).arg(number % 200 + 1);
}

// The arguments are an optional --plain, the folder and the registration count, then a name and
// address pair for each of the count numbers from first. A count of zero gives no pairs.
QStringList workerArguments(const QString& installFolder, int registrations, int first, int count,
                            bool plain) {
    QStringList arguments;
    if (plain)
        arguments << QStringLiteral("--plain");
    arguments << installFolder << QString::number(registrations);
    for (int i = first; i < first + count; ++i)
        arguments << terminalName(i) << terminalAddress(i);
    return arguments;
}

LoadRun runWorkers(const QList<QStringList>& workers, int timeoutMs) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : workers) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(LUMIVAR_REGISTRATION_WORKER), arguments);
        // Each start may take up to 30 s, and one that does not start throws before the clock
        // begins.
        if (!process->waitForStarted(30000))
            throw std::runtime_error("worker did not start");
        processes.push_back(std::move(process));
    }
    LoadRun run;
    QElapsedTimer clock;
    clock.start();
    for (auto& process : processes) {
        process->write("\n");
        process->closeWriteChannel();
    }
    for (auto& process : processes) {
        // All waits share one time-out that runs from the clock's start. With 60000 ms and 59950
        // elapsed, 50 are left. The floor of 1 keeps the value positive, because
        // waitForFinished(-1) would wait with no limit.
        const qint64 left = std::max<qint64>(1, timeoutMs - clock.elapsed());
        if (!process->waitForFinished(int(left))) {
            for (auto& p : processes)
                p->kill();
            throw std::runtime_error("worker did not end in time");
        }
    }
    run.milliseconds = clock.elapsed();
    for (auto& process : processes) {
        // A crash or a nonzero exit code counts as a failed process, and its standard error is
        // added to the errors.
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            ++run.failedProcesses;
            run.errors += QString::fromUtf8(process->readAllStandardError());
        }
    }
    return run;
}

QMap<QString, int> rowsPerName(const QString& installFolder) {
    InstallSettings installation;
    installation.engine = DatabaseEngine::SQLite;
    Connection connection(installation, installFolder);
    // The connection uses LOCALHOST and LumivarDB with an empty user and password. A name with no
    // rows in HAREKET is absent from the map rather than mapped to 0.
    connection.setConnectionString(BaglantiCumlesi(
        {QStringLiteral("LOCALHOST"), QStringLiteral("LumivarDB"), QString(), QString()}));
    connection.open();
    Recordset rs = connection.query(
        QStringLiteral("SELECT PCISIM, COUNT(*) AS N FROM HAREKET GROUP BY PCISIM"));
    QMap<QString, int> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.insert(rs.field(QStringLiteral("PCISIM")).toString(),
                    rs.field(QStringLiteral("N")).toInt());
    return rows;
}
