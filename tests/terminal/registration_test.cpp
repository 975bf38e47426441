/*
 * Tests registerPc on a real SQLite file in a temporary install folder, and through the FreeTDS
 * driver against a fake TDS server on a local port. The fixture reads HAREKET back through a new
 * Connection for each look, so the registration's own Cnn1 is left alone and can be checked to be
 * closed. Each failure case breaks one thing, expects a given failure number and a closed Cnn1,
 * then mends the cause and expects the next registration to succeed. The server tests count the
 * requests the fake server received, which shows whether the delete and the insert travelled as
 * one batch.
 */
#include "common/baglanti_cumlesi.h"
#include "terminal/core/registration.h"
#include "tests/support/failure_of.h"
#include "tests/support/fake_tds_server.h"
#include "tests/support/temp_install_folder.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Shared by every test. The server tests copy it and point BaglantiServer at the fake server's
// port, and they check that its password never appears in a failure description.
const SunucuVeriTabaniBilgileri Settings{QStringLiteral("LOCALHOST"), QStringLiteral("LumivarDB"),
                                         QStringLiteral("sa"), QStringLiteral("gizli")};

// Only the engine is set. The fixture, the reader connections and the failure cases use it to
// reach the folder's SQLite file.
InstallSettings sqlite() {
    InstallSettings installation;
    installation.engine = DatabaseEngine::SQLite;
    return installation;
}

// A terminal's database on a real SQLite file.
class RegistrationTest : public ::testing::Test {
  protected:
    // Each test gets a new folder and database, so no rows carry over from one test to the next.
    // The returned database path is what insertRow and execSql write through.
    void SetUp() override { database = folder.createSqliteDatabase(); }

    void insertRow(const QString& address, const QString& name) const {
        TempInstallFolder::insertOldRegistration(database, address, name);
    }

    // Every row as "address|name", in the order of insertion.
    QStringList rows() const {
        // A connection of its own, so reading never opens environment.Cnn1, which the tests expect
        // to stay closed.
        Connection reader(sqlite(), folder.path());
        reader.setConnectionString(BaglantiCumlesi(Settings));
        reader.open();
        // rowid order is insertion order, so a replaced registration shows up at the end of the
        // list, after the rows it did not touch.
        Recordset rs =
            reader.query(QStringLiteral("SELECT PCIP, PCISIM FROM HAREKET ORDER BY rowid"));
        QStringList result;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            result << rs.field(QStringLiteral("PCIP")).toString() + u'|' +
                          rs.field(QStringLiteral("PCISIM")).toString();
        return result;
    }

    QDateTime timeOf(const QString& name) const {
        Connection reader(sqlite(), folder.path());
        reader.setConnectionString(BaglantiCumlesi(Settings));
        reader.open();
        // The tests compare this time with one taken before the call, or with the fixed time the
        // old rows carry, so they can tell whether the registration rewrote the row.
        const Recordset rs =
            reader.query(QStringLiteral("SELECT TarihZaman FROM HAREKET WHERE PCISIM = ?"), {name});
        return rs.field(QStringLiteral("TarihZaman")).toDateTime();
    }

    TempInstallFolder folder;
    QString database;
    // Declared after folder because members are built in declaration order; folder.path() must
    // already exist when environment is built.
    DataEnvironment1 environment{sqlite(), folder.path()};
};

TEST_F(RegistrationTest, shouldReplaceTheRowsOfTheAddressOrTheNameByOneTrimmedRow) {
    insertRow("10.0.0.5", "ESKI-PC"); // another PC's row that still holds this address
    insertRow("10.0.0.9", "BU-PC");   // this PC's row with an earlier address
    insertRow("10.0.0.8", "DIGER");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);

    // The delete matches the address or the name, so both ESKI-PC's row and BU-PC's older row go,
    // while DIGER stays. The surrounding spaces are trimmed before the insert.
    registerPc(environment, Settings, QStringLiteral("  10.0.0.5 "), QStringLiteral(" BU-PC  "));

    EXPECT_EQ(rows(), QStringList({"10.0.0.8|DIGER", "10.0.0.5|BU-PC"}));
    EXPECT_GE(timeOf(QStringLiteral("BU-PC")), before);
    EXPECT_FALSE(environment.Cnn1.isOpen());
    EXPECT_EQ(environment.Cnn1.connectionString(), BaglantiCumlesi(Settings));

    // Registering the same values again still leaves exactly one row for the name.
    registerPc(environment, Settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC"));
    EXPECT_EQ(rows(), QStringList({"10.0.0.8|DIGER", "10.0.0.5|BU-PC"}));
    EXPECT_FALSE(environment.Cnn1.isOpen());
}

