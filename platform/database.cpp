#include "platform/database.h"
#include "platform/failure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <atomic>
#include <limits>
#include <utility>

namespace {

const QString ProviderKey = QStringLiteral("Provider=");
const QString PasswordKey = QStringLiteral(";Password=");
const QString UserIdKey = QStringLiteral(";Persist Security Info=true;User ID=");
const QString CatalogKey = QStringLiteral(";Initial Catalog=");
const QString DataSourceKey = QStringLiteral(";Data Source=");

constexpr int LoginTimeoutSeconds = 15;
constexpr int StatementTimeoutSeconds = 30;
constexpr int SqliteBusyTimeoutMs = 30000;

// ADO's own numbers where the layer itself refuses.
constexpr int ObjectOpen = 3705;
constexpr int ObjectClosed = 3704;
constexpr int NoCurrentRecord = 3021;
constexpr int ItemNotFound = 3265;
constexpr int ProviderNotFound = 3706;

// A driver's text could in theory echo the login; a password this short cannot be
// cut out of a text without mangling every word, and no driver here echoes it.
QString withoutPassword(QString text, const QString& password) {
    if (password.size() >= 4)
        text.replace(password, QStringLiteral("****"));
    return text;
}

Failure driverFailure(const QString& context, const QSqlError& error, const QString& password) {
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok || number == 0)
        number =
            error.type() == QSqlError::NoError ? int(QSqlError::UnknownError) : int(error.type());
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return Failure(number, withoutPassword(context + QStringLiteral(": ") + text, password));
}

// FreeTDS ends a braced value at the first "};" and keeps "}}" as it stands; other
// drivers follow ODBC and double the '}'.
QString odbcValue(const QString& value, bool freeTds, const QString& what) {
    if (!freeTds)
        return u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
    if (value.contains(QStringLiteral("};")))
        throw Failure(Failure::InvalidArgument,
                      QStringLiteral("%1 \"};\" karakterlerini yan yana içeremez; ODBC sürücüsüne "
                                     "aktarılamıyor.")
                          .arg(what));
    return u'{' + value + u'}';
}

QString odbcConnectionString(const ConnectionKeywords& keys, const QString& driver) {
    const bool freeTds = driver.contains(QStringLiteral("FreeTDS"), Qt::CaseInsensitive);
    // Every value is closed by ';' so FreeTDS never takes a closing brace into it.
    QString text =
        QStringLiteral("DRIVER=") + odbcValue(driver, freeTds, QStringLiteral("Sürücü adı")) + u';';
    // With "auto" FreeTDS falls back to the Sybase protocol after a silent server and then
    // never gives up. 7.3 is the newest level that every SQL Server from 2008 on speaks.
    if (freeTds)
        text += QStringLiteral("TDS_Version=7.3;");
    text += QStringLiteral("SERVER=") +
            odbcValue(keys.dataSource, freeTds, QStringLiteral("Sunucu adı")) + u';';
    // FreeTDS takes a server named without a port as port 0 and never connects; SQL
    // Server's default instance listens on 1433. "host,port" brings its own port, and
    // FreeTDS refuses a port next to "host\instance".
    if (freeTds && !keys.dataSource.contains(u',') && !keys.dataSource.contains(u'\\'))
        text += QStringLiteral("Port=1433;");
    text += QStringLiteral("DATABASE=") +
            odbcValue(keys.initialCatalog, freeTds, QStringLiteral("Veritabanı adı")) + u';';
    text += QStringLiteral("UID=") +
            odbcValue(keys.userId, freeTds, QStringLiteral("Kullanıcı kodu")) + u';';
    text +=
        QStringLiteral("PWD=") + odbcValue(keys.password, freeTds, QStringLiteral("Şifre")) + u';';
    return text;
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

// "yyyy-MM-dd HH:mm:ss", the form SQLite's own datetime() writes, read without the cost
// of a format parse; an invalid date or time gives an invalid result.
QDateTime plainSqliteDateTime(const QString& text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return {};
    const auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return -1;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

QDateTime sqliteDateTime(const QString& text) {
    if (const QDateTime plain = plainSqliteDateTime(text); plain.isValid())
        return plain;
    static const QString formats[] = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd HH:mm"),    QStringLiteral("yyyy-MM-dd"),
    };
    for (const QString& format : formats) {
        const QDateTime value = QDateTime::fromString(text, format);
        if (value.isValid())
            return value;
    }
    // A time alone stands on the day that a time without a date has always had.
    for (const QString& format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm:ss.zzz")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return QDateTime(QDate(1899, 12, 30), time);
    }
    return {};
}

// SQLite keeps dates as text; the declared type of the column tells which ones they are.
QVector<bool> sqliteDateColumns(const QSqlQuery& query, int columns) {
    QVector<bool> dates(columns, false);
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return dates;
    auto* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
    if (!statement)
        return dates;
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        const QByteArray type = QByteArray(declared ? declared : "").toUpper();
        dates[i] = type.contains("DATE") || type.contains("TIME");
    }
    return dates;
}

