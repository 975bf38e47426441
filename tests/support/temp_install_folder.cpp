/*
 * Gives each test its own temporary folder laid out as an install folder. Helpers write and read
 * its files and its settings file, and build an SQLite database from the project's schema. Every
 * failure throws std::runtime_error, so a fixture that cannot be arranged stops the test rather
 * than letting it run on a partial folder. execSql opens, runs and closes the database on each
 * call and keeps no connection between calls.
 */
#include "tests/support/temp_install_folder.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

TempInstallFolder::TempInstallFolder() {
    // If QTemporaryDir could not create its folder, every later path would point nowhere, so
    // construction fails at once.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
}

void TempInstallFolder::writeBytes(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    // Truncate replaces any earlier content, and a short write counts as a failure just like a
    // failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

QByteArray TempInstallFolder::readBytes(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + name.toStdString());
    return f.readAll();
}

bool TempInstallFolder::exists(const QString& name) const {
    return QFile::exists(file(name));
}

void TempInstallFolder::writeInstallSettings(const QByteArray& text) const {
    writeBytes(QStringLiteral("kurulum.conf"), text);
}

QString TempInstallFolder::createSqliteDatabase(const QString& catalog) const {
    QDir(path()).mkpath(QStringLiteral("data"));
    const QString dbPath = file(QStringLiteral("data/%1.sqlite").arg(catalog));
    QFile schema(QStringLiteral(LUMIVAR_SQL_DIR "/sqlite.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw std::runtime_error("no SQLite schema");
    execSql(dbPath, QString::fromUtf8(schema.readAll()));
    return dbPath;
}

void TempInstallFolder::execSql(const QString& databasePath, const QString& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so that handle is closed before
    // throwing.
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + databasePath.toStdString());
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, so the exception can still carry it
    // after the database is closed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed: " + message);
}

void TempInstallFolder::insertOldRegistration(const QString& databasePath, const QString& address,
                                              const QString& name) {
    execSql(databasePath, QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM, TarihZaman) "
                                         "VALUES ('%1', '%2', '2001-01-01 00:00:00')")
                              .arg(address, name));
}
