/*
 * Tests the database layer: ConnectionKeywords::parse on connection strings of one fixed keyword
 * order, and Connection with Recordset against a real SQLite file built by TempInstallFolder. Each
 * fixture test opens a Connection in SetUp, seeds rows through a separate raw SQL path, then reads
 * them back through query, checking cursor state, value types and failure numbers. Some tests also
 * open the same file through the SQLite C API as a second handle, to hold a write lock or probe
 * for an open transaction, so waiting and transaction ending can be seen from outside the layer.
 * Failures are caught through failureOf and compared by number and description.
 */
#include "platform/database.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/temp_install_folder.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <limits>
#include <thread>

namespace {

// Builds a connection string in the exact keyword order the parser accepts, with only the catalog
// and password varying. A test can then feed a bad catalog through an otherwise valid text. With
// the default password and catalog X the text reads Provider=...;Password=pw;...;Initial
// Catalog=X;Data Source=...
QString connectionString(const QString& catalog, const QString& password = QStringLiteral("pw")) {
    return QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=true;User ID=sa;"
                          "Initial Catalog=%2;Data Source=LOCALHOST")
        .arg(password, catalog);
}

// Picks the SQLite engine; every other setting keeps its default-constructed value.
InstallSettings sqlite() {
    InstallSettings settings;
    settings.engine = DatabaseEngine::SQLite;
    return settings;
}

TEST(ConnectionKeywordsTest, shouldRefuseTextsNotOfTheFixedFormWithoutShowingThePassword) {
    // Each case breaks the fixed form in one way: empty text, the first or last keyword missing,
    // the last two swapped, Persist Security Info left out, or every keyword in lower case.
    const QString cases[] = {
        QString(),
        QStringLiteral("Provider=SQLOLEDB.1"),
        QStringLiteral("Password=GizliSifre;Persist Security Info=true;User ID=sa;"
                       "Initial Catalog=LumivarDB;Data Source=LOCALHOST"),
        QStringLiteral("Provider=SQLOLEDB.1;Password=GizliSifre;Persist Security Info=true;"
                       "User ID=sa;Initial Catalog=LumivarDB"),
        QStringLiteral("Provider=SQLOLEDB.1;Password=GizliSifre;Persist Security Info=true;"
                       "User ID=sa;Data Source=LOCALHOST;Initial Catalog=LumivarDB"),
        QStringLiteral("Provider=SQLOLEDB.1;Password=GizliSifre;User ID=sa;"
                       "Initial Catalog=LumivarDB;Data Source=LOCALHOST"),
        QStringLiteral("provider=SQLOLEDB.1;password=GizliSifre;persist security info=true;"
                       "user id=sa;initial catalog=LumivarDB;data source=LOCALHOST"),
    };
    for (const QString& text : cases) {
        // failureOf gives back the Failure the call threw, and the streamed text names the case
        // that failed.
        const Failure failure = failureOf([&] { ConnectionKeywords::parse(text); });
        EXPECT_EQ(failure.number(), 5) << text.toStdString();
        // Most cases carry the password value, so this check keeps it out of anything that shows
        // the description, while the next check still demands a reason.
        EXPECT_FALSE(failure.description().contains(QStringLiteral("GizliSifre")));
        EXPECT_FALSE(failure.description().isEmpty());
    }
}

TEST(ConnectionKeywordsTest, shouldReadTheProviderAndTakeAnEmptyServerAtTheEnd) {
    // Every value is empty, and the last one ends the text with nothing after its equals sign; the
    // parser must accept that and must not treat it as a missing keyword.
    const ConnectionKeywords keys = ConnectionKeywords::parse(
        QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=true;User ID=;"
                       "Initial Catalog=;Data Source="));
    EXPECT_EQ(keys.provider, QStringLiteral("SQLOLEDB.1"));
    EXPECT_TRUE(keys.password.isEmpty());
    EXPECT_TRUE(keys.userId.isEmpty());
    EXPECT_TRUE(keys.initialCatalog.isEmpty());
    EXPECT_TRUE(keys.dataSource.isEmpty());
}

