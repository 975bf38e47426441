/*
 * Checks that a failure thrown from work becomes exactly one error box, with the text "number -
 * description" and the given title, and that the guarded loop then ends with exit code 1.
 * runGuarded is called directly with a ScriptedDialogs that records every box instead of showing
 * it. The GuardedApplication tests share the one qApp of the test process, so each test first
 * installs its own failure box with setFailureBox and then queues its work before runLoop.
 * Failures are raised from button clicks, from zero-delay timers, and from a click made while no
 * loop runs.
 */
#include "platform/failure.h"
#include "platform/widgets/guarded_application.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/widget_checks.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// qApp is only cast, not checked; this holds because the widgets test main builds a
// GuardedApplication.
GuardedApplication& guardedApp() {
    return *static_cast<GuardedApplication*>(qApp);
}

const QString Title = QStringLiteral("Lumivar Otomasyon Prg. ( Sunucu )");

struct ThrownCase {
    const char* name;
    std::function<void()> thrower;
    QString boxText;
};

void PrintTo(const ThrownCase& c, std::ostream* os) {
    *os << c.name;
}

class RunGuardedFailureTest : public ::testing::TestWithParam<ThrownCase> {};

TEST_P(RunGuardedFailureTest, shouldShowOneErrorBoxWhenWorkFails) {
    ScriptedDialogs dialogs;

    // runGuarded reports a throw by returning false rather than letting the exception escape.
    EXPECT_FALSE(runGuarded(dialogs, Title, GetParam().thrower));

    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].kind, ScriptedDialogs::Box::Message);
    EXPECT_EQ(dialogs.boxes[0].text, GetParam().boxText);
    EXPECT_EQ(dialogs.boxes[0].style, MB_ICONERROR);
    EXPECT_EQ(dialogs.boxes[0].title, Title);
}

// A Failure keeps its own number and text, even a negative number. Any std::exception becomes
// number 5 with its what() in parentheses, std::bad_alloc becomes 7, and a thrown non-exception
// such as an int becomes 5 with no detail.
INSTANTIATE_TEST_SUITE_P(
    Thrown, RunGuardedFailureTest,
    ::testing::Values(
        ThrownCase{"Failure", [] { throw Failure(53, QStringLiteral("Dosya bulunamadı")); },
                   QStringLiteral("53 - Dosya bulunamadı")},
        ThrownCase{"NegativeNumber",
                   [] { throw Failure(-2147467259, QStringLiteral("Sunucuya bağlanılamadı")); },
                   QStringLiteral("-2147467259 - Sunucuya bağlanılamadı")},
        ThrownCase{"StdException", [] { throw std::runtime_error("disk"); },
                   QStringLiteral("5 - Beklenmeyen bir hata oluştu (disk)")},
        ThrownCase{"OutOfMemory", [] { throw std::bad_alloc(); },
                   QStringLiteral("7 - Yetersiz bellek")},
        ThrownCase{"Anything", [] { throw 42; },
                   QStringLiteral("5 - Beklenmeyen bir hata oluştu")}),
    [](const ::testing::TestParamInfo<ThrownCase>& info) { return info.param.name; });

// If the work returns normally, runGuarded returns true and shows no box.
TEST(RunGuardedTest, shouldShowNoBoxWhenWorkEnds) {
    ScriptedDialogs dialogs;
    bool ran = false;
    EXPECT_TRUE(runGuarded(dialogs, Title, [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST(GuardedApplicationTest, shouldTurnAFailureInAnEventHandlerIntoOneBoxAndExitCodeOne) {
    ScriptedDialogs dialogs;
    guardedApp().setFailureBox(&dialogs, Title);
    QPushButton button(QStringLiteral("Kaydet"));
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw Failure(70, QStringLiteral("İzin verilmedi")); });
    button.show();
    // The click is queued with a zero delay so that it happens inside runLoop and the handler
    // throws from within the event loop.
    QTimer::singleShot(0, &button, [&] { QTest::mouseClick(&button, Qt::LeftButton); });

    EXPECT_EQ(runLoop(), 1);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("70 - İzin verilmedi"));
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONERROR);
    EXPECT_EQ(dialogs.messages()[0].title, Title);
}

TEST(GuardedApplicationTest, shouldShowOnlyTheFirstOfSeveralFailures) {
    ScriptedDialogs dialogs;
    guardedApp().setFailureBox(&dialogs, Title);
    QObject context;
    QTimer::singleShot(0, &context, [] { throw Failure(53, QStringLiteral("birinci")); });
    // Both timers fire in the same loop pass, so the second one throws after the first failure has
    // already been handled.
    QTimer::singleShot(0, &context, [] { throw std::runtime_error("ikinci"); });

    EXPECT_EQ(runLoop(), 1);
    // This runs whatever the ended loop left queued, so a box raised late by the second failure
    // would still be counted below.
    QCoreApplication::processEvents();

    ASSERT_EQ(dialogs.boxes.size(), 1);
    EXPECT_EQ(dialogs.boxes[0].text, QStringLiteral("53 - birinci"));
}

TEST(GuardedApplicationTest, shouldQuitWithoutABoxWhenNoneIsSet) {
    // With no box set, the failure is only seen through the exit code.
    guardedApp().setFailureBox(nullptr, QString());
    QObject context;
    QTimer::singleShot(0, &context, [] { throw std::logic_error("kutusuz"); });

    EXPECT_EQ(runLoop(), 1);
}

TEST(GuardedApplicationTest, shouldQuitAtTheNextLoopAfterAFailureOutsideAnyLoop) {
    ScriptedDialogs dialogs;
    guardedApp().setFailureBox(&dialogs, Title);
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw Failure(76, QStringLiteral("Yol bulunamadı")); });

    // QTest::mouseClick delivers the click at once with no loop running, so the box appears
    // straight away, before runLoop.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(dialogs.boxes.size(), 1);

    // The failure is remembered, so the next loop returns 1 without any further work.
    EXPECT_EQ(runLoop(), 1);
}

} // namespace
