#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Another account of the machine: its own user and group, and further groups.
struct Account {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// What a launcher hands a program besides its arguments.
struct Launch {
    std::optional<Account> account; // none: this process's own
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
        // Raw system calls: the C library's wrappers would wait on the threads of the
        // process this one was forked from.
        if (how.account &&
            (::syscall(SYS_setgroups, how.account->groups.size(), how.account->groups.data()) !=
                 0 ||
             ::syscall(SYS_setresgid, how.account->gid, how.account->gid, how.account->gid) != 0 ||
             ::syscall(SYS_setresuid, how.account->uid, how.account->uid, how.account->uid) != 0))
            ::_exit(125);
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