// A real SQLite database made from the project's schema, opened through the layer.
class SqliteConnectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The database file is made before open runs, because open refuses a missing database
        // rather than creating it.
        databasePath = folder.createSqliteDatabase();
        connection.setConnectionString(connectionString(QStringLiteral("LumivarDB")));
        connection.open();
    }
    // Seeds through TempInstallFolder rather than the connection under test, so arranged rows do
    // not depend on execute working.
    void arrange(const QString& sql) { TempInstallFolder::execSql(databasePath, sql); }

    TempInstallFolder folder;
    QString databasePath;
    // folder is declared before connection, and members are built in declaration order, so
    // folder.path() is ready when connection is constructed.
    Connection connection{sqlite(), folder.path()};
};

TEST_F(SqliteConnectionTest, shouldStandAtBeginAndEndOfAnEmptyResult) {
    // An empty result still reports its two columns, but it stands at both begin and end, so
    // reading a field by name or by index fails with 3021.
    Recordset rs = connection.query(QStringLiteral("SELECT PCISIM, PCIP FROM HAREKET"));
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(failureOf([&] { rs.field(QStringLiteral("PCISIM")); }).number(), 3021);
    EXPECT_EQ(failureOf([&] { rs.fieldValue(0); }).number(), 3021);
}

TEST_F(SqliteConnectionTest, shouldStandOnTheOnlyRowAndReachTheEndAfterOneStep) {
    // The leading and trailing spaces check that text comes back untrimmed, and the NULL checks
    // that it stays null rather than turning into empty text.
    arrange(QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1) VALUES ('  abc ', NULL)"));
    Recordset rs = connection.query(QStringLiteral("SELECT ID, PCISIM, PCACIKLAMA1 FROM PC"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    // Names match without regard to case: lower-case pcisim finds PCISIM.
    EXPECT_EQ(rs.field(QStringLiteral("pcisim")).toString(), QStringLiteral("  abc "));
    EXPECT_EQ(rs.fieldValue(0).toLongLong(), 1);
    EXPECT_TRUE(rs.field(QStringLiteral("PCACIKLAMA1")).isNull());
    // A column absent from the select list fails with 3265, a different number from the 3021 given
    // when there is no current row.
    EXPECT_EQ(failureOf([&] { rs.field(QStringLiteral("PCIP")); }).number(), 3265);

    // Stepping past the only row sets eof. After that, both reading a field and a further moveNext
    // fail with 3021, while moveFirst goes back to the row, so the result can be walked again.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(failureOf([&] { rs.field(QStringLiteral("PCISIM")); }).number(), 3021);
    EXPECT_EQ(failureOf([&] { rs.moveNext(); }).number(), 3021);
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("ID")).toInt(), 1);
}

TEST_F(SqliteConnectionTest, shouldReadEveryRowInTheOrderTheDatabaseGives) {
    arrange(QStringLiteral("INSERT INTO PC (PCISIM) VALUES ('A'), ('B'), ('C')"));
    Recordset rs = connection.query(QStringLiteral("SELECT PCISIM FROM PC"));
    EXPECT_EQ(rs.recordCount(), 3);
    QStringList names;
    // moveFirst, then eof, then moveNext is the walk the layer supports. With no ORDER BY, the
    // test relies on SQLite giving the rows in insertion order.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.fieldValue(0).toString();
    EXPECT_EQ(names, QStringList({"A", "B", "C"}));
}

