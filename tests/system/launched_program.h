#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// What a launcher hands a program besides its arguments.
struct Launch {
    mode_t umask = 022;
    bool childSignalsIgnored = false;
    bool errorsClosed = false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

struct Finished {
    int exitCode; // -1 when killed or not started
    QString output;
    QString errors;
};

// Runs the program as launch says and waits up to a minute for its end.
inline Finished launch(const QString& program, const QStringList& arguments, const Launch& how) {
    QProcess process;
    process.setProcessEnvironment(how.environment);
    process.setChildProcessModifier([how] {
        ::umask(how.umask);
        if (how.childSignalsIgnored)
            ::signal(SIGCHLD, SIG_IGN);
        if (how.errorsClosed)
            ::close(STDERR_FILENO);
    });
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
