/*
 * Checks the FrmAnaMenu form: the place, caption, font and state of each control, and its menus
 * and colours. It tests the three-character limit of the interval box through every way of
 * inserting text, what assistive tools read, texts beyond QLineEdit's default length and the tab
 * order. It also tests the readers of the interval, range and settings files, including a password
 * protected on another machine. The last tests follow IslemlerIlk at a first start and with the
 * install folder missing. Each test builds its own form with makeForm over the fixture's folder
 * and dialogs.
 */
#include "common/settings_file.h"
#include "platform/machine_protection.h"
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/metrics.h"
#include "platform/widgets/rich_text_box.h"
#include "terminal_fixture.h"
#include "tests/support/widget_checks.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// The visible text of a control, chosen by its type.
QString captionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(widget))
        return box->text();
    if (auto* button = qobject_cast<const QToolButton*>(widget))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (auto* log = qobject_cast<const RichTextBox*>(widget))
        return log->text();
    // Any other widget gives "?", so its expected caption fails visibly.
    return "?";
}

TEST_F(TerminalTest, shouldPlaceEveryControlWithItsTextFontAndState) {
    auto form = makeForm();
    const struct {
        const char* name;
        const char* parent;
        const char* caption;
        QRect place; // twips
        bool enabled;
        double points;
        bool bold;
    } controls[] = {
        {"Frame1", "client", "PC (Terminal)", {120, 0, 7095, 2535}, true, 8.25, false},
        {"Frame2", "client", "Sunucu ( Veri Tabanı )", {120, 2640, 7095, 2295}, true, 8.25, false},
        {"Frame3", "client", "işlemler", {120, 5040, 7095, 1455}, true, 8.25, false},
        {"CmdKapat", "client", "Kapat", {120, 6600, 7095, 975}, true, 18, true},
        {"l6", "Frame1", "ip", {120, 480, 615, 375}, true, 13.5, true},
        {"TxtPCIP", "Frame1", "", {480, 375, 2055, 450}, false, 12, true},
        {"Label2", "Frame1", "isim", {2640, 480, 735, 375}, true, 13.5, true},
        {"TxtPCISIM", "Frame1", "", {3240, 375, 2055, 450}, false, 12, true},
        {"Label10", "Frame1", "IP Aralığı", {5520, 120, 1335, 375}, true, 13.5, true},
        {"TxtIParaligi", "Frame1", "", {5400, 480, 1575, 375}, true, 12, false},
        {"MyRichTextBox", "Frame1", "", {120, 960, 6855, 1455}, true, 8.25, false},
        {"Label5", "Frame2", "ip", {120, 240, 375, 375}, true, 13.5, true},
        {"TxtSUNUCUIP", "Frame2", "", {1560, 240, 2175, 375}, true, 8.25, false},
        {"Label6", "Frame2", "db", {4080, 240, 495, 375}, true, 13.5, true},
        {"TxtSUNUCUDB", "Frame2", "", {4680, 240, 2295, 375}, true, 8.25, false},
        {"Label7", "Frame2", "kullanici", {120, 720, 1215, 375}, true, 13.5, true},
        {"TxtSUNUCUKULLANICIKODU", "Frame2", "", {1560, 720, 2175, 375}, true, 8.25, false},
        {"Label8", "Frame2", "şifre", {3960, 720, 615, 375}, true, 13.5, true},
        {"TxtSUNUCUSIFRE", "Frame2", "", {4680, 720, 2295, 375}, true, 8.25, false},
        {"Label1",
         "Frame2",
         "Otomatik      VeriTabani Bağlantı :",
         {120, 1320, 2775, 615},
         true,
         12,
         true},
        {"TxtTime", "Frame2", "2", {2760, 1440, 735, 480}, true, 13.5, true},
        {"Label9", "Frame2", "Dakika", {3600, 1560, 975, 375}, true, 13.5, true},
        {"CmdKaydet", "Frame2", "Kaydet/Değiştir", {4680, 1200, 2295, 975}, true, 8.25, false},
        {"CmdOtomatikBaslat",
         "Frame3",
         "Başlat (Otomatik)",
         {120, 240, 1095, 1095},
         true,
         8.25,
         false},
        {"CmdOtomatikDurdur",
         "Frame3",
         "Durdur (Otomatik)",
         {1320, 240, 1095, 1095},
         false,
         8.25,
         false},
        {"CmdManuel", "Frame3", "Başlat (Manuel)", {2520, 240, 1095, 1095}, true, 8.25, false},
        {"Label4", "Frame3", "En Son Kayıt Zamanı", {3960, 240, 3015, 495}, true, 13.5, true},
        {"Label3", "Frame3", "", {3840, 720, 3135, 495}, true, 13.5, true},
    };
    for (const auto& c : controls) {
        auto* widget = child<QWidget>(*form, c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent)) << c.name;
        EXPECT_EQ(captionOf(widget), QString::fromUtf8(c.caption)) << c.name;
        const QRect& p = c.place;
        // Each place is converted from twips and compared as the exact geometry inside the named
        // parent.
        EXPECT_EQ(widget->geometry(), twipsRect(p.x(), p.y(), p.width(), p.height())) << c.name;
        EXPECT_EQ(widget->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(widget->font().pointSizeF(), c.points) << c.name;
        EXPECT_EQ(widget->font().bold(), c.bold) << c.name;
    }

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumivar Otomasyon Prg. ( Terminal )"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // The fixed outer size (offscreen windows have no frame); the controls' area fits in it.
    EXPECT_EQ(form->size(), twipsSize(7500, 8500));
    // Activating the layout settles the client widget's size before it is read.
    form->layout()->activate();
    const QSize client = child<QWidget>(*form, "client")->size();
    EXPECT_GE(client.width(), twipsSize(7320, 7650).width());
    EXPECT_GE(client.height(), twipsSize(7320, 7650).height());

    // Icon cache keys, so five distinct keys mean five different pictures.
    QSet<qint64> pictures;
    for (const char* name :
         {"CmdKapat", "CmdKaydet", "CmdOtomatikBaslat", "CmdOtomatikDurdur", "CmdManuel"}) {
        auto* button = child<QToolButton>(*form, name);
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << name;
        pictures.insert(button->icon().cacheKey());
    }
    EXPECT_EQ(pictures.size(), 5);

    auto* timer = child<QTimer>(*form, "Timer1");
    EXPECT_FALSE(timer->isActive());
    // A one-minute interval, not running until something starts it.
    EXPECT_EQ(timer->interval(), 60000);
}

