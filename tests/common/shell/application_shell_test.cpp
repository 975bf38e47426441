/*
 * Tests ApplicationShell on a main window built like a program's: a line edit with X11 editing
 * keys, a Kapat button, and scripted dialogs that record boxes instead of showing them. The shell
 * sets the title, window buttons and two menus with shortcuts, shows information boxes, ends the
 * program with status zero in four ways, and springs the window back to a fixed outer size. Every
 * test runs for the console and the terminal values, whose preparation texts differ. endsWith()
 * runs an action in the application's event loop so that the exit status can be read.
 */
#include "common/shell/application_shell.h"
#include "platform/widgets/metrics.h"
#include "tests/support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A line edit with the X11 desktop's key scheme (the offscreen platform has the Windows
// one): it takes Ctrl+U, Ctrl+K and Ctrl+H as editing keys before any shortcut.
class X11LineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    // Accepting ShortcutOverride is how a Qt widget claims a key before shortcuts, so a menu
    // shortcut reaches the shell only if the shell takes the key first. A KeyPress that gets
    // through clears the text, which the tests then detect.
    bool event(QEvent* event) override {
        if (!isEditingKey(event))
            return QLineEdit::event(event);
        // The override alone changes nothing visible; only a delivered KeyPress clears the text.
        if (event->type() == QEvent::KeyPress)
            clear();
        event->accept();
        return true;
    }

  private:
    static bool isEditingKey(const QEvent* event) {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        return key->modifiers() == Qt::ControlModifier &&
               (key->key() == Qt::Key_U || key->key() == Qt::Key_K || key->key() == Qt::Key_H);
    }
};

// A main window as a program builds it: a text box, a "Kapat" button, the shell.
struct Window {
    explicit Window(ShellValues values) {
        auto* client = new QWidget(&window);
        auto* layout = new QVBoxLayout(client);
        text = new X11LineEdit(client);
        text->setObjectName(QStringLiteral("txtPCISIM"));
        kapat = new QPushButton(QStringLiteral("Kapat"), client);
        layout->addWidget(text);
        layout->addWidget(kapat);
        window.setCentralWidget(client);
        // dialogs is declared before window, so it is destroyed after the window.
        shell = new ApplicationShell(window, std::move(values), dialogs);
        shell->attachKapat(kapat);
    }

    void showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        // The window must be active for the key clicks to reach its shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Runs act inside the application's own event loop; returns its exit status, or -1
    // when the program did not end.
    int endsWith(const std::function<void()>& act) {
        // A zero-delay timer runs act only once exec() below has started the loop, so a call that
        // ends the program ends this loop and sets its return value.
        QTimer::singleShot(0, &window, act);
        QTimer timeout;
        timeout.setSingleShot(true);
        // After five seconds the loop is ended with -1, so a program that never ends fails the
        // check instead of hanging the test.
        QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        timeout.start(5000);
        return QCoreApplication::exec();
    }

    ScriptedDialogs dialogs;
    QMainWindow window;
    QLineEdit* text = nullptr;
    QPushButton* kapat = nullptr;
    ApplicationShell* shell = nullptr;
};

const QString Folder = QStringLiteral("/opt/tarvelo/lumivar");

// Records the size of every resize that reaches a widget.
struct ResizeSeen : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent*>(event)->size();
        // Returning false lets the resize go on to the window as usual.
        return false;
    }
    QList<QSize> sizes;
};

