/*
 * Runs the Connection class through the FreeTDS ODBC driver against fakes on 127.0.0.1. The fakes
 * are a closed port; a FakeTdsServer that either stays silent or answers in TDS and records the
 * login, requests and cancels it receives; and a FakeSqlBrowser that answers instance lookups.
 * Each test builds an OLE DB style connection string, hands it to setConnectionString and opens
 * the connection. Failures come back as a Failure whose number is the driver's native number or
 * Qt's error type, and whose description must never contain the password. The last tests bind
 * fixed ports and skip themselves when those ports are taken.
 */
#include "platform/database.h"
#include "platform/failure.h"
#include "tests/support/failure_of.h"
#include "tests/support/fake_sql_browser.h"
#include "tests/support/fake_tds_server.h"

#include <QElapsedTimer>
#include <QSqlError>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The real FreeTDS driver through unixODBC, only ever against 127.0.0.1.
namespace {

// Holds ';' and '=', so a naive split of the connection string would break it. It is also the text
// every failure description is checked not to contain.
const QString Password = QStringLiteral("Gizli;Sifre=1");

QString connectionString(const QString& server, const QString& password = Password,
                         const QString& user = QStringLiteral("sa"),
                         const QString& catalog = QStringLiteral("LumivarDB")) {
    // Values are pasted in without quoting or escaping, so the first login case yields
    // Password=Gizli;Sifre=1;Persist Security Info=true;... and Connection must still take the
    // password apart whole.
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + password +
           QStringLiteral(";Persist Security Info=true;User ID=") + user +
           QStringLiteral(";Initial Catalog=") + catalog + QStringLiteral(";Data Source=") + server;
}

QString local(quint16 port) {
    return QStringLiteral("127.0.0.1,%1").arg(port);
}

TEST(FreeTdsTest, shouldFailAtOnceWhenNothingListens) {
    Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
    // closedLocalPort gives a port with nothing listening, so the refusal comes at once instead of
    // after a time-out.
    connection.setConnectionString(connectionString(local(closedLocalPort())));
    const Failure failure = failureOf([&] { connection.open(); });
    // Here the driver's own native number is expected, not Qt's error type.
    EXPECT_EQ(failure.number(), 20009) << failure.description().toStdString();
    EXPECT_FALSE(failure.description().isEmpty());
    // The connection string carries the password, so a description that copied the string verbatim
    // would show it.
    EXPECT_FALSE(failure.description().contains(Password)) << failure.description().toStdString();
    EXPECT_FALSE(connection.isOpen());
}

TEST(FreeTdsTest, shouldGiveUpOnAServerThatNeverAnswersTheLogin) {
    FakeTdsServer server(FakeTdsServer::Mode::Silent);
    Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
    connection.setConnectionString(connectionString(local(server.port())));
    QElapsedTimer clock;
    clock.start();
    const Failure failure = failureOf([&] { connection.open(); });
    // A generous bound: it only shows that opening gives up instead of hanging.
    EXPECT_LT(clock.elapsed(), 60'000);
    // FreeTDS gives no native number here; the layer falls back to Qt's error type.
    EXPECT_EQ(failure.number(), int(QSqlError::ConnectionError));
    EXPECT_TRUE(failure.description().contains(QStringLiteral("Timeout expired")))
        << failure.description().toStdString();
    EXPECT_FALSE(failure.description().contains(Password));
    EXPECT_FALSE(connection.isOpen());
}

struct LoginCase {
    QString user;
    QString password;
    QString catalog;
};

TEST(FreeTdsTest, shouldHandTheLoginToTheServerWhole) {
    // The second password imitates whole connection string keys. The third case puts non-ASCII
    // characters and unbalanced braces into every field. The fourth password is empty. Each must
    // arrive at the server exactly as given.
    const LoginCase cases[] = {
        {QStringLiteral("sa"), QStringLiteral("Gizli;Sifre=1"), QStringLiteral("LumivarDB")},
        {QStringLiteral("sa"), QStringLiteral("x;User ID=y;Initial Catalog=z;Data Source=w"),
         QStringLiteral("LumivarDB")},
        {QStringLiteral("kullanıcı"), QStringLiteral(" İşçiĞÜÖ {}} "), QStringLiteral("Ağ;DB")},
        {QStringLiteral("sa"), QString(), QStringLiteral("LumivarDB")},
    };
    for (const LoginCase& c : cases) {
        // A fresh server for each case, so login() reports only this case's login.
        FakeTdsServer server(FakeTdsServer::Mode::Tds);
        Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
        connection.setConnectionString(
            connectionString(local(server.port()), c.password, c.user, c.catalog));
        // On failure the password is streamed, to tell which case broke.
        ASSERT_NO_THROW(connection.open()) << c.password.toStdString();
        const auto login = server.login();
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->user, c.user);
        EXPECT_EQ(login->password, c.password);
        EXPECT_EQ(login->database, c.catalog);
        connection.close();
    }
}

TEST(FreeTdsTest, shouldRefuseAValueTheDriverCannotTakeWithoutShowingIt) {
    Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
    // With the port closed, any attempt to connect would fail with the driver's number; getting 5
    // shows the value was refused before a connection was tried.
    connection.setConnectionString(
        connectionString(local(closedLocalPort()), QStringLiteral("ab};cd")));
    const Failure failure = failureOf([&] { connection.open(); });
    EXPECT_EQ(failure.number(), 5);
    EXPECT_FALSE(failure.description().contains(QStringLiteral("ab};cd")));
}

TEST(FreeTdsTest, shouldCancelAStatementThatRunsLongerThanThirtySeconds) {
    // The server stays silent on a statement naming HAREKET, so the query below waits until the
    // statement time-out cancels it.
    FakeTdsServer server(FakeTdsServer::Mode::Tds, {.silence = QStringLiteral("HAREKET")});
    Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
    connection.setConnectionString(connectionString(local(server.port())));
    ASSERT_NO_THROW(connection.open());
    QElapsedTimer clock;
    clock.start();
    const Failure failure = failureOf([&] {
        connection.query(QStringLiteral("SELECT PCIP, TarihZaman FROM HAREKET WHERE PCISIM = ?"),
                         {QStringLiteral("PC1")});
    });
    const qint64 elapsed = clock.elapsed();
    // Not a speed check: the lower bound tells that the 30 s time-out, and no other, fired.
    EXPECT_GE(elapsed, 25'000);
    // The upper bound leaves room for the cancel's round trip while still ruling out a hang.
    EXPECT_LT(elapsed, 90'000);
    // The server must have received a cancel, not merely seen the client stop waiting.
    EXPECT_TRUE(server.cancelled());
    EXPECT_TRUE(failure.description().contains(QStringLiteral("Timeout expired")))
        << failure.description().toStdString();
}

// A unit answered with an informational message, as of a PRINT, went through.
TEST(FreeTdsTest, shouldTakeAUnitAnsweredWithAnInformationalMessageAsDone) {
    // The server answers statements naming HAREKET with an informational message.
    FakeTdsServer server(FakeTdsServer::Mode::Tds, {.information = QStringLiteral("HAREKET")});
    Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
    connection.setConnectionString(connectionString(local(server.port())));
    ASSERT_NO_THROW(connection.open());
    EXPECT_NO_THROW(connection.executeAtomically(
        {{QStringLiteral("DELETE FROM HAREKET WHERE PCISIM = ?"), {QStringLiteral("PC1")}},
         {QStringLiteral("INSERT INTO HAREKET (PCISIM) VALUES (?)"), {QStringLiteral("PC1")}}}));
    // Both statements of the unit reached the server in a single request.
    EXPECT_EQ(server.requests().size(), 1u);
}

// A server error keeps its own number when an informational message, as of a trigger's
// PRINT, comes before it in the same answer; every way a statement runs reports it.
TEST(FreeTdsTest, shouldReportTheServersErrorNumberAfterAnInformationalMessage) {
    const QString refused = QStringLiteral("INSERT INTO HAREKET");
    const struct {
        const char* way;
        std::function<void(Connection&)> run;
    } ways[] = {
        {"statement",
         [&](Connection& c) { c.execute(refused + QStringLiteral(" (PCISIM) VALUES (?)"), {1}); }},
        {"query",
         [&](Connection& c) { c.query(refused + QStringLiteral(" (PCISIM) VALUES (?)"), {1}); }},
        {"unit",
         [&](Connection& c) {
             c.executeAtomically(
                 {{QStringLiteral("DELETE FROM HAREKET WHERE PCISIM = ?"), {QStringLiteral("PC1")}},
                  {refused + QStringLiteral(" (PCISIM) VALUES (?)"), {QStringLiteral("PC1")}}});
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        FakeTdsServer server(FakeTdsServer::Mode::Tds,
                             {.refusal = refused, .information = refused});
        Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
        connection.setConnectionString(connectionString(local(server.port())));
        ASSERT_NO_THROW(connection.open());
        const Failure failure = failureOf([&] { way.run(connection); });
        // The server's own number must come through; the fallback to Qt's error type would lose
        // it.
        EXPECT_EQ(failure.number(), 8152) << failure.description().toStdString();
        EXPECT_TRUE(failure.description().contains(QStringLiteral("would be truncated")))
            << failure.description().toStdString();
    }
}

} // namespace

namespace {

// Every value of the settings goes to the driver as it stands, a trailing blank too.
TEST(FreeTdsTest, shouldPassTheServerNameAsItStands) {
    FakeTdsServer server(FakeTdsServer::Mode::Tds);
    // The second name differs only by a trailing blank, which must not be trimmed on the way to
    // the driver.
    for (const QString& name : {local(server.port()), local(server.port()) + u' '}) {
        Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
        connection.setConnectionString(connectionString(name));
        ASSERT_NO_THROW(connection.open()) << name.toStdString();
        const auto login = server.login();
        ASSERT_TRUE(login.has_value());
        // FreeTDS cuts the port off at the comma with a NUL and sends the rest as well.
        EXPECT_EQ(QString(login->server).replace(QChar(0), u','), name);
        connection.close();
    }
}

} // namespace

namespace {

const QString TurkishUser = QStringLiteral("ajan_ç");
const QString TurkishPassword = QStringLiteral("Gizli Şifre-123 ığüşöç");

// A fake on a port fixed by SQL Server's protocols; nothing when the port is in use here.
template <typename Fake, typename... Arguments>
std::unique_ptr<Fake> onFixedPort(Arguments&&... arguments) {
    try {
        // A std::runtime_error from the constructor is taken to mean the fixed port could not be
        // bound; any other exception escapes.
        return std::make_unique<Fake>(std::forward<Arguments>(arguments)...);
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// The first-run prompt offers "LOCALHOST": a server named alone is SQL Server's default
// instance, which listens on 1433.
TEST(FreeTdsTest, shouldReachAServerNamedWithoutAPortOnPort1433) {
    const auto server =
        onFixedPort<FakeTdsServer>(FakeTdsServer::Mode::Tds, FakeTdsServer::Markers{}, 1433);
    if (!server)
        GTEST_SKIP() << "TCP port 1433 on 127.0.0.1 is in use on this machine.";
    for (const QString& name :
         {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"), QStringLiteral("LOCALHOST")}) {
        SCOPED_TRACE(name.toStdString());
        Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
        connection.setConnectionString(connectionString(name, TurkishPassword, TurkishUser));
        ASSERT_NO_THROW(connection.open());
        const auto login = server->login();
        ASSERT_TRUE(login.has_value());
        // The name arrives as typed, letter case included, so LOCALHOST is not lowered.
        EXPECT_EQ(login->server, name);
        EXPECT_EQ(login->user, TurkishUser);
        EXPECT_EQ(login->password, TurkishPassword);
        EXPECT_EQ(login->database, QStringLiteral("LumivarDB"));
        connection.close();
    }
}

// A port after a comma, or the port that SQL Server Browser gives for a named instance,
// is the one reached, never 1433.
TEST(FreeTdsTest, shouldReachTheServerAtThePortOrInstanceItIsNamedWith) {
    const struct {
        QString server; // %1: the port of the server meant
        QString instance;
    } cases[] = {
        {QStringLiteral("127.0.0.1,%1"), QString()},
        {QStringLiteral("127.0.0.1, %1"), QString()},
        {QStringLiteral("127.0.0.1\\LUMIVAR"), QStringLiteral("LUMIVAR")},
        {QStringLiteral("localhost\\Lumivar"), QStringLiteral("Lumivar")},
    };
    for (const auto& c : cases) {
        FakeTdsServer server(FakeTdsServer::Mode::Tds);
        // The browser binds UDP 1434, where instance lookups go, and is given this server's
        // ephemeral port to report.
        const auto browser = onFixedPort<FakeSqlBrowser>(server.port());
        if (!browser)
            GTEST_SKIP() << "UDP port 1434 on 127.0.0.1 is in use on this machine.";
        const QString name = c.server.contains(u'%') ? c.server.arg(server.port()) : c.server;
        SCOPED_TRACE(name.toStdString());
        Connection connection(InstallSettings{}, QStringLiteral("/nonexistent"));
        connection.setConnectionString(connectionString(name, TurkishPassword, TurkishUser));
        ASSERT_NO_THROW(connection.open());
        const auto login = server.login();
        ASSERT_TRUE(login.has_value());
        EXPECT_EQ(login->user, TurkishUser);
        EXPECT_EQ(login->password, TurkishPassword);
        // A port after a comma must cause no browser lookup. An instance name must cause exactly
        // one, for that name with its letter case kept.
        EXPECT_EQ(browser->instancesAsked(),
                  c.instance.isEmpty() ? std::vector<QString>{} : std::vector{c.instance});
        connection.close();
    }
}

} // namespace
