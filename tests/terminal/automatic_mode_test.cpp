#include "common/settings_file.h"
#include "platform/machine_protection.h"
#include "platform/widgets/guarded_application.h"
#include "terminal_fixture.h"
#include "tests/support/widget_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

namespace {

class AutomaticModeTest : public RegisteringTerminalTest {
  protected:
    void SetUp() override {
        RegisteringTerminalTest::SetUp();
        form = startedForm();
        timer = child<QTimer>(*form, "Timer1");
    }

    void click(const char* button) { child<QToolButton>(*form, button)->click(); }

    // The minute passes: the timer's event, as the event loop delivers it while the
    // timer runs.
    void minutePasses() {
        if (!timer->isActive())
            return;
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }

    // Registrations so far (each runs the listing once; the start-up ran it once).
    qsizetype registrations() const { return script.runs.size() - 1; }

    // "timer Başlat Manuel Durdur", 1 for enabled.
    QString states() const {
        QString s = timer->isActive() ? "1" : "0";
        for (const char* name : {"CmdOtomatikBaslat", "CmdManuel", "CmdOtomatikDurdur"})
            s += child<QToolButton>(*form, name)->isEnabled() ? " 1" : " 0";
        return s;
    }

    // Lets each minute pass in turn; one character per minute, its registrations.
    QString registrationsPerMinute(int minutes) {
        QString pattern;
        for (int i = 0; i < minutes; ++i) {
            const qsizetype before = registrations();
            minutePasses();
            pattern += QString::number(registrations() - before);
        }
        return pattern;
    }

    std::unique_ptr<FrmAnaMenu> form;
    QTimer* timer = nullptr;
};

TEST_F(AutomaticModeTest, shouldRegisterAtOnceOnStartAndSwitchTheButtonsAndTheTimer) {
    EXPECT_EQ(states(), "0 1 1 0");
    EXPECT_EQ(timer->interval(), 60000);

    click("CmdOtomatikBaslat");
    EXPECT_EQ(registrations(), 1);
    EXPECT_EQ(rows(), QStringList{"10.0.0.5|pc-01"});
    EXPECT_EQ(states(), "1 0 0 1");
    EXPECT_EQ(timer->interval(), 60000);
    EXPECT_EQ(registrationsPerMinute(1), "0");

    click("CmdOtomatikDurdur");
    EXPECT_EQ(states(), "0 1 1 0");
    EXPECT_EQ(registrations(), 1);

    // A new start counts from 0 again: one minute is not yet the interval of 2.
    click("CmdOtomatikBaslat");
    EXPECT_EQ(registrations(), 2);
    EXPECT_EQ(registrationsPerMinute(3), "010");
}

// The interval comes from the interval file, which every registration loads into TxtTime.
TEST_F(AutomaticModeTest, shouldRegisterOnEveryKthMinuteAndNeverTwiceInOne) {
    const struct {
        QByteArray interval;
        QString perMinute;
    } cases[] = {
        {"2", "010101"}, {".5", "111111"}, {"2.5", "001001"}, {"1e1", "0000000001"},
        {"abc", "1111"}, {"0", "1111"},    {"-1", "1111"},
    };
    for (const auto& c : cases) {
        folder.writeBytes("BaglantiZamani.txt", c.interval + "\r\n");
        click("CmdOtomatikBaslat");
        EXPECT_EQ(child<QLineEdit>(*form, "TxtTime")->text(), QString(c.interval));
        EXPECT_EQ(registrationsPerMinute(int(c.perMinute.size())), c.perMinute)
            << c.interval.toStdString();
        click("CmdOtomatikDurdur");
    }
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(AutomaticModeTest, shouldTakeATypedIntervalFromTheNextMinuteOn) {
    folder.writeBytes("BaglantiZamani.txt", "10\r\n");
    click("CmdOtomatikBaslat");
    EXPECT_EQ(registrationsPerMinute(7), "0000000");
    child<QLineEdit>(*form, "TxtTime")->setText("3"); // below the count, not saved
    EXPECT_EQ(registrationsPerMinute(1), "1");
    // The registration loaded the file's 10 back into the box.
    EXPECT_EQ(registrationsPerMinute(9), "000000000");
}

// A minute that passes while a registration waits in its failure box starts no second
// registration inside the first: the timer's event is dropped and not counted.
TEST_F(AutomaticModeTest, shouldDropAMinuteThatPassesWhileARegistrationsBoxIsOpen) {
    folder.writeBytes("BaglantiZamani.txt", "1\r\n");
    TempInstallFolder::execSql(database, QStringLiteral("DROP TABLE HAREKET"));
    int nested = 0;
    dialogs.whileOpen = [&](const ScriptedDialogs::Box&) {
        if (timer->isActive() && nested++ == 0)
            minutePasses();
    };

    click("CmdOtomatikBaslat"); // its box comes before the timer runs
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(registrations(), 1);

    EXPECT_EQ(registrationsPerMinute(1), "1");
    EXPECT_EQ(nested, 1); // the minute inside the box passed and brought no box of its own
    EXPECT_EQ(dialogs.messages().size(), 2);

    dialogs.whileOpen = nullptr;
    EXPECT_EQ(registrationsPerMinute(2), "11");
}

QString textOf(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

TEST_F(AutomaticModeTest, shouldWriteTheThreeFilesAndConfirmWithoutRegisteringWhileStopped) {
    const struct {
        const char* name;
        QStringList server; // ip, db, user, password
        QString interval;
        QString range;
    } cases[] = {
        {"typed", {" sunucu ", "db", "kod", "gizli şifre"}, "15", "172.16. "},
        {"empty", {"", "", "", ""}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const char* boxes[] = {"TxtSUNUCUIP", "TxtSUNUCUDB", "TxtSUNUCUKULLANICIKODU",
                               "TxtSUNUCUSIFRE"};
        for (int i = 0; i < 4; ++i)
            child<QLineEdit>(*form, boxes[i])->setText(c.server[i]);
        child<QLineEdit>(*form, "TxtTime")->setText(c.interval);
        child<QLineEdit>(*form, "TxtIParaligi")->setText(c.range);

        click("CmdKaydet");

        const QStringList lines =
            textOf(folder.readBytes("SunucuVeriTabaniBilgileri.txt")).split("\r\n");
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 3), c.server.mid(0, 3));
        EXPECT_EQ(lines[4], QString());
        EXPECT_FALSE(lines[3].isEmpty());
        if (!c.server[3].isEmpty()) {
            EXPECT_FALSE(lines[3].contains(c.server[3]));
        }
        SunucuVeriTabaniBilgileri back;
        EXPECT_EQ(readSettingsFile(folder.file("SunucuVeriTabaniBilgileri.txt"), back,
                                   MachineProtection::forThisMachine()),
                  PasswordLine::Protected);
        EXPECT_EQ(back.BaglantiSifre, c.server[3]);
        EXPECT_EQ(textOf(folder.readBytes("BaglantiZamani.txt")), c.interval + "\r\n");
        EXPECT_EQ(textOf(folder.readBytes("IPAraligi.txt")), c.range + "\r\n");

        ASSERT_EQ(dialogs.boxes.size(), 1);
        EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("Bilgiler kaydedildi"));
        EXPECT_EQ(dialogs.boxes[0].style, MB_ICONINFORMATION);
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("Kaydetme / Değiştirme !!!"));
        EXPECT_EQ(registrations(), 0);
        // The record keeps what the file held when it was read.
        EXPECT_EQ(form->settings().BaglantiServer, QStringLiteral("LOCALHOST"));
    }
}