// QODBC takes no query time-out; the statement handle does.
// The ODBC statement under a query; null for another driver.
SQLHANDLE odbcStatement(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

// Qt numbers an ODBC failure after its last diagnostic record, which may be an
// informational message (a trigger's PRINT) that the driver ranks after the error.
// The number of the first record that is an error; 0 when there is none.
int firstErrorNumber(SQLHANDLE statement) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;; ++record) {
        const SQLRETURN r =
            SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, state, &native, nullptr, 0, &length);
        if (!SQL_SUCCEEDED(r))
            return 0;
        // Class 01 is a warning or a message; 00 would be success.
        const bool error = !(state[0] == '0' && (state[1] == '0' || state[1] == '1'));
        if (error)
            return native;
    }
}

// A failure of a statement that ran on query: the driver's, with the server's own number.
Failure statementFailure(const QString& context, const QSqlQuery& query, const QString& password) {
    Failure failure = driverFailure(context, query.lastError(), password);
    if (SQLHANDLE statement = odbcStatement(query)) {
        if (const int number = firstErrorNumber(statement); number != 0)
            return Failure(number, failure.description());
    }
    return failure;
}

void setStatementTimeout(const QSqlQuery& query) {
    SQLHANDLE statement = odbcStatement(query);
    if (!statement)
        return;
    // A driver without time-outs runs the statement as before; FreeTDS takes it.
    SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(StatementTimeoutSeconds)),
                   SQL_IS_UINTEGER);
}

std::atomic<int> connectionCounter{0};

} // namespace

ConnectionKeywords ConnectionKeywords::parse(const QString& connectionString) {
    const auto malformed = [] {
        return Failure(Failure::InvalidArgument,
                       QStringLiteral("Bağlantı cümlesi beklenen biçimde değil."));
    };
    if (!connectionString.startsWith(ProviderKey))
        throw malformed();
    const qsizetype password = connectionString.indexOf(PasswordKey, ProviderKey.size());
    if (password < 0)
        throw malformed();
    const qsizetype passwordValue = password + PasswordKey.size();
    const qsizetype dataSource = connectionString.lastIndexOf(DataSourceKey);
    if (dataSource < passwordValue)
        throw malformed();
    const qsizetype catalog = connectionString.lastIndexOf(CatalogKey, dataSource - 1);
    if (catalog < passwordValue)
        throw malformed();
    const qsizetype userId = connectionString.lastIndexOf(UserIdKey, catalog - 1);
    if (userId < passwordValue)
        throw malformed();

    const auto between = [&](qsizetype from, qsizetype to) {
        return connectionString.mid(from, to - from);
    };
    ConnectionKeywords keys;
    keys.provider = between(ProviderKey.size(), password);
    keys.password = between(passwordValue, userId);
    keys.userId = between(userId + UserIdKey.size(), catalog);
    keys.initialCatalog = between(catalog + CatalogKey.size(), dataSource);
    keys.dataSource = connectionString.mid(dataSource + DataSourceKey.size());
    return keys;
}

Recordset::Recordset(QStringList fieldNames) : m_names(std::move(fieldNames)) {}

void Recordset::appendValue(const QVariant& value) {
    const int type = value.isNull() ? int(QMetaType::UnknownType) : value.typeId();
    switch (type) {
    case QMetaType::UnknownType:
        m_cells.push_back(Null);
        break;
    case QMetaType::QString: {
        const auto& text = *static_cast<const QString*>(value.constData());
        if (text.size() >> SizeBits != 0) {
            appendOther(value);
            break;
        }
        const TextStore::Place place = m_texts.append(text);
        if (place >> (64 - KindBits - SizeBits) != 0) {
            appendOther(value);
            break;
        }
        m_cells.push_back(Text | Cell(text.size()) << KindBits | place << (KindBits + SizeBits));
        break;
    }
    // Read in place: a conversion through QVariant costs more than the rest of the value.
    case QMetaType::Int:
        appendNumber(Int, *static_cast<const int*>(value.constData()), value);
        break;
    case QMetaType::LongLong:
        appendNumber(LongLong, *static_cast<const qlonglong*>(value.constData()), value);
        break;
    case QMetaType::UInt:
        appendNumber(UInt, *static_cast<const uint*>(value.constData()), value);
        break;
    case QMetaType::ULongLong: {
        const qulonglong number = *static_cast<const qulonglong*>(value.constData());
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            appendOther(value);
        else
            appendNumber(ULongLong, qint64(number), value);
        break;
    }
    default:
        appendOther(value);
    }
    if (++m_column == m_names.size()) {
        m_column = 0;
        ++m_rowCount;
    }
}

