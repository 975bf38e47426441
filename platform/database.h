#pragma once

#include "platform/install_settings.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

// Stands in for ADO with the provider SQLOLEDB, on QtSql. Failures are thrown as
// Failure with the driver's native error number (Qt's error type when the driver gives
// none), or an ADO-like number where the layer itself refuses (see each call). No
// description ever holds the password.

// The keywords of a connection string of the fixed form
//   "Provider=...;Password=...;Persist Security Info=true;User ID=..."
//   ";Initial Catalog=...;Data Source=...".
// The string is split at these fixed keywords in this order (the later ones searched
// from the right), so a password holding ";" or "=" is read whole.
struct ConnectionKeywords {
    QString provider;
    QString password;
    QString userId;
    QString initialCatalog;
    QString dataSource;

    // Fails with 5 when the text is not of the fixed form.
    static ConnectionKeywords parse(const QString& connectionString);
};

// A client-side result: every row was fetched when the query ran.
class Recordset {
  public:
    Recordset() = default;
    Recordset(QStringList fieldNames, QVector<QVariantList> rows);

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool bof() const { return m_rows.isEmpty() || m_position < 0; }
    bool eof() const { return m_rows.isEmpty() || m_position >= m_rows.size(); }
    void moveFirst();
    // Fails with 3021 when already at the end.
    void moveNext();

    // The current row's value of the column (case-insensitive), a null QVariant for
    // Null. Fails with 3021 when there is no current row, 3265 for an unknown column.
    QVariant field(const QString& name) const;

    // The fields in select-list order.
    int fieldCount() const { return static_cast<int>(m_names.size()); }
    QString fieldName(int index) const { return m_names.at(index); }
    QVariant fieldValue(int index) const; // fails with 3021 when there is no current row

  private:
    QStringList m_names;
    QVector<QVariantList> m_rows;
    qsizetype m_position = 0;
};

// One database connection of the installation's engine, used on the thread that made it.
//  - SqlServer: ODBC with the installation's driver (FreeTDS); login time-out 15 s,
//    statement time-out 30 s. Data Source may be "host", "host,port" or "host\instance".
//  - SQLite: the file data/<Initial Catalog>.sqlite under the install folder, which
//    must exist; the catalog must be a plain name; busy time-out 30 s.
class Connection {
  public:
    Connection(InstallSettings installation, QString installFolder);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& connectionString() const { return m_connectionString; }
    // Fails with 3705 while the connection is open.
    void setConnectionString(const QString& connectionString);

    // Opens from the connection string alone. Fails with 3705 when already open, 5 on a
    // malformed string or catalog (or, with FreeTDS, a value holding "};"), 53 on a
    // missing SQLite file, 3706 on a missing Qt driver, else with the driver's number.
    void open();
    // Closing a closed connection does nothing.
    void close();
    bool isOpen() const;

    // Runs a statement without rows; values go in as bound parameters, in order.
    // Fails with 3704 when closed, else with the driver's native number.
    void execute(const QString& sql, const QVariantList& parameters = {});

    // Runs a query and fetches its whole result. Date-time columns come back as
    // QDateTime on every engine. Fails like execute.
    Recordset query(const QString& sql, const QVariantList& parameters = {});

    // One transaction: the statements between begin and commit take effect together or
    // not at all. SQLite takes its write lock at the begin, so a writer waits there on
    // the busy time-out; SQL Server works without autocommit until the commit or the
    // rollback. Each fails with 3704 when closed, else with the driver's number.
    void beginTransaction();
    void commit();
    void rollback();

  private:
    enum class TransactionStep { Begin, Commit, Rollback };
    void transactionStep(TransactionStep step);

    InstallSettings m_installation;
    QString m_installFolder;
    QString m_connectionString;
    QString m_name;     // QSqlDatabase connection name, unique per Connection
    QString m_password; // of the open connection, kept out of failure descriptions
};
