#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Runs terminal_registration_worker processes together against one install folder's
// SQLite database, for the load test and its full-size run.

// The name and address of the terminal with this number.
QString terminalName(int number);
QString terminalAddress(int number);

struct LoadRun {
    int failedProcesses = 0;
    QString errors;          // what the failed processes wrote
    qint64 milliseconds = 0; // from the common start to the end of the last process
};

// Starts one worker for each argument list (after the worker's name), lets them all
// begin at once and waits for every one. Fails by throwing std::runtime_error when a
// worker cannot be started or does not end within the time-out.
LoadRun runWorkers(const QList<QStringList>& workers, int timeoutMs);

// The arguments of a worker that registers the terminals [first, first + count) count
// times each; plain for the plain delete and insert pairs.
QStringList workerArguments(const QString& installFolder, int registrations, int first, int count,
                            bool plain = false);

// The number of rows of HAREKET for each name.
QMap<QString, int> rowsPerName(const QString& installFolder);