// While automatic mode runs the save counts as one more minute, before its box.
TEST_F(AutomaticModeTest, shouldRunOneMinuteStepWhenSavingWhileRunning) {
    folder.writeBytes("BaglantiZamani.txt", "3\r\n");
    click("CmdOtomatikBaslat");
    EXPECT_EQ(registrationsPerMinute(1), "0");
    qsizetype registeredWhenBoxOpen = -1;
    dialogs.whileOpen = [&](const ScriptedDialogs::Box&) {
        registeredWhenBoxOpen = registrations();
    };

    click("CmdKaydet"); // the count is 2 of 3
    EXPECT_EQ(registeredWhenBoxOpen, 1);
    click("CmdKaydet"); // 3 of 3
    EXPECT_EQ(registeredWhenBoxOpen, 2);
    EXPECT_EQ(states(), "1 0 0 1");
    EXPECT_EQ(registrationsPerMinute(3), "001");
}

// A save that cannot write a file ends the program through the guard's one box; the
// files written before it hold the new text, the others keep the old one whole.
TEST_F(AutomaticModeTest, shouldEndTheProgramWhenASaveFailsAndKeepEveryFileWhole) {
    ASSERT_TRUE(QFile::setPermissions(folder.file("BaglantiZamani.txt"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadOther));
    child<QLineEdit>(*form, "TxtSUNUCUIP")->setText("yeni");
    child<QLineEdit>(*form, "TxtTime")->setText("9");
    child<QLineEdit>(*form, "TxtIParaligi")->setText("10.");
    static_cast<GuardedApplication*>(qApp)->setFailureBox(&dialogs, FrmAnaMenu::ProgramBasligi);
    QTimer::singleShot(0, form.get(), [this] { click("CmdKaydet"); });
    EXPECT_EQ(runLoop(), 1);

    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith("70 - ")) << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(dialogs.boxes[0].style, MB_ICONERROR);
    EXPECT_TRUE(folder.readBytes("SunucuVeriTabaniBilgileri.txt").startsWith("yeni\r\n"));
    EXPECT_EQ(folder.readBytes("BaglantiZamani.txt"), QByteArray("2\r\n"));
    EXPECT_EQ(folder.readBytes("IPAraligi.txt"), QByteArray("\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

} // namespace