struct Program {
    const char* name;
    ShellValues values;
    QString hazirliklar;
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

// Each text's lines are joined by CRLF with no trailing CRLF. The console lists a data folder and
// two database files, the terminal two extra text files.
const Program Programs[] = {
    {"Console", consoleShellValues(Folder),
     QStringLiteral("Program Kurulması Gereken Adres : \r\n"
                    "------------------------------------- \r\n"
                    "       /opt/tarvelo/lumivar\r\n"
                    "       /opt/tarvelo/lumivar/data\r\n"
                    "       \r\n"
                    "Programda Kullanılan Dosyalar  : \r\n"
                    "------------------------------------- \r\n"
                    "       SunucuVeriTabaniBilgileri.txt\r\n"
                    "       data/LumivarDB_Data.MDF\r\n"
                    "       data/LumivarDB_Data.LDF")},
    {"Terminal", terminalShellValues(Folder),
     QStringLiteral("Program Kurulması Gereken Adres : \r\n"
                    "------------------------------------- \r\n"
                    "       /opt/tarvelo/lumivar\r\n"
                    "       \r\n"
                    "Programda Kullanılan Dosyalar  : \r\n"
                    "------------------------------------- \r\n"
                    "       SunucuVeriTabaniBilgileri.txt\r\n"
                    "       IPAraligi.txt\r\n"
                    "       BaglantiZamani.txt")},
};

class ApplicationShellTest : public ::testing::TestWithParam<Program> {};

TEST_P(ApplicationShellTest, shouldBuildTheMenusWithTheirShortcutsAndNoMaximiseButton) {
    Window w(GetParam().values);
    EXPECT_EQ(w.window.windowTitle(), GetParam().values.ProgramBasligi);
    const Qt::WindowFlags flags = w.window.windowFlags();
    // The maximise button must be absent while minimise and close stay.
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint); // else X11 hints offer every button
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);

    const QList<QAction*> menus = w.window.menuBar()->actions();
    // Two menus of two items each, checked by object name, caption and shortcut.
    ASSERT_EQ(menus.size(), 2);
    const struct {
        const char* menu;
        const char* caption;
        QList<std::pair<const char*, const char*>> items; // name, caption
        QList<QKeySequence> keys;
    } expected[] = {
        {"MenuDosya",
         "Dosya",
         {{"MenuProgramOncesiHazirliklar", "Program Öncesi Hazırlıklar"}, {"MenuKapat", "Kapat"}},
         {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::CTRL | Qt::Key_K)}},
        {"MenuBilgi",
         "Bilgi",
         {{"MenuHakkinda", "Hakkında"}, {"MenuUyarlama", "Uyarlama"}},
         {QKeySequence(Qt::CTRL | Qt::Key_H), QKeySequence(Qt::CTRL | Qt::Key_U)}},
    };
    for (int m = 0; m < 2; ++m) {
        QMenu* menu = menus[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(expected[m].menu));
        EXPECT_EQ(menu->title(), QString::fromUtf8(expected[m].caption));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(expected[m].items[i].first));
            EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected[m].items[i].second));
            EXPECT_EQ(items[i]->shortcut(), expected[m].keys[i]);
        }
    }
}

TEST_P(ApplicationShellTest, shouldShowEachBoxByItsShortcutTypedInATextBox) {
    Window w(GetParam().values);
    w.showActive();
    w.text->setFocus();
    // The text box holds a value with the cursor at its end, so a key that slipped through to it
    // would show as a change.
    w.text->setText(QStringLiteral("pc-01"));
    w.text->end(false);

    const QString title = GetParam().values.ProgramBasligi;
    const struct {
        Qt::Key key;
        QString text;
        QString title;
    } boxes[] = {
        {Qt::Key_P, GetParam().hazirliklar, QStringLiteral("Program Öncesi Hazırlıklar")},
        {Qt::Key_H, hakkindaText(), title},
        // Ctrl+U clears a line edit on X11 unless the menu gets it first.
        {Qt::Key_U, title + QStringLiteral("\r\n       Uyarlama : 1.0.0"), title},
    };
    for (const auto& box : boxes) {
        // Cleared each time so the count below covers only this key.
        w.dialogs.boxes.clear();
        // Each shortcut must open exactly one information box with the expected text and title,
        // and leave the text box as it was.
        QTest::keyClick(w.text, box.key, Qt::ControlModifier);
        const auto shown = w.dialogs.messages();
        ASSERT_EQ(shown.size(), 1) << box.key;
        EXPECT_EQ(shown[0].text, box.text);
        EXPECT_EQ(shown[0].title, box.title);
        EXPECT_EQ(shown[0].style, MB_ICONINFORMATION);
        EXPECT_EQ(w.text->text(), QStringLiteral("pc-01")) << "the key reached the text box";
    }
}