// The shell with the terminal's values: its menus and boxes, and "Kapat" ends the program.
TEST_F(TerminalTest, shouldCarryTheShellWithTheTerminalsValues) {
    auto form = makeForm();
    QStringList menus;
    for (QAction* action : form->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"Dosya", "Bilgi"}));

    // Each action shows one message box; the first names the install folder and all three value
    // files.
    form->findChild<QAction*>("MenuProgramOncesiHazirliklar")->trigger();
    form->findChild<QAction*>("MenuUyarlama")->trigger();
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.contains(folder.path()));
    for (const char* file :
         {"SunucuVeriTabaniBilgileri.txt", "IPAraligi.txt", "BaglantiZamani.txt"})
        EXPECT_TRUE(messages[0].text.contains(file)) << file;
    EXPECT_EQ(messages[1].title, FrmAnaMenu::ProgramBasligi);

    form->show();
    // Clicked from inside the event loop, so runLoop returns 0 only if Kapat ends the loop.
    QTimer::singleShot(0, form.get(), [&] { child<QToolButton>(*form, "CmdKapat")->click(); });
    EXPECT_EQ(runLoop(), 0);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TerminalTest, shouldColourTheBoxesAndLabelsAndMaskThePassword) {
    auto form = makeForm();
    const struct {
        const char* name;
        QPalette::ColorRole role;
        QColor color;
    } colours[] = {
        {"TxtPCIP", QPalette::Text, QColor(255, 0, 0)},
        {"TxtPCISIM", QPalette::Text, QColor(255, 0, 0)},
        {"TxtTime", QPalette::Text, QColor(255, 0, 0)},
        {"Label4", QPalette::WindowText, QColor(192, 0, 192)},
        {"Label3", QPalette::WindowText, QColor(0, 0, 255)},
    };
    for (const auto& c : colours) {
        auto* widget = child<QWidget>(*form, c.name);
        // Disabled boxes too: the address stays red.
        EXPECT_EQ(widget->palette().color(QPalette::Disabled, c.role), c.color) << c.name;
        EXPECT_EQ(widget->palette().color(QPalette::Active, c.role), c.color) << c.name;
    }
    for (const char* name : {"TxtPCIP", "TxtPCISIM", "TxtTime"})
        EXPECT_EQ(child<QLineEdit>(*form, name)->alignment(), Qt::AlignCenter) << name;
    auto* label3 = child<QLabel>(*form, "Label3");
    EXPECT_EQ(label3->frameShape(), QFrame::Box);
    EXPECT_TRUE(label3->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUSIFRE")->echoMode(), QLineEdit::Password);
}

TEST_F(TerminalTest, shouldLetNoFrameLineRunThroughALabel) {
    auto form = makeForm();
    const QStringList showing = labelsShowingWhatLiesBehind(*form);
    EXPECT_TRUE(showing.isEmpty()) << showing.join(u',').toStdString();
}

// Real keys, clipboard, drop and input method on the interval box: an insertion goes in
// only as far as it keeps the text at three characters, a longer text that the program
// put in shows whole, deleting always works, and undo and redo work step by step.
TEST_F(TerminalTest, shouldInsertOnlyWhatKeepsTheIntervalAtThreeCharacters) {
    // Each helper returns a step that acts on the box through one input path: standard key
    // sequences, typed text, single keys, three ways to paste, a drop, an input-method commit and
    // the accessible text interface.
    const auto keys = [](QKeySequence::StandardKey key) {
        return [key](QLineEdit* box) { QTest::keySequence(box, QKeySequence(key)); };
    };
    const auto type = [](const char* text) {
        return [text](QLineEdit* box) { QTest::keyClicks(box, text); };
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers](QLineEdit* box) { QTest::keyClick(box, key, modifiers); };
    };
    const auto paste = [](const char* text) {
        return [text](QLineEdit* box) {
            QApplication::clipboard()->setText(text);
            QTest::keySequence(box, QKeySequence::Paste);
        };
    };
    const auto pasteByShiftInsert = [](const char* text) {
        return [text](QLineEdit* box) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        };
    };
    // Opens the box's own context menu with a mouse context-menu event and triggers its entry
    // whose translated label starts with Paste.
    const auto pasteFromMenu = [](const char* text) {
        return [text](QLineEdit* box) {
            QApplication::clipboard()->setText(text);
            const QPoint point = box->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, box->mapToGlobal(point));
            QApplication::sendEvent(box, &event);
            // The menu is found by the object name it carries.
            auto* menu = box->findChild<QMenu*>(QStringLiteral("qt_edit_menu"));
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste")))
                    action->trigger();
            // Deleted here so that no menu lingers into the next case.
            delete menu;
        };
    };
    const auto drop = [](const char* text) {
        return [text](QLineEdit* box) {
            QMimeData data;
            data.setText(text);
            // Near the right edge, so the dropped text lands after the box's "2".
            const QPoint end(box->width() - 2, box->height() / 2);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        };
    };
    const auto commit = [](const char* text) {
        return [text](QLineEdit* box) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(box, &event);
        };
    };
    // What a screen reader or another assistive tool may do through the box's interface.
    const auto assistive = [](std::function<void(QAccessibleInterface*)> edit) {
        return [edit](QLineEdit* box) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(face, nullptr);
            ASSERT_NE(face->editableTextInterface(), nullptr);
            edit(face);
        };
    };
    const auto assistiveReplace = [&](int start, int end, const char* text) {
        return assistive([=](QAccessibleInterface* face) {
            face->editableTextInterface()->replaceText(start, end, text);
        });
    };
    const auto assistiveInsert = [&](int offset, const char* text) {
        return assistive([=](QAccessibleInterface* face) {
            face->editableTextInterface()->insertText(offset, text);
        });
    };
    const auto assistiveValue = [&](const char* text) {
        return assistive(
            [=](QAccessibleInterface* face) { face->setText(QAccessible::Value, text); });
    };
    const auto undo = keys(QKeySequence::Undo);
    const auto redo = keys(QKeySequence::Redo);
    const auto selectAll = keys(QKeySequence::SelectAll);
    using Step = std::function<void(QLineEdit*)>;
    // Worked examples: "1440" after Backspace is "144", and one more character fits. Replacing
    // positions 2 to 4 of "1440" with "567" leaves "14" and room for "5". "123456" after Backspace
    // and then Delete at the start is "2345", and typing 7 is refused. Typing 1 and then pasting
    // 9999 into "2" gives "21" and then "219", and undo goes back to "21".
    const struct {
        const char* name;
        QByteArray loaded; // the interval file's line; empty: the box as the form starts
        std::vector<Step> steps;
        QString text;
    } cases[] = {
        {"typedCharacterNeedsRoom", "1440", {press(Qt::Key_Backspace), type("0")}, "144"},
        {"textOnceHeldNotTypedBack",
         "12345",
         {press(Qt::Key_Backspace), press(Qt::Key_Backspace), type("45")},
         "123"},
        {"typingStopsAtThree", "", {type("7777")}, "277"},
        {"pasteThatFits", "", {paste("77")}, "277"},
        {"pasteCutToFit", "", {paste("9999")}, "299"},
        {"pasteOverEverythingCutToThree", "", {selectAll, paste("12345")}, "123"},
        {"pasteByShiftInsertCutToFit", "", {pasteByShiftInsert("9999")}, "299"},
        {"pasteFromTheMenuCutToFit", "", {pasteFromMenu("9999")}, "299"},
        {"dropCutToFit", "", {drop("9999")}, "299"},
        {"inputMethodCutToFit", "", {commit("9999")}, "299"},
        {"assistiveInsertCutToFit", "", {assistiveInsert(1, "9999")}, "299"},
        {"assistiveValueCutToThree", "", {assistiveValue("12345")}, "123"},
        {"assistiveReplaceThatMakesRoom", "1440", {assistiveReplace(2, 4, "567")}, "145"},
        {"assistiveInsertIntoALongerText", "1440", {assistiveInsert(0, "5")}, "1440"},
        {"assistiveDeleteFromALongerText", "1440", {assistiveReplace(0, 1, "")}, "440"},
        {"typedOverASelectionThatMakesRoom",
         "1440",
         {press(Qt::Key_Left, Qt::ShiftModifier), press(Qt::Key_Left, Qt::ShiftModifier),
          type("56")},
         "145"},
        {"typingIntoALongerText", "1440", {type("9"), press(Qt::Key_Home), type("9")}, "1440"},
        {"pasteIntoALongerText", "1440", {paste("5")}, "1440"},
        {"deletingFromALongerText",
         "123456",
         {press(Qt::Key_Backspace), press(Qt::Key_Home), press(Qt::Key_Delete), press(Qt::Key_End),
          type("7")},
         "2345"},
        {"deletingFromAVeryLongText",
         QByteArray(40000, '7'),
         {press(Qt::Key_Backspace), type("7")},
         QString(39999, u'7')},
        {"selectionReplacedByAShortText", "14400", {selectAll, paste("12")}, "12"},
        {"undoBringsBackTheLoadedTextAndTheLimitHolds",
         "1440",
         {press(Qt::Key_Backspace), undo, type("5")},
         "1440"},
        {"redoAfterUndo", "1440", {press(Qt::Key_Backspace), undo, redo}, "144"},
        {"undoBringsBackALongerTextAPasteReplaced",
         "1440",
         {selectAll, paste("12345"), undo},
         "1440"},
        {"pasteIsAnUndoStepOfItsOwn", "", {type("1"), paste("9999"), undo}, "21"},
        {"pasteRedone", "", {type("1"), paste("9999"), undo, redo}, "219"},
        {"typingAfterAPasteIsAnUndoStepOfItsOwn", "", {paste("9"), type("5"), undo}, "29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makeForm();
        auto* box = child<QLineEdit>(*form, "TxtTime");
        // A loaded text comes in through the file reader, not through typing, so it may be longer
        // than three characters and must show whole.
        if (!c.loaded.isEmpty()) {
            folder.writeBytes("BaglantiZamani.txt", c.loaded + "\r\n");
            // An empty range file is written too, because the same reader loads the range box and
            // ends the program when a file is missing.
            folder.writeBytes("IPAraligi.txt", "");
            form->BaglantiZamaniBilgileriniAl();
            EXPECT_EQ(box->text(), QString(c.loaded));
        }
        box->setFocus();
        // The cursor goes to the end without selecting, so typed and pasted text is added at the
        // end.
        box->end(false);
        for (const Step& step : c.steps)
            step(box);
        EXPECT_EQ(box->text(), c.text);
    }
}