// Enough rows, and one text long enough, that the result spans many of its blocks.
TEST_F(SqliteConnectionTest, shouldGiveBackEveryValueOfALargeResultAsStored) {
    constexpr int Rows = 3000;
    constexpr int LongRow = 1500;
    // Seeds 3000 rows. For i = 5 the row holds pc-5, five ı characters (hex of a 5-byte zeroblob
    // is ten zeros, each 00 becoming one ı) and ' x 5', since 5 % 3 = 2. For i = 3 PCACIKLAMA2 is
    // NULL, and for i = 4 it is empty text.
    arrange(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2) "
                "SELECT 'pc-' || i, replace(hex(zeroblob(i % 97)), '00', 'ı'), "
                "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN '' ELSE ' x ' || i END FROM n")
                .arg(Rows));
    // Only row LongRow gets the 40000-character fifth column; every other row gets NULL there,
    // because the CASE has no ELSE.
    Recordset rs = connection.query(
        QStringLiteral("SELECT ID, PCISIM, PCACIKLAMA1, PCACIKLAMA2, CASE WHEN ID = %1 THEN "
                       "replace(hex(zeroblob(40000)), '00', 'y') END FROM PC")
            .arg(LongRow));
    ASSERT_EQ(rs.recordCount(), Rows);

    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++i;
        // Mirrors the seeding SQL field by field, so row i must hold exactly these values, with
        // empty text kept apart from NULL.
        const QVariant expected[] = {
            qlonglong(i),
            QStringLiteral("pc-%1").arg(i),
            QString(i % 97, u'ı'),
            i % 3 == 0 ? QVariant()
                       : QVariant(i % 3 == 1 ? QString() : QStringLiteral(" x %1").arg(i)),
            i == LongRow ? QVariant(QString(40000, u'y')) : QVariant(),
        };
        for (int field = 0; field < 5; ++field) {
            const QVariant value = rs.fieldValue(field);
            // The test expects fieldText to give no view for NULL and for the integer ID, and for
            // any other field a view equal to the stored text.
            const std::optional<QStringView> text = rs.fieldText(field);
            ASSERT_EQ(value.isNull(), expected[field].isNull())
                << "row " << i << " field " << field;
            if (value.isNull()) {
                EXPECT_FALSE(text) << "row " << i << " field " << field;
                continue;
            }
            // ID must come back as a 64-bit integer, and every other non-null value as text.
            ASSERT_EQ(value.typeId(), field == 0 ? QMetaType::LongLong : QMetaType::QString);
            EXPECT_EQ(value, expected[field]) << "row " << i << " field " << field;
            if (field == 0)
                EXPECT_FALSE(text);
            else
                EXPECT_EQ(text.value_or(u"-"), expected[field].toString());
        }
    }
    // Confirms the walk reached every row, not only that each row it reached matched.
    EXPECT_EQ(i, Rows);
}

TEST_F(SqliteConnectionTest, shouldGiveBackWholeNumbersOfEverySize) {
    // The values straddle 2^60 and reach both ends of the 64-bit range, so any path that narrows a
    // large integer or rounds it through a floating type would be caught.
    const qlonglong numbers[] = {
        0,
        -1,
        7,
        std::numeric_limits<int>::max(),
        (qlonglong(1) << 60) - 1,
        qlonglong(1) << 60,
        -(qlonglong(1) << 60),
        -(qlonglong(1) << 60) - 1,
        std::numeric_limits<qlonglong>::max(),
        std::numeric_limits<qlonglong>::min(),
    };
    QStringList columns;
    for (qlonglong number : numbers)
        columns << QString::number(number);
    // Each number becomes one literal column of a table-less SELECT, so column i must give back
    // numbers[i].
    Recordset rs = connection.query(QStringLiteral("SELECT ") + columns.join(u','));
    ASSERT_EQ(rs.fieldCount(), int(std::size(numbers)));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        EXPECT_EQ(rs.fieldValue(i).typeId(), QMetaType::LongLong) << numbers[i];
        EXPECT_EQ(rs.fieldValue(i).toLongLong(), numbers[i]);
        // fieldInteger must agree with fieldValue for every column.
        EXPECT_EQ(rs.fieldInteger(i).value_or(0), numbers[i]);
    }
}

TEST_F(SqliteConnectionTest, shouldGiveBareNamesForABracketedSelectList) {
    // The select list has brackets, extra spaces and a leading space, and fieldName must still
    // give each bare name.
    Recordset rs = connection.query(QStringLiteral(
        " SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], [PCACIKLAMA3]  FROM PC"));
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    EXPECT_EQ(names, QStringList({"ID", "PCISIM", "PCACIKLAMA1", "PCACIKLAMA2", "PCACIKLAMA3"}));
}