TEST(ApplicationShellBoxTest, shouldWriteTheAboutBoxOnFiveLinesWithTheirLabels) {
    const QStringList lines = hakkindaText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Tel: ")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(" (pbx) Fax: ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Web Adresi: ")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Yetkili e-mail adresi: ")));
    EXPECT_EQ(lines[4].count(u' '), 4); // the label's three, one between the addresses
    EXPECT_FALSE(hakkindaText().endsWith(QStringLiteral("\r\n")));
}

TEST_P(ApplicationShellTest, shouldEndTheProgramAtOnceWithStatusZero) {
    const struct {
        const char* how;
        std::function<void(Window&)> act;
    } ways[] = {
        {"button", [](Window& w) { QTest::mouseClick(w.kapat, Qt::LeftButton); }},
        {"Ctrl+K in a text box",
         [](Window& w) { QTest::keyClick(w.text, Qt::Key_K, Qt::ControlModifier); }},
        {"menu item",
         [](Window& w) { w.window.findChild<QAction*>(QStringLiteral("MenuKapat"))->trigger(); }},
        {"close box", [](Window& w) { w.window.close(); }},
    };
    // Each way gets a new window, because the previous one has ended the loop.
    for (const auto& way : ways) {
        Window w(GetParam().values);
        w.showActive();
        w.text->setFocus();
        bool laterHandlerRan = false;
        // Tied to the window, so that it cannot fire into a later way's loop.
        QObject::connect(w.kapat, &QPushButton::clicked, [&] {
            QTimer::singleShot(0, &w.window, [&] { laterHandlerRan = true; });
        });
        // Every way must end the loop with status 0, hide the window and show no box first.
        EXPECT_EQ(w.endsWith([&] { way.act(w); }), 0) << way.how;
        EXPECT_FALSE(w.window.isVisible()) << way.how;
        EXPECT_FALSE(laterHandlerRan) << way.how;
        EXPECT_TRUE(w.dialogs.boxes.isEmpty()) << way.how;
    }
}

TEST_P(ApplicationShellTest, shouldSpringBackToTheFixedOuterSizeOnlyInTheNormalState) {
    const ShellValues& values = GetParam().values;
    // The fixed outer size comes from the shell values' twips, turned into pixels by twipsSize.
    const QSize fixed = twipsSize(values.widthTwips, values.heightTwips);
    Window w(values);
    // The fixed size must hold already before the window is first shown.
    EXPECT_EQ(w.window.frameGeometry().size(), fixed) << "before the first showing";
    w.showActive();
    ASSERT_EQ(w.window.frameGeometry().size(), fixed);

    // The user drags the border: the window manager resizes the window, which hears of it
    // a little later.
    ResizeSeen seen;
    w.window.installEventFilter(&seen);
    // 120 pixels wider and 80 shorter than the fixed size.
    const QSize dragged = fixed + QSize(120, -80);
    // Resizing the QWindow, not the widget, stands for the window manager acting on a border drag.
    w.window.windowHandle()->resize(dragged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.sizes.contains(dragged); }));
    // The shell must answer the resize it hears of by setting the fixed size again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window.frameGeometry().size() == fixed; }));

    w.window.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window.isMinimized(); }));
    // The offscreen platform gives a minimised window no geometry: resize the widget.
    w.window.setMinimumSize(0, 0);
    w.window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w.window.resize(200, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.sizes.contains(QSize(200, 150)); }));
    // A short wait gives the shell a chance to react, so the check below shows that it left the
    // minimised window alone.
    QTest::qWait(20);
    EXPECT_EQ(w.window.size(), QSize(200, 150)) << "a minimised window is left alone";

    // After the restore the shell must set the fixed size again.
    w.window.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window.frameGeometry().size() == fixed; }))
        << "the fixed size holds again after the restore";
}

INSTANTIATE_TEST_SUITE_P(Programs, ApplicationShellTest, ::testing::ValuesIn(Programs),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