// Assistive technology reads the interval box as any line edit: its text, its cursor
// and where each character stands on the screen.
TEST_F(TerminalTest, shouldShowTheIntervalToAssistiveTechnologyAsItStands) {
    auto form = makeForm();
    form->show();
    auto* box = child<QLineEdit>(*form, "TxtTime");
    box->setText(QStringLiteral("15"));
    // The cursor sits between the two characters of "15".
    box->setCursorPosition(1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("15"));
    EXPECT_TRUE(face->state().editable);
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), QStringLiteral("15"));
    EXPECT_EQ(text->cursorPosition(), 1);
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    // Both character rectangles lie inside the box in screen coordinates, the first one left of
    // the second.
    EXPECT_TRUE(onScreen.contains(first)) << first.x() << "," << first.y();
    EXPECT_TRUE(onScreen.contains(second));
    EXPECT_LT(first.left(), second.left());
    // The centre of the second character maps back to offset 1.
    EXPECT_EQ(text->offsetAtPoint(second.center()), 1);
}

// Beyond QLineEdit's default 32767 characters: every box takes a text whole from its
// file, typing goes on past it, and the save writes the whole text back.
TEST_F(TerminalTest, shouldHoldLongTextsWholeThroughLoadTypingAndSave) {
    const QString longText = QString(40000, u'7');
    const QByteArray line = longText.toUtf8() + "\r\n";
    // The same line for every value: four settings lines, the interval and the range.
    folder.writeBytes("SunucuVeriTabaniBilgileri.txt", line + line + line + line);
    folder.writeBytes("BaglantiZamani.txt", line);
    folder.writeBytes("IPAraligi.txt", line);
    // A listing is needed because IslemlerIlk also runs the discovery.
    script.listing = listingOf("pc-01", "10.0.0.5");
    auto form = makeForm();
    form->IslemlerIlk();

    const char* boxes[] = {"TxtSUNUCUIP",    "TxtSUNUCUDB", "TxtSUNUCUKULLANICIKODU",
                           "TxtSUNUCUSIFRE", "TxtTime",     "TxtIParaligi"};
    for (const char* name : boxes)
        EXPECT_EQ(child<QLineEdit>(*form, name)->text(), longText) << name;
    // Only the server and range boxes get an extra x, so the save shows that each value is written
    // from its box's current text.
    for (const char* name : {"TxtSUNUCUIP", "TxtIParaligi"}) {
        auto* box = child<QLineEdit>(*form, name);
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, "x");
        EXPECT_EQ(box->text(), longText + "x") << name;
    }

    child<QToolButton>(*form, "CmdKaydet")->click();

    // Read back through this machine's protection, since the password is stored protected.
    SunucuVeriTabaniBilgileri saved;
    readSettingsFile(folder.file("SunucuVeriTabaniBilgileri.txt"), saved,
                     MachineProtection::forThisMachine());
    EXPECT_EQ(saved.BaglantiServer, longText + "x");
    EXPECT_EQ(saved.BaglantiVeritabani, longText);
    EXPECT_EQ(saved.BaglantiKullanicikodu, longText);
    EXPECT_EQ(saved.BaglantiSifre, longText);
    // The interval file keeps its 40000 characters unchanged.
    EXPECT_EQ(folder.readBytes("BaglantiZamani.txt"), line);
    EXPECT_EQ(folder.readBytes("IPAraligi.txt"), longText.toUtf8() + "x\r\n");
}