TEST_F(SqliteConnectionTest, shouldGiveDateTimeColumnsAsLocalDateTimes) {
    // The second row leaves TarihZaman out; the test expects it to be filled with the current
    // time, and checks that at the end within a five-second margin either side.
    arrange(QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM, TarihZaman) "
                           "VALUES ('10.0.0.1', 'PC1', '2024-03-05 14:07:09');"
                           "INSERT INTO HAREKET (PCIP, PCISIM) VALUES ('10.0.0.2', 'PC2')"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    // The two ? placeholders are bound in order, and moveNext below relies on PC1's row coming
    // before PC2's.
    Recordset rs = connection.query(
        QStringLiteral("SELECT PCIP, TarihZaman FROM HAREKET WHERE PCISIM = ? OR PCISIM = ?"),
        {QStringLiteral("PC1"), QStringLiteral("PC2")});
    ASSERT_EQ(rs.recordCount(), 2);
    const QVariant stored = rs.field(QStringLiteral("TarihZaman"));
    ASSERT_EQ(stored.typeId(), QMetaType::QDateTime);
    // The stored text must come back as the same wall-clock time, marked local time rather than
    // shifted from UTC.
    EXPECT_EQ(stored.toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(stored.toDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(rs.field(QStringLiteral("PCIP")).typeId(), QMetaType::QString);

    rs.moveNext();
    const QDateTime filled = rs.field(QStringLiteral("TarihZaman")).toDateTime();
    EXPECT_GE(filled, before);
    EXPECT_LE(filled, QDateTime::currentDateTime().addSecs(5));
}

TEST_F(SqliteConnectionTest, shouldTakeParametersAsDataNeverAsSql) {
    // The text closes a quote and a parenthesis and then appends further SQL. Bound as a
    // parameter, it must be stored and found verbatim, and PC must still exist to be queried.
    const QString name = QStringLiteral("O'Brien'); DROP TABLE PC; --");
    connection.execute(QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1) VALUES (?, ?)"),
                       {name, QVariant()});
    Recordset rs = connection.query(
        QStringLiteral("SELECT PCISIM, PCACIKLAMA1 FROM PC WHERE PCISIM = ?"), {name});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldValue(0).toString(), name);
    EXPECT_TRUE(rs.fieldValue(1).isNull());
}

TEST_F(SqliteConnectionTest, shouldTakeAStatementThatTouchesNoRowAsNoFailure) {
    // No row has ID 999, so neither statement changes anything; execute must not treat zero
    // affected rows as an error.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("UPDATE PC SET PCISIM = ? WHERE ID = ?"),
                                       {QStringLiteral("X"), 999}));
    EXPECT_NO_THROW(connection.execute(QStringLiteral("DELETE FROM PC WHERE ID = ?"), {999}));
}

TEST_F(SqliteConnectionTest, shouldFailAQueryOnAMissingTableWithTheDriversNumber) {
    // The driver's own result code becomes the failure number, and its message, which names the
    // table, becomes the description.
    const Failure failure =
        failureOf([&] { connection.query(QStringLiteral("SELECT * FROM YOKTABLO")); });
    EXPECT_EQ(failure.number(), 1); // SQLITE_ERROR
    EXPECT_TRUE(failure.description().contains(QStringLiteral("YOKTABLO")))
        << failure.description().toStdString();
    EXPECT_EQ(
        failureOf([&] { connection.execute(QStringLiteral("DELETE FROM YOKTABLO")); }).number(), 1);
}

TEST_F(SqliteConnectionTest, shouldRefuseWhatTheStateDoesNotAllow) {
    // While open, setting the connection string or opening again fails with 3705. close can be
    // called twice. Once closed, query, execute and executeAtomically all fail with 3704, and the
    // connection can then be set up and opened again.
    EXPECT_EQ(failureOf([&] { connection.setConnectionString(QString()); }).number(), 3705);
    EXPECT_EQ(failureOf([&] { connection.open(); }).number(), 3705);
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_NO_THROW(connection.close());
    EXPECT_EQ(failureOf([&] { connection.query(QStringLiteral("SELECT 1")); }).number(), 3704);
    EXPECT_EQ(failureOf([&] { connection.execute(QStringLiteral("DELETE FROM PC")); }).number(),
              3704);
    EXPECT_EQ(failureOf([&] {
                  connection.executeAtomically({{QStringLiteral("DELETE FROM PC"), {}}});
              }).number(),
              3704);
    connection.setConnectionString(connectionString(QStringLiteral("LumivarDB")));
    connection.open();
    EXPECT_EQ(connection.query(QStringLiteral("SELECT 1")).recordCount(), 1);
}

