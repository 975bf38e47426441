#include "common/display_rule.h"
#include "platform/widgets/guarded_application.h"
#include "terminal_fixture.h"
#include "tests/support/fake_tds_server.h"
#include "tests/support/widget_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Whether the label shows a time of day between the two, in the system's format.
bool showsTimeBetween(const QString& label, const QTime& from, const QTime& to) {
    for (QTime t = from; t <= to; t = t.addSecs(1))
        if (label == displayText(t, QLocale::system()))
            return true;
    return false;
}

QTime nowToTheSecond() {
    const QTime now = QTime::currentTime();
    return QTime(now.hour(), now.minute(), now.second());
}

TEST_F(RegisteringTerminalTest, shouldWriteNothingToTheDatabaseAtStartUp) {
    insertRow("10.0.0.8", "DIGER");
    auto form = startedForm();

    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCIP")->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
    EXPECT_EQ(child<QLabel>(*form, "Label3")->text(), QString());
    EXPECT_EQ(rows(), QStringList{"10.0.0.8|DIGER"});
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(RegisteringTerminalTest, shouldReplaceThePcsRowsAndShowTheTimeOnAManualRegistration) {
    insertRow("10.0.0.5", "ESKI-PC"); // another PC's row that still holds this address
    insertRow("10.0.0.9", "pc-01");   // this PC's row with an earlier address
    insertRow("10.0.0.8", "DIGER");
    auto form = startedForm();
    auto* label3 = child<QLabel>(*form, "Label3");

    for (int click = 1; click <= 2; ++click) {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QTime from = nowToTheSecond();
        child<QToolButton>(*form, "CmdManuel")->click();

        EXPECT_EQ(rows(), QStringList({"10.0.0.8|DIGER", "10.0.0.5|pc-01"})) << click;
        EXPECT_GE(timeOf("pc-01"), before) << click;
        EXPECT_TRUE(showsTimeBetween(label3->text(), from, nowToTheSecond()))
            << label3->text().toStdString();
    }
    EXPECT_EQ(script.runs.size(), 3);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

// A package keeps kurulum.conf under /etc, apart from the install folder: the engine comes
// from the file that the terminal is given, not from one in the install folder.
TEST_F(RegisteringTerminalTest, shouldRegisterThroughTheInstallationSettingsFileItIsGiven) {
    const TempInstallFolder etc;
    etc.writeInstallSettings("engine=SQLite\n");
    folder.writeInstallSettings("engine=Oracle\n");
    auto form = makeForm({}, etc.installSettingsFile());
    form->IslemlerIlk();
    child<QToolButton>(*form, "CmdManuel")->click();

    EXPECT_EQ(rows(), QStringList{"10.0.0.5|pc-01"});
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(RegisteringTerminalTest, shouldStopBeforeTheFilesAndTheDatabaseWhenDiscoveryFails) {
    auto form = startedForm();
    script.listing = "   Host Name . . . . . . . . . . . . : pc-01\r\n"; // no address
    folder.writeBytes("BaglantiZamani.txt", "7\r\n");
    folder.writeBytes("SunucuVeriTabaniBilgileri.txt", "yeni\r\nLumivarDB\r\n");
    QFile::remove(database); // a connection would now fail with a box
    auto* label3 = child<QLabel>(*form, "Label3");
    label3->setText("12:00:00");

    child<QToolButton>(*form, "CmdManuel")->click();

    EXPECT_EQ(script.runs.size(), 2);
    EXPECT_EQ(label3->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*form, "TxtTime")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUIP")->text(), QStringLiteral("LOCALHOST"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Text typed into the server boxes and not saved is not used; the range typed is used by
// this discovery, then the boxes show their files again.
TEST_F(RegisteringTerminalTest, shouldConnectWithTheSavedSettingsAndDiscoverWithTheTypedRange) {
    script.listing =
        listingOf("pc-01", "10.0.0.5") + "   IP Address. . . . . . . . . . . . : 172.16.0.7\r\n";
    folder.writeBytes("IPAraligi.txt", "10.0.\r\n");
    auto form = startedForm();
    // The start-up discovered with the empty range, before the range file was read.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCIP")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*form, "TxtIParaligi")->text(), QStringLiteral("10.0."));
    dialogs.boxes.clear();
    child<QLineEdit>(*form, "TxtSUNUCUDB")->setText("YokDB"); // no such database file
    child<QLineEdit>(*form, "TxtIParaligi")->setText("172.16.");

    child<QToolButton>(*form, "CmdManuel")->click();

    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(rows(), QStringList{"172.16.0.7|pc-01"});
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUDB")->text(), QStringLiteral("LumivarDB"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtIParaligi")->text(), QStringLiteral("10.0."));
}

// The install folder removed while the program runs: the check's box, then the shell
// object's failure ends the program through the guard's one box.
TEST_F(RegisteringTerminalTest, shouldEndTheProgramWhenTheInstallFolderGoesAway) {
    auto form = startedForm();
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    static_cast<GuardedApplication*>(qApp)->setFailureBox(&dialogs, FrmAnaMenu::ProgramBasligi);
    QTimer::singleShot(0, form.get(), [&] { child<QToolButton>(*form, "CmdManuel")->click(); });
    EXPECT_EQ(runLoop(), 1);

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.startsWith("76 - "));
    EXPECT_EQ(messages[0].style, MB_ICONINFORMATION);
    EXPECT_TRUE(messages[1].text.startsWith("76 - "));
    EXPECT_EQ(messages[1].style, MB_ICONERROR);
    EXPECT_EQ(script.runs.size(), 1);
}

// The database step fails: its box, then the time; once the cause is gone the next
// registration connects anew and goes through.
TEST_F(RegisteringTerminalTest, shouldShowTheDatabaseFailureThenTheTimeAndRecoverAfterwards) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mend;
        int number;
    };
    using Markers = FakeTdsServer::Markers;
    std::unique_ptr<FakeTdsServer> server;
    const quint16 port = closedLocalPort();
    const Case cases[] = {
        {"table missing",
         [&] { TempInstallFolder::execSql(database, QStringLiteral("DROP TABLE HAREKET")); },
         [&] {
             QFile::remove(database);
             folder.createSqliteDatabase();
         },
         1},
        {"insert refused",
         [&] {
             TempInstallFolder::execSql(database,
                                        QStringLiteral("CREATE TRIGGER REDDET BEFORE INSERT ON "
                                                       "HAREKET BEGIN SELECT RAISE(ABORT, 'ret'); "
                                                       "END"));
         },
         [&] { TempInstallFolder::execSql(database, QStringLiteral("DROP TRIGGER REDDET")); },
         1811},
        {"SQL Server gone",
         [&] {
             folder.writeInstallSettings("engine=SQLServer\nodbc_driver=FreeTDS\n");
             folder.writeBytes(
                 "SunucuVeriTabaniBilgileri.txt",
                 QStringLiteral("127.0.0.1,%1\r\nLumivarDB\r\nsa\r\nsifre\r\n").arg(port).toUtf8());
         },
         [&] {
             server = std::make_unique<FakeTdsServer>(FakeTdsServer::Mode::Tds, Markers{}, port);
         },
         20009},
        {"SQL Server refuses the insert",
         [&] {
             server.reset();
             server = std::make_unique<FakeTdsServer>(
                 FakeTdsServer::Mode::Tds, Markers{.refusal = QStringLiteral("INSERT INTO")}, port);
         },
         [&] {
             server.reset();
             server = std::make_unique<FakeTdsServer>(FakeTdsServer::Mode::Tds, Markers{}, port);
         },
         8152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        c.breakIt();
        auto form = startedForm();
        auto* label3 = child<QLabel>(*form, "Label3");
        QString labelWhileBoxOpen = "?";
        dialogs.whileOpen = [&](const ScriptedDialogs::Box&) {
            labelWhileBoxOpen = label3->text();
        };

        child<QToolButton>(*form, "CmdManuel")->click();

        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].text.startsWith(QString::number(c.number) + " - "))
            << messages[0].text.toStdString();
        EXPECT_FALSE(messages[0].text.contains("sifre"));
        EXPECT_EQ(messages[0].style, MB_ICONINFORMATION);
        EXPECT_EQ(messages[0].title, FrmAnaMenu::ProgramBasligi);
        EXPECT_EQ(labelWhileBoxOpen, QString());
        EXPECT_FALSE(label3->text().isEmpty());

        c.mend();
        label3->clear();
        child<QToolButton>(*form, "CmdManuel")->click();
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_FALSE(label3->text().isEmpty());
        dialogs.whileOpen = nullptr;
    }
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->login().has_value());
    EXPECT_EQ(server->login()->password, QStringLiteral("sifre"));
}