TEST_F(TerminalTest, shouldOpenWithFocusInTheLogAndTabThroughTheControlsInOrder) {
    auto form = makeForm();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // The order wraps from TxtIParaligi back to the log, where focus starts.
    const QStringList order = {
        "MyRichTextBox",  "TxtSUNUCUIP",       "TxtSUNUCUDB",  "TxtSUNUCUKULLANICIKODU",
        "TxtSUNUCUSIFRE", "CmdOtomatikBaslat", "CmdManuel",    "CmdKaydet",
        "TxtTime",        "CmdKapat",          "TxtIParaligi", "MyRichTextBox"};
    expectTabOrder(order);
}

TEST_F(TerminalTest, shouldLoadTheLastLineOfEachValueFile) {
    // Only the last line counts. An empty last line empties the box, and an empty file leaves both
    // boxes as they were. A four-digit line without a line end is loaded whole, although typing
    // would stop at three.
    const struct {
        const char* name;
        QByteArray interval;
        QByteArray range;
        QString time;
        QString rangeBox;
    } cases[] = {
        {"lastLineCounts", "5\r\n10\r\n", "10.\r\n172.16.\r\n", "10", "172.16."},
        {"emptyLastLineEmpties", "5\r\n\r\n", "\r\n", "", ""},
        {"noLineKeepsTheBox", "", "", "2", "elle"},
        {"longerThanTypingAllows", "1440", "172.16. \r\n", "1440", "172.16. "},
    };
    for (const auto& c : cases) {
        folder.writeBytes("BaglantiZamani.txt", c.interval);
        folder.writeBytes("IPAraligi.txt", c.range);
        auto form = makeForm();
        // "elle" marks the range box so that an unchanged box shows.
        child<QLineEdit>(*form, "TxtIParaligi")->setText("elle");
        form->BaglantiZamaniBilgileriniAl();
        EXPECT_EQ(child<QLineEdit>(*form, "TxtTime")->text(), c.time) << c.name;
        EXPECT_EQ(child<QLineEdit>(*form, "TxtIParaligi")->text(), c.rangeBox) << c.name;
    }
}

