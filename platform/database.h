#pragma once

#include "platform/block_store.h"
#include "platform/install_settings.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <optional>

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

// A client-side result: every row was fetched when the query ran. The values are kept
// packed: texts in blocks, whole numbers in place, anything else as a QVariant; 100,000
// rows of a few short texts take a few megabytes. Movable, not copyable.
class Recordset {
  public:
    Recordset() = default;
    explicit Recordset(QStringList fieldNames);

    // Appends one value to the result, row by row: a row is whole after fieldCount()
    // values. A null QVariant is Null.
    void appendValue(const QVariant& value);

    int recordCount() const { return static_cast<int>(m_rowCount); }
    bool bof() const { return m_rowCount == 0 || m_position < 0; }
    bool eof() const { return m_rowCount == 0 || m_position >= m_rowCount; }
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
    // The current row's value when it is a text, read where it lies; nothing for any
    // other value, Null among them. Fails with 3021 when there is no current row. The
    // view lives as long as the result.
    std::optional<QStringView> fieldText(int index) const {
        const Cell value = cell(index);
        if ((value & KindMask) != Text)
            return std::nullopt;
        return m_texts.text(value >> (KindBits + SizeBits), value >> KindBits & SizeMask);
    }
    // The current row's value when it is a whole number that fits 64 bits with its sign;
    // nothing for any other value. Fails with 3021 when there is no current row.
    std::optional<qint64> fieldInteger(int index) const {
        const Cell value = cell(index);
        const Cell kind = value & KindMask;
        if (kind >= Int && kind <= ULongLong)
            return qint64(value) >> KindBits;
        return kind == Other ? otherInteger(value) : std::nullopt;
    }

  private:
    // A value in 64 bits: its kind in the lowest KindBits; above them a number, the
    // index in m_others, or a text's length and above that its place in m_texts. What
    // does not fit goes to m_others.
    using Cell = quint64;
    enum Kind : Cell { Null, Text, Int, LongLong, UInt, ULongLong, Other };
    static constexpr int KindBits = 3;
    static constexpr int SizeBits = 24;
    static constexpr Cell KindMask = (Cell(1) << KindBits) - 1;
    static constexpr Cell SizeMask = (Cell(1) << SizeBits) - 1;
    void appendNumber(Kind kind, qint64 number, const QVariant& value);
    void appendOther(const QVariant& value);
    Cell cell(int index) const {
        if (bof() || eof())
            failNoCurrentRecord();
        return m_cells[m_position * m_names.size() + index];
    }
    [[noreturn]] static void failNoCurrentRecord();
    std::optional<qint64> otherInteger(Cell value) const;

    QStringList m_names;
    BlockList<Cell> m_cells; // row after row
    TextStore m_texts;
    QVariantList m_others;
    qsizetype m_column = 0; // of the next value
    qsizetype m_rowCount = 0;
    qsizetype m_position = 0;
};

// One database connection of the installation's engine, used on the thread that made it.
//  - SqlServer: ODBC with the installation's driver (FreeTDS); login time-out 15 s,
//    statement time-out 30 s. Data Source may be "host" (port 1433), "host,port" or
//    "host\instance".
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

    // One statement of a unit: its text and its values, bound in order.
    struct Statement {
        QString sql;
        QVariantList parameters;
    };
    // Runs the statements as one unit that takes effect whole or not at all.
    //  - SQLite: between BEGIN IMMEDIATE and COMMIT, so a writer waits for the write lock
    //    at the begin on the busy time-out; rolled back on a failure.
    //  - SqlServer: one batch, one round trip under the statement time-out, with
    //    XACT_ABORT, which rolls the unit back at an error or a time-out. An error it
    //    does not cover (a statement that does not compile, e.g. on a missing table)
    //    leaves the transaction open until the connection closes, which rolls it back.
    // Fails with 3704 when closed, else with the driver's number of the first failure.
    void executeAtomically(const QList<Statement>& statements);

  private:
    void executeSqliteUnit(const QList<Statement>& statements);
    void executeSqlServerBatch(const QList<Statement>& statements);

    InstallSettings m_installation;
    QString m_installFolder;
    QString m_connectionString;
    QString m_name;     // QSqlDatabase connection name, unique per Connection
    QString m_password; // of the open connection, kept out of failure descriptions
};