// A server that stops answering at the login or at the first request after it: the login
// time-out or the statement time-out ends the step, and the box comes before either has
// run twice.
struct SilentStep {
    const char* name;
    FakeTdsServer::Mode mode;
};

void PrintTo(const SilentStep& step, std::ostream* out) {
    *out << step.name;
}

class SilentServerTest : public RegisteringTerminalTest,
                         public ::testing::WithParamInterface<SilentStep> {};

TEST_P(SilentServerTest, shouldShowTheFailureWithinTheTimeOut) {
    FakeTdsServer server(GetParam().mode);
    folder.writeInstallSettings("engine=SQLServer\nodbc_driver=FreeTDS\n");
    folder.writeBytes(
        "SunucuVeriTabaniBilgileri.txt",
        QStringLiteral("127.0.0.1,%1\r\nLumivarDB\r\nsa\r\nsifre\r\n").arg(server.port()).toUtf8());
    auto form = startedForm();
    auto* label3 = child<QLabel>(*form, "Label3");
    QElapsedTimer clock;
    qint64 boxAfter = -1;
    dialogs.whileOpen = [&](const ScriptedDialogs::Box&) { boxAfter = clock.elapsed(); };

    clock.start();
    child<QToolButton>(*form, "CmdManuel")->click();

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].style, MB_ICONINFORMATION);
    EXPECT_TRUE(messages[0].text.contains("Timeout expired")) << messages[0].text.toStdString();
    EXPECT_FALSE(label3->text().isEmpty());
    // Not a speed check: the longest time-out is 30 s; a second wait, or a wait for the
    // server to drop the connection, would pass 45 s.
    EXPECT_LT(boxAfter, 45'000);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SilentServerTest,
    ::testing::Values(SilentStep{"Login", FakeTdsServer::Mode::SilentAtLogin},
                      SilentStep{"AfterLogin", FakeTdsServer::Mode::SilentAfterLogin}),
    [](const ::testing::TestParamInfo<SilentStep>& info) { return std::string(info.param.name); });

} // namespace