TEST_F(TerminalTest, shouldShowTheSettingsAndKeepBoxesOfMissingLines) {
    // Stored protected for this machine, the password must show in clear in the box and in the
    // settings.
    const QString protectedPassword =
        MachineProtection::forThisMachine().protectText(QStringLiteral("gizli şifre"));
    folder.writeBytes("SunucuVeriTabaniBilgileri.txt",
                      "srv\r\ndb\r\nkod\r\n" + protectedPassword.toUtf8() + "\r\n");
    auto form = makeForm();
    form->SunucuVeriTabaniBilgileriniAl();
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUSIFRE")->text(), QStringLiteral("gizli şifre"));
    EXPECT_EQ(form->settings().BaglantiSifre, QStringLiteral("gizli şifre"));

    // Only two lines: the server keeps its surrounding blanks, and the boxes of the missing lines
    // keep the values read before, without any message box.
    folder.writeBytes("SunucuVeriTabaniBilgileri.txt", " yeni \r\ndb2\r\n");
    form->SunucuVeriTabaniBilgileriniAl();
    const QStringList boxes = {child<QLineEdit>(*form, "TxtSUNUCUIP")->text(),
                               child<QLineEdit>(*form, "TxtSUNUCUDB")->text(),
                               child<QLineEdit>(*form, "TxtSUNUCUKULLANICIKODU")->text(),
                               child<QLineEdit>(*form, "TxtSUNUCUSIFRE")->text()};
    EXPECT_EQ(boxes, (QStringList{" yeni ", "db2", "kod", "gizli şifre"}));
    EXPECT_TRUE(dialogs.boxes.isEmpty());
}