TEST_F(RegistrationTest, shouldTakeTheAddressAndNameAsValuesNeverAsSql) {
    insertRow("10.0.0.8", "DIGER");
    const QString address = QStringLiteral("1' OR '1'='1");
    // If this text were spliced into SQL, the address would match every row and the name would
    // delete the table. Stored verbatim, DIGER survives.
    const QString name = QStringLiteral("x'); DELETE FROM HAREKET; --");
    registerPc(environment, Settings, address, name);
    EXPECT_EQ(rows(), QStringList({"10.0.0.8|DIGER", address + u'|' + name}));
}

// Each failure reaches the caller with its number, leaves the connection closed, and
// the next registration succeeds once the cause is gone.
TEST(RegistrationFailureTest, shouldCloseTheConnectionAndStartAnewAfterAFailure) {
    // Each case has breakIt to cause the failure, mend to remove the cause, and the failure number
    // expected.
    const struct {
        const char* what;
        std::function<void(TempInstallFolder&, DataEnvironment1&)> breakIt;
        std::function<void(TempInstallFolder&)> mend;
        int number;
    } cases[] = {
        {"database file missing",
         [](TempInstallFolder& f, DataEnvironment1&) {
             QFile::remove(f.file(QStringLiteral("data/LumivarDB.sqlite")));
         },
         [](TempInstallFolder& f) { f.createSqliteDatabase(); }, Failure::FileNotFound},
        {"table missing",
         [](TempInstallFolder& f, DataEnvironment1&) {
             TempInstallFolder::execSql(f.file(QStringLiteral("data/LumivarDB.sqlite")),
                                        QStringLiteral("DROP TABLE HAREKET"));
         },
         [](TempInstallFolder& f) {
             // The table cannot simply be recreated on its own, so the whole file is made again.
             QFile::remove(f.file(QStringLiteral("data/LumivarDB.sqlite")));
             f.createSqliteDatabase();
         },
         1},
        {"connection left open",
         [](TempInstallFolder&, DataEnvironment1& e) {
             // Opening Cnn1 beforehand makes the registration's own open fail with 3705. The later
             // check shows that even a connection the call did not open ends up closed, which is
             // why mend has nothing left to do.
             e.Cnn1.setConnectionString(BaglantiCumlesi(Settings));
             e.Cnn1.open();
         },
         [](TempInstallFolder&) {}, 3705},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder and environment for each case, so one case's damage never reaches the
        // next.
        TempInstallFolder folder;
        const QString database = folder.createSqliteDatabase();
        TempInstallFolder::execSql(
            database, QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) VALUES ('10.0.0.9', "
                                     "'BU-PC')"));
        DataEnvironment1 environment(sqlite(), folder.path());
        c.breakIt(folder, environment);

        const Failure failure = failureOf([&] {
            registerPc(environment, Settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC"));
        });
        EXPECT_EQ(failure.number(), c.number) << failure.description().toStdString();
        EXPECT_FALSE(environment.Cnn1.isOpen());

        c.mend(folder);
        EXPECT_NO_THROW(
            registerPc(environment, Settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC")));
        EXPECT_FALSE(environment.Cnn1.isOpen());
    }
}

// The delete and the insert take effect together or not at all: after a refused insert
// the PC's earlier row and the other PC's row of the address are still there, unchanged.
TEST_F(RegistrationTest, shouldLeaveHareketAsItWasWhenTheInsertIsRefused) {
    const struct {
        const char* what;
        const char* refusal; // SQL that makes the database refuse the insert
        QString address;
        QString name;
        int number;
    } cases[] = {
        {"trigger",
         "CREATE TRIGGER REDDET BEFORE INSERT ON HAREKET "
         "BEGIN SELECT RAISE(ABORT, 'kayıt reddedildi'); END",
         QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC"), 1811},
        {"address too long", nullptr, QString(51, u'1'), QStringLiteral("BU-PC"), 275},
        {"name too long", nullptr, QStringLiteral("10.0.0.5"), QString(256, u'n'), 275},
    };
    const QDateTime earlier(QDate(2001, 1, 1), QTime(0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture database is shared by all three cases, so it is reset before each one.
        TempInstallFolder::execSql(database, QStringLiteral("DELETE FROM HAREKET"));
        insertRow("10.0.0.9", "BU-PC");   // this PC's row with an earlier address
        insertRow("10.0.0.5", "ESKI-PC"); // another PC's row that holds this address
        const QStringList before = rows();
        if (c.refusal)
            TempInstallFolder::execSql(database, QString::fromUtf8(c.refusal));

        const Failure failure =
            failureOf([&] { registerPc(environment, Settings, c.address, c.name); });

        EXPECT_EQ(failure.number(), c.number) << failure.description().toStdString();
        EXPECT_FALSE(environment.Cnn1.isOpen());
        EXPECT_EQ(rows(), before);
        // Both old rows keep their earlier time. That shows the delete that ran before the refused
        // insert was undone as well.
        EXPECT_EQ(timeOf(QStringLiteral("ESKI-PC")), earlier);
        EXPECT_EQ(timeOf(QStringLiteral("BU-PC")), earlier);
        // Dropped so that only the trigger case meets the trigger.
        if (c.refusal)
            TempInstallFolder::execSql(database, QStringLiteral("DROP TRIGGER REDDET"));
    }
}

// A fully qualified host name reaches 253 characters; the table keeps it whole.
TEST_F(RegistrationTest, shouldKeepAFullyQualifiedHostNameWhole) {
    const QString label(63, u'a');
    // Three labels of 63, three dots and 61 characters: 189 + 3 + 61 = 253.
    const QString name = label + u'.' + label + u'.' + label + u'.' + QString(61, u'b');
    ASSERT_EQ(name.size(), 253);
    registerPc(environment, Settings, QStringLiteral("10.0.0.5"), name);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("10.0.0.5|") + name});
}

// The real FreeTDS driver: the delete and the insert go as one batch that the server
// runs all or nothing, on the statement path and without any transaction manager
// request; a refused insert fails the registration with the server's number, and no
// rollback or other request follows.
TEST(RegistrationServerTest, shouldSendTheDeleteAndTheInsertAsOneAllOrNothingBatch) {
    using K = FakeTdsServer::Kind;
    const struct {
        const char* what;
        QString refusal;
        K kind;
        int number; // 0: no failure
    } cases[] = {
        {"insert taken", {}, K::Statement, 0},
        {"insert refused", QStringLiteral("INSERT INTO HAREKET"), K::RefusedStatement, 8152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake server refuses any request that contains the refusal text. An empty text
        // refuses nothing.
        FakeTdsServer server(FakeTdsServer::Mode::Tds, {.refusal = c.refusal});
        SunucuVeriTabaniBilgileri settings = Settings;
        settings.BaglantiServer = QStringLiteral("127.0.0.1,%1").arg(server.port());
        DataEnvironment1 environment(InstallSettings{}, QStringLiteral("/nonexistent"));

        const auto registration = [&] {
            registerPc(environment, settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC"));
        };
        if (c.number == 0)
            EXPECT_NO_THROW(registration());
        else
            EXPECT_EQ(failureOf(registration).number(), c.number);
        EXPECT_FALSE(environment.Cnn1.isOpen());

        const std::vector<FakeTdsServer::Request> requests = server.requests();
        // Exactly one request, in both the accepted and the refused case: no separate transaction
        // requests and no rollback after a refusal.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].kind, c.kind);
        // All five statements sit inside that single request.
        for (const char* part : {"SET XACT_ABORT ON", "BEGIN TRANSACTION", "DELETE FROM HAREKET",
                                 "INSERT INTO HAREKET", "COMMIT TRANSACTION"})
            EXPECT_TRUE(requests[0].holds(QString::fromLatin1(part))) << part;
    }
}

// The real FreeTDS driver: the server is gone, then back on the same port.
TEST(RegistrationServerTest, shouldConnectAnewOnceTheServerIsBack) {
    // Nothing listens on this port yet, so the first registration cannot connect.
    const quint16 port = closedLocalPort();
    SunucuVeriTabaniBilgileri settings = Settings;
    settings.BaglantiServer = QStringLiteral("127.0.0.1,%1").arg(port);
    DataEnvironment1 environment(InstallSettings{}, QStringLiteral("/nonexistent"));

    const Failure failure = failureOf([&] {
        registerPc(environment, settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC"));
    });
    EXPECT_EQ(failure.number(), 20009) << failure.description().toStdString();
    // The failure text must not carry the password from the settings.
    EXPECT_FALSE(failure.description().contains(Settings.BaglantiSifre));
    EXPECT_FALSE(environment.Cnn1.isOpen());

    // A server now listens on the same port. The next registration must log in afresh rather than
    // reuse anything from the failed attempt.
    FakeTdsServer server(FakeTdsServer::Mode::Tds, {}, port);
    EXPECT_NO_THROW(
        registerPc(environment, settings, QStringLiteral("10.0.0.5"), QStringLiteral("BU-PC")));
    EXPECT_FALSE(environment.Cnn1.isOpen());
    const auto login = server.login();
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->user, Settings.BaglantiKullanicikodu);
    EXPECT_EQ(login->password, Settings.BaglantiSifre);
    EXPECT_EQ(login->database, Settings.BaglantiVeritabani);
    // The server sees one request: the batch of the single registration.
    EXPECT_EQ(server.requests().size(), 1u);
}

} // namespace
