// One terminal or more in one process, for the load test: registers each name with its
// address COUNT times in turn against the SQLite database of the install folder.
//   terminal_registration_worker [--plain] FOLDER COUNT NAME ADDRESS [NAME ADDRESS ...]
// It starts once a line arrives on its standard input, so that many start together.
// --plain runs the same delete and insert pairs on one connection held open, without
// the registration's own steps. Exits with 0 when every registration went through,
// else writes the failures to standard error and exits with 1.
#include "common/data_environment.h"
#include "platform/failure.h"
#include "terminal/core/registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Terminal {
    QString name;
    QString address;
};

int registerThroughTheStep(const QString& folder, int count, const QList<Terminal>& terminals) {
    InstallSettings installation;
    installation.engine = DatabaseEngine::SQLite;
    DataEnvironment1 environment(installation, folder);
    const SunucuVeriTabaniBilgileri settings{
        QStringLiteral("LOCALHOST"), QStringLiteral("LumivarDB"), {}, {}};
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        for (const Terminal& terminal : terminals) {
            try {
                registerPc(environment, settings, terminal.address, terminal.name);
            } catch (const Failure& failure) {
                ++failures;
                std::cerr << terminal.name.toStdString() << ": " << failure.what() << '\n';
            }
        }
    }
    return failures;
}

int registerPlainly(const QString& folder, int count, const QList<Terminal>& terminals) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("data/LumivarDB.sqlite")));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open()) {
        std::cerr << db.lastError().text().toStdString() << '\n';
        return 1;
    }
    QSqlQuery remove(db);
    QSqlQuery insert(db);
    remove.prepare(QStringLiteral("DELETE FROM HAREKET WHERE PCIP = ? OR PCISIM = ?"));
    insert.prepare(QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) VALUES (?, ?)"));
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        for (const Terminal& terminal : terminals) {
            for (QSqlQuery* query : {&remove, &insert}) {
                query->bindValue(0, terminal.address);
                query->bindValue(1, terminal.name);
                if (!query->exec()) {
                    ++failures;
                    std::cerr << query->lastError().text().toStdString() << '\n';
                }
            }
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool plain = !arguments.isEmpty() && arguments.first() == QStringLiteral("--plain");
    if (plain)
        arguments.removeFirst();
    bool countOk = false;
    const int count = arguments.value(1).toInt(&countOk);
    if (arguments.size() < 4 || arguments.size() % 2 != 0 || !countOk) {
        std::cerr << "usage: terminal_registration_worker [--plain] FOLDER COUNT NAME ADDRESS "
                     "[NAME ADDRESS ...]\n";
        return 2;
    }
    QList<Terminal> terminals;
    for (qsizetype i = 2; i < arguments.size(); i += 2)
        terminals.append({arguments.at(i), arguments.at(i + 1)});

    std::string go;
    std::getline(std::cin, go);
    const int failures = plain ? registerPlainly(arguments.first(), count, terminals)
                               : registerThroughTheStep(arguments.first(), count, terminals);
    return failures == 0 ? 0 : 1;
}