// A number that its cell cannot hold goes to m_others.
void Recordset::appendNumber(Kind kind, qint64 number, const QVariant& value) {
    const Cell cell = Cell(number) << KindBits | kind;
    if (qint64(cell) >> KindBits != number)
        appendOther(value);
    else
        m_cells.push_back(cell);
}

void Recordset::appendOther(const QVariant& value) {
    m_cells.push_back(Other | Cell(m_others.size()) << KindBits);
    m_others.append(value);
}

void Recordset::moveFirst() {
    m_position = 0;
}

void Recordset::moveNext() {
    if (eof())
        throw Failure(NoCurrentRecord,
                      QStringLiteral("Kayıt kümesinin sonundayken sonraki kayda gidilemez."));
    ++m_position;
}

QVariant Recordset::field(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return fieldValue(i);
    }
    throw Failure(ItemNotFound, QStringLiteral("Sonuçta \"%1\" adlı alan yok.").arg(name));
}

void Recordset::failNoCurrentRecord() {
    throw Failure(NoCurrentRecord,
                  QStringLiteral("Geçerli kayıt yok: kayıt kümesi boş ya da sonuna gelinmiş."));
}

QVariant Recordset::fieldValue(int index) const {
    const Cell value = cell(index);
    const qint64 number = qint64(value) >> KindBits;
    switch (Kind(value & KindMask)) {
    case Null:
        return {};
    case Text:
        // An empty text stays a text, not Null.
        return (value >> KindBits & SizeMask) == 0 ? QStringLiteral("")
                                                   : fieldText(index)->toString();
    case Int:
        return int(number);
    case LongLong:
        return qlonglong(number);
    case UInt:
        return uint(number);
    case ULongLong:
        return qulonglong(number);
    case Other:
        break;
    }
    return m_others.at(number);
}

std::optional<qint64> Recordset::otherInteger(Cell value) const {
    const QVariant& other = m_others.at(qint64(value) >> KindBits);
    if (other.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(other.constData());
    if (other.typeId() == QMetaType::ULongLong) {
        const qulonglong number = *static_cast<const qulonglong*>(other.constData());
        if (number <= qulonglong(std::numeric_limits<qint64>::max()))
            return qint64(number);
    }
    return std::nullopt;
}

Connection::Connection(InstallSettings installation, QString installFolder)
    : m_installation(std::move(installation)), m_installFolder(std::move(installFolder)),
      m_name(QStringLiteral("lumivar-%1").arg(++connectionCounter)) {}

Connection::~Connection() {
    close();
}

void Connection::setConnectionString(const QString& connectionString) {
    if (isOpen())
        throw Failure(ObjectOpen,
                      QStringLiteral("Bağlantı açıkken bağlantı cümlesi değiştirilemez."));
    m_connectionString = connectionString;
}

void Connection::open() {
    if (isOpen())
        throw Failure(ObjectOpen, QStringLiteral("Bağlantı zaten açık."));
    const ConnectionKeywords keys = ConnectionKeywords::parse(m_connectionString);

    QString driver;
    QString databaseName;
    QString options;
    if (m_installation.engine == DatabaseEngine::SQLite) {
        if (!isPlainName(keys.initialCatalog))
            throw Failure(Failure::InvalidArgument,
                          QStringLiteral("Veritabanı adı geçersiz: \"%1\". Ad boş olamaz; \"/\", "
                                         "\"\\\" ve \"..\" içeremez.")
                              .arg(keys.initialCatalog));
        databaseName = QDir(m_installFolder)
                           .filePath(QStringLiteral("data/%1.sqlite").arg(keys.initialCatalog));
        // The programs never create a database; QSQLITE would make an empty one.
        if (!QFileInfo(databaseName).isFile())
            throw Failure(Failure::FileNotFound,
                          QStringLiteral("\"%1\" veritabanı bulunamadı: %2")
                              .arg(keys.initialCatalog, QDir::toNativeSeparators(databaseName)));
        driver = QStringLiteral("QSQLITE");
        options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs);
    } else {
        driver = QStringLiteral("QODBC");
        databaseName = odbcConnectionString(keys, m_installation.odbcDriver);
        options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(LoginTimeoutSeconds);
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_name);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw Failure(ProviderNotFound,
                          QStringLiteral("Veritabanı sürücüsü yüklenemedi: %1").arg(driver));
        }
        db.setDatabaseName(databaseName);
        db.setConnectOptions(options);
        if (db.open()) {
            m_password = keys.password;
            return;
        }
        const Failure failure = driverFailure(QStringLiteral("Veritabanına bağlanılamadı"),
                                              db.lastError(), keys.password);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw failure;
    }
}