TEST_F(SqliteConnectionTest, shouldWaitForAnotherWriterInsteadOfFailing) {
    std::atomic<bool> locked{false};
    // A second handle takes the write lock with BEGIN IMMEDIATE and holds it for six seconds.
    // execute must wait the lock out rather than fail busy, so afterwards PC holds both W and K.
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open(databasePath.toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO PC (PCISIM) VALUES ('W')", nullptr, nullptr,
                     nullptr);
        locked = true;
        // Longer than QSQLITE's own default of 5 s.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    // Spins until the writer holds its lock, so that execute is sure to meet it.
    while (!locked)
        std::this_thread::yield();
    EXPECT_NO_THROW(connection.execute(QStringLiteral("INSERT INTO PC (PCISIM) VALUES (?)"),
                                       {QStringLiteral("K")}));
    // Joins before counting so that the writer's row has been committed.
    writer.join();
    EXPECT_EQ(connection.query(QStringLiteral("SELECT ID FROM PC")).recordCount(), 2);
}

// A unit takes effect whole or not at all, and ends its transaction either way: another
// connection may write at once and sees the rows of a committed unit alone.
TEST_F(SqliteConnectionTest, shouldKeepAUnitWholeOrNotAtAllAndEndItsTransaction) {
    const QString insert = QStringLiteral("INSERT INTO PC (PCISIM) VALUES (?)");
    // Each case gives a unit, the failure number it should end with, and the rows PC should hold
    // afterwards: 2 when every insert went through, 0 when a later statement failed after an
    // earlier insert. The 256-character name is expected to be refused by the schema with 275.
    const struct {
        const char* what;
        QList<Connection::Statement> unit;
        int number; // 0: no failure
        int rows;
    } cases[] = {
        {"every statement goes through", {{insert, {"bir"}}, {insert, {"iki"}}}, 0, 2},
        {"a later statement refused",
         {{insert, {"geri"}}, {QStringLiteral("DELETE FROM YOKTABLO WHERE ID = ?"), {1}}},
         1,
         0},
        {"a later statement breaks a rule",
         {{insert, {"geri"}}, {insert, {QString(256, u'n')}}},
         275,
         0},
    };
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &other), SQLITE_OK);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties PC through the raw path so that every case starts from zero rows.
        arrange(QStringLiteral("DELETE FROM PC"));
        if (c.number == 0)
            EXPECT_NO_THROW(connection.executeAtomically(c.unit));
        else
            EXPECT_EQ(failureOf([&] { connection.executeAtomically(c.unit); }).number(), c.number);
        // BEGIN IMMEDIATE on the other handle, which has no busy wait of its own, succeeds only
        // when no write transaction is left open on the layer's connection. It is rolled back at
        // once because it serves only as a probe.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        EXPECT_EQ(connection.query(QStringLiteral("SELECT ID FROM PC")).recordCount(), c.rows);
    }
    sqlite3_close(other);
}

TEST(SqliteOpenTest, shouldRefuseACatalogThatIsNoPlainName) {
    TempInstallFolder folder;
    folder.createSqliteDatabase();
    // None of these catalogs is a plain name. Each must fail with 5 and leave the connection
    // closed.
    const QString cases[] = {QString(), QStringLiteral("../LumivarDB"),
                             QStringLiteral("data/LumivarDB"), QStringLiteral("a\\b"),
                             QStringLiteral("..")};
    for (const QString& catalog : cases) {
        Connection connection(sqlite(), folder.path());
        connection.setConnectionString(connectionString(catalog));
        EXPECT_EQ(failureOf([&] { connection.open(); }).number(), 5) << catalog.toStdString();
        EXPECT_FALSE(connection.isOpen());
    }
}

TEST(SqliteOpenTest, shouldNeverCreateAMissingDatabase) {
    TempInstallFolder folder;
    // The data folder exists but holds no YokDB file. open must fail with 53 naming the catalog,
    // and the last check confirms that no data/YokDB.sqlite was created.
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    Connection connection(sqlite(), folder.path());
    connection.setConnectionString(connectionString(QStringLiteral("YokDB")));
    const Failure failure = failureOf([&] { connection.open(); });
    EXPECT_EQ(failure.number(), 53);
    EXPECT_TRUE(failure.description().contains(QStringLiteral("YokDB")));
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(folder.exists(QStringLiteral("data/YokDB.sqlite")));
}

} // namespace