TEST_F(TerminalTest, shouldWarnAndEmptyThePasswordProtectedOnAnotherMachine) {
    // Protected as for another machine, so this machine cannot recover the text.
    const QString foreign = MachineProtection(QByteArrayLiteral("baska-makine")).protectText("x");
    folder.writeBytes("SunucuVeriTabaniBilgileri.txt",
                      "srv\r\ndb\r\nkod\r\n" + foreign.toUtf8() + "\r\n");
    auto form = makeForm();
    form->SunucuVeriTabaniBilgileriniAl();
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUSIFRE")->text(), QString());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].style, MB_ICONWARNING);
    // The warning does not repeat the protected text.
    EXPECT_FALSE(dialogs.messages()[0].text.contains(foreign));
}

TEST_F(TerminalTest, shouldEndTheProgramWhenAReaderFindsNoFile) {
    auto form = makeForm();
    FrmAnaMenu* f = form.get();
    // No value file exists in the fresh folder, so each reader shows its error box and runGuarded
    // returns false.
    EXPECT_FALSE(
        runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [f] { f->BaglantiZamaniBilgileriniAl(); }));
    EXPECT_FALSE(runGuarded(dialogs, FrmAnaMenu::ProgramBasligi,
                            [f] { f->SunucuVeriTabaniBilgileriniAl(); }));
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    for (const auto& box : messages) {
        EXPECT_TRUE(box.text.startsWith("53 - ")) << box.text.toStdString();
        EXPECT_EQ(box.style, MB_ICONERROR);
    }
}

