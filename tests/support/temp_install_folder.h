#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh install folder for one test, removed with it.
class TempInstallFolder {
  public:
    TempInstallFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    void writeBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& name) const;
    bool exists(const QString& name) const;

    // The installation's settings file, kurulum.conf, kept in this folder as a build from
    // source keeps it; writeInstallSettings writes it from its raw text.
    QString installSettingsFile() const { return file(QStringLiteral("kurulum.conf")); }
    void writeInstallSettings(const QByteArray& text) const;

    // Creates data/<catalog>.sqlite from the project's SQLite schema and returns its path.
    QString createSqliteDatabase(const QString& catalog = QStringLiteral("LumivarDB")) const;

    // Runs SQL on a database file outside the programs (for arranging fixtures).
    static void execSql(const QString& databasePath, const QString& sql);
    // Inserts a row of HAREKET registered long ago (2001-01-01 00:00:00), so that a later
    // registration's time tells itself apart.
    static void insertOldRegistration(const QString& databasePath, const QString& address,
                                      const QString& name);

  private:
    QTemporaryDir m_dir;
};