void Connection::close() {
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_password.clear();
}

bool Connection::isOpen() const {
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

namespace {

// Prepares, binds and runs one statement; the caller reads the result.
void run(QSqlQuery& query, const QString& sql, const QVariantList& parameters,
         const QString& password) {
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw statementFailure(QStringLiteral("Komut hazırlanamadı"), query, password);
    setStatementTimeout(query);
    for (const QVariant& parameter : parameters)
        query.addBindValue(parameter);
    if (!query.exec())
        throw statementFailure(QStringLiteral("Komut çalıştırılamadı"), query, password);
}

} // namespace

void Connection::execute(const QString& sql, const QVariantList& parameters) {
    if (!isOpen())
        throw Failure(ObjectClosed, QStringLiteral("Bağlantı kapalıyken komut çalıştırılamaz."));
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    run(query, sql, parameters, m_password);
}

Recordset Connection::query(const QString& sql, const QVariantList& parameters) {
    if (!isOpen())
        throw Failure(ObjectClosed, QStringLiteral("Bağlantı kapalıyken sorgu çalıştırılamaz."));
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    run(query, sql, parameters, m_password);

    const QSqlRecord record = query.record();
    const int columns = record.count();
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names.append(record.fieldName(i));
    const QVector<bool> dates = m_installation.engine == DatabaseEngine::SQLite
                                    ? sqliteDateColumns(query, columns)
                                    : QVector<bool>(columns, false);

    Recordset result(std::move(names));
    while (query.next()) {
        for (int i = 0; i < columns; ++i) {
            const QVariant value = query.value(i);
            if (dates.at(i) && !value.isNull() && value.typeId() == QMetaType::QString) {
                const QDateTime dateTime = sqliteDateTime(value.toString());
                if (dateTime.isValid()) {
                    result.appendValue(dateTime);
                    continue;
                }
            }
            result.appendValue(value);
        }
    }
    if (query.lastError().type() != QSqlError::NoError)
        throw statementFailure(QStringLiteral("Sorgu sonucu okunamadı"), query, m_password);
    return result;
}

void Connection::executeAtomically(const QList<Statement>& statements) {
    if (!isOpen())
        throw Failure(ObjectClosed, QStringLiteral("Bağlantı kapalıyken komut çalıştırılamaz."));
    if (m_installation.engine == DatabaseEngine::SQLite)
        executeSqliteUnit(statements);
    else
        executeSqlServerBatch(statements);
}

void Connection::executeSqliteUnit(const QList<Statement>& statements) {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const auto control = [&](const QString& sql, const QString& context) {
        QSqlQuery query(db);
        if (!query.exec(sql))
            throw driverFailure(context, query.lastError(), m_password);
    };
    // QSQLITE's own BEGIN is deferred: two writers that both read first then deadlock at
    // the upgrade, and one fails at once instead of waiting on the busy time-out.
    control(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("Veritabanı işlemi başlatılamadı"));
    try {
        for (const Statement& statement : statements) {
            QSqlQuery query(db);
            run(query, statement.sql, statement.parameters, m_password);
        }
        control(QStringLiteral("COMMIT"), QStringLiteral("Veritabanı işlemi onaylanamadı"));
    } catch (const Failure&) {
        // The failure that led here is the one to report, not a refused rollback's.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Connection::executeSqlServerBatch(const QList<Statement>& statements) {
    // Without the counts, a later statement's error comes in the batch's first answer;
    // every result is read all the same, so that no error stays behind unread.
    QString sql = QStringLiteral("SET NOCOUNT ON; SET XACT_ABORT ON; BEGIN TRANSACTION; ");
    QVariantList parameters;
    for (const Statement& statement : statements) {
        sql += statement.sql + QStringLiteral("; ");
        parameters += statement.parameters;
    }
    sql += QStringLiteral("COMMIT TRANSACTION;");
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    run(query, sql, parameters, m_password);
    while (query.nextResult()) {
    }
    if (query.lastError().type() != QSqlError::NoError)
        throw statementFailure(QStringLiteral("Komut çalıştırılamadı"), query, m_password);
}