TEST_F(TerminalTest, shouldAskFirstThenCreateTheFilesAndDiscoverAtFirstStart) {
    // A listing in the labelled layout, so the discovery fills both boxes.
    script.listing = "   Host Name . . . . . . . . . . . . : pc-01\r\n"
                     "   IP Address. . . . . . . . . . . . : 10.0.0.5\r\n";
    // The four answers are queued in the order the prompts ask for them: server, database, code
    // and password.
    dialogs.answerInput(QStringLiteral("sunucu"));
    dialogs.answerInput(QStringLiteral("db"));
    dialogs.answerInput(QStringLiteral("kod"));
    dialogs.answerInput(QStringLiteral("şifre"));
    auto form = makeForm();

    form->IslemlerIlk();

    EXPECT_EQ(dialogs.inputs().size(), 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // During the first start the shell is made once and the listing program runs once.
    EXPECT_EQ(script.made, 1);
    EXPECT_EQ(script.runs.size(), 1);
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtPCIP")->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtTime")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtIParaligi")->text(), QString());
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUIP")->text(), QStringLiteral("sunucu"));
    EXPECT_EQ(child<QLineEdit>(*form, "TxtSUNUCUSIFRE")->text(), QStringLiteral("şifre"));
    EXPECT_EQ(folder.readBytes("BaglantiZamani.txt"), QByteArray("2\r\n"));
    EXPECT_EQ(folder.readBytes("IPAraligi.txt"), QByteArray("\r\n"));
    // Of the scratch files only onemsiz3 remains after the first start.
    EXPECT_FALSE(folder.exists("onemsiz"));
    EXPECT_FALSE(folder.exists("onemsiz2"));
    EXPECT_TRUE(folder.exists("onemsiz3"));
    EXPECT_FALSE(folder.exists("tmp.txt"));
}

TEST_F(TerminalTest, shouldStopTheStartUpWhenTheInstallFolderIsMissing) {
    // With the install folder gone, the file check shows its 76 information box and the start-up
    // then ends with a 76 error box.
    QDir(folder.path()).removeRecursively();
    auto form = makeForm();
    FrmAnaMenu* f = form.get();

    EXPECT_FALSE(runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [f] { f->IslemlerIlk(); }));

    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.startsWith("76 - "));
    EXPECT_EQ(messages[0].style, MB_ICONINFORMATION);
    EXPECT_TRUE(messages[1].text.startsWith("76 - "));
    EXPECT_EQ(messages[1].style, MB_ICONERROR);
    // Start-up stops before discovery, and nothing makes the folder again.
    EXPECT_TRUE(script.runs.isEmpty());
    EXPECT_FALSE(QDir(folder.path()).exists());
}

} // namespace
