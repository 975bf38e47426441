/*
 * Drives QtDialogs' message and input boxes for real and checks what each box shows and what it
 * returns. A ModalDriver, which must be built before the blocking call, acts on the box from
 * inside its own modal loop: it records the icon, buttons, texts and echo mode, then presses a
 * key, clicks a button or closes the box. The parameterized message cases map MB_ style flags to a
 * Qt icon, a button set and a default button, and map each user action to IDOK, IDYES or IDNO.
 * Further tests check plain-text display, password masking, Turkish button texts, box width
 * against the title, and that the first line's accent dots are not clipped, measured as painted
 * ink.
 */
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/qt_dialogs.h"
#include "tests/platform/widgets/modal_driver.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

enum class Act { Return, Escape, Close, ClickOk, ClickYes, ClickNo };

// Return triggers the box's default button and Escape its escape button, while Close closes the
// window itself; the expected answers in the cases below depend on how each of these maps.
void act(QMessageBox* box, Act what) {
    switch (what) {
    case Act::Return:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case Act::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Act::Close:
        box->close();
        break;
    case Act::ClickOk:
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        break;
    case Act::ClickYes:
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        break;
    case Act::ClickNo:
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        break;
    }
}

// style holds the MB_ flags passed to messageBox. icon, buttons and answer are what the box must
// show and what the call must return.
struct MessageCase {
    const char* name;
    int style;
    Act act;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    int answer;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class QtDialogsMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtDialogsMessageTest, shouldShowTheStyleAndReturnTheButtonPressed) {
    const MessageCase& c = GetParam();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text, title;
    // The box's properties are copied before it is acted on, because the box no longer exists once
    // messageBox returns.
    ModalDriver driver([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            ADD_FAILURE() << "not a message box";
            widget->close();
            return;
        }
        icon = box->icon();
        buttons = box->standardButtons();
        text = box->text();
        title = box->windowTitle();
        act(box, c.act);
    });

    // This call blocks until the box closes. The driver's timer fires inside the box's loop, and
    // that is what closes it.
    const int answer = QtDialogs().messageBox(QStringLiteral("Kayıt silinsin mi ?"), c.style,
                                              QStringLiteral("Sil"));

    // Without this check, a box that never opened would leave the captured values at their
    // defaults and give misleading mismatches.
    ASSERT_TRUE(driver.seen());
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(text, QStringLiteral("Kayıt silinsin mi ?"));
    EXPECT_EQ(title, QStringLiteral("Sil"));
}

const QMessageBox::StandardButtons Ok = QMessageBox::Ok;
const QMessageBox::StandardButtons YesNo = QMessageBox::Yes | QMessageBox::No;

// Closing or pressing Escape yields IDOK on an OK-only box but IDNO on a Yes/No box. Return picks
// Yes unless MB_DEFBUTTON2 is set, in which case it picks No.
INSTANTIATE_TEST_SUITE_P(
    Styles, QtDialogsMessageTest,
    ::testing::Values(
        MessageCase{"PlainOk", MB_OK, Act::Return, QMessageBox::NoIcon, Ok, IDOK},
        MessageCase{"Error", MB_ICONERROR, Act::ClickOk, QMessageBox::Critical, Ok, IDOK},
        MessageCase{"Warning", MB_ICONWARNING, Act::Close, QMessageBox::Warning, Ok, IDOK},
        MessageCase{"Information", MB_ICONINFORMATION, Act::Escape, QMessageBox::Information, Ok,
                    IDOK},
        MessageCase{"Yes", MB_YESNO, Act::ClickYes, QMessageBox::NoIcon, YesNo, IDYES},
        MessageCase{"No", MB_YESNO | MB_ICONWARNING, Act::ClickNo, QMessageBox::Warning, YesNo,
                    IDNO},
        MessageCase{"DefaultYes", MB_YESNO, Act::Return, QMessageBox::NoIcon, YesNo, IDYES},
        MessageCase{"DefaultNo", MB_YESNO | MB_DEFBUTTON2 | MB_ICONINFORMATION, Act::Return,
                    QMessageBox::Information, YesNo, IDNO},
        MessageCase{"DeleteConfirmation", MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2, Act::Return,
                    QMessageBox::Critical, YesNo, IDNO},
        MessageCase{"ClosedIsNo", MB_YESNO, Act::Close, QMessageBox::NoIcon, YesNo, IDNO},
        MessageCase{"EscapeIsNo", MB_YESNO, Act::Escape, QMessageBox::NoIcon, YesNo, IDNO}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST(QtDialogsTest, shouldShowMessageTextAsPlainText) {
    // The value starts as RichText, so if the label is not found the check below fails instead of
    // passing by default.
    Qt::TextFormat format = Qt::RichText;
    ModalDriver driver([&](QWidget* box) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            format = label->textFormat();
        box->close();
    });
    // The bold tags must be shown literally and not rendered as markup.
    QtDialogs().messageBox(QStringLiteral("<b>-2147467259</b> - Sunucu yok"), MB_ICONERROR,
                           QStringLiteral("Hata"));
    EXPECT_EQ(format, Qt::PlainText);
}

enum class InputAct { Ok, TypeThenOk, TypeThenCancel, Escape, ClearThenOk };

// All of these are filled from inside the box, while it is still open.
struct InputRun {
    QString answer;
    QString prompt;
    QString title;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString shownBefore; // what the edit field showed when the box opened
    QString shownTyped;  // what it showed after typing
};

// Opens one input box with a fixed prompt and title and performs what on it; masked asks for a
// password field.
InputRun runInputBox(InputAct what, const QString& defaultText, bool masked) {
    InputRun run;
    ModalDriver driver([&](QWidget* widget) {
        auto* box = qobject_cast<QInputDialog*>(widget);
        // box is null when the modal widget is some other kind of widget, and the chain keeps edit
        // and buttons null in that case.
        auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
        auto* buttons = box ? box->findChild<QDialogButtonBox*>() : nullptr;
        if (!edit || !buttons) {
            ADD_FAILURE() << "not an input box";
            widget->close();
            return;
        }
        run.prompt = box->labelText();
        run.title = box->windowTitle();
        run.echo = edit->echoMode();
        run.shownBefore = edit->displayText();
        if (what == InputAct::TypeThenOk || what == InputAct::TypeThenCancel) {
            // Selecting everything first makes the typed text replace the default instead of being
            // added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("gizli;sifre="));
            run.shownTyped = edit->displayText();
        }
        if (what == InputAct::ClearThenOk)
            edit->clear();
        if (what == InputAct::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (what == InputAct::TypeThenCancel)
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // The driver must already exist here, because inputBox does not return until the driver's
    // action has closed the box.
    run.answer =
        QtDialogs().inputBox(QStringLiteral("Sunucu IP veya ismi :"),
                             QStringLiteral("İlk kurulum İşlemleri !!!"), defaultText, masked);
    EXPECT_TRUE(driver.seen());
    return run;
}

// QString equality treats null and empty as the same, so clearing and then pressing OK can't be
// told apart here from cancelling.
TEST(QtDialogsTest, shouldReturnTheTextOnOkAndNothingOnCancelOrClose) {
    const struct {
        InputAct act;
        QString answer;
    } cases[] = {
        {InputAct::Ok, QStringLiteral("LOCALHOST")},
        {InputAct::TypeThenOk, QStringLiteral("gizli;sifre=")},
        {InputAct::ClearThenOk, QString()},
        {InputAct::TypeThenCancel, QString()},
        {InputAct::Escape, QString()},
    };
    for (const auto& c : cases) {
        const InputRun run = runInputBox(c.act, QStringLiteral("LOCALHOST"), false);
        EXPECT_EQ(run.answer, c.answer) << static_cast<int>(c.act);
        EXPECT_EQ(run.prompt, QStringLiteral("Sunucu IP veya ismi :"));
        EXPECT_EQ(run.title, QStringLiteral("İlk kurulum İşlemleri !!!"));
        EXPECT_EQ(run.shownBefore, QStringLiteral("LOCALHOST"));
    }
}

// In password mode the field shows masking characters instead of the default text. Typed text
// shows the same number of characters, 12 here, but none of its letters.
TEST(QtDialogsTest, shouldNeverShowTheTextOfAMaskedBox) {
    const InputRun accepted = runInputBox(InputAct::Ok, QStringLiteral("varsayilan"), true);
    EXPECT_EQ(accepted.answer, QStringLiteral("varsayilan"));
    EXPECT_EQ(accepted.echo, QLineEdit::Password);
    EXPECT_FALSE(accepted.shownBefore.contains(QStringLiteral("varsayilan")));

    const InputRun typed = runInputBox(InputAct::TypeThenOk, QStringLiteral("varsayilan"), true);
    EXPECT_EQ(typed.answer, QStringLiteral("gizli;sifre="));
    EXPECT_EQ(typed.shownTyped.size(), QStringLiteral("gizli;sifre=").size());
    EXPECT_FALSE(typed.shownTyped.contains(QStringLiteral("gizli")));
}

// Only visible buttons are counted, with mnemonic ampersands removed. The list is sorted so that
// the button order inside the box doesn't matter.
QStringList buttonTexts(QWidget* box) {
    QStringList texts;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

TEST(QtDialogsTest, shouldShowTurkishButtonTexts) {
    // Each driver below is built just before its own box opens and stops after acting once, so it
    // can't act on a later box.
    ASSERT_TRUE(installTurkishTranslations(*qApp));
    QStringList ok, yesNo, input;

    ModalDriver okDriver([&](QWidget* box) {
        ok = buttonTexts(box);
        box->close();
    });
    QtDialogs().messageBox(QStringLiteral("Bilgi"), MB_ICONINFORMATION, QStringLiteral("Hakkında"));

    ModalDriver yesNoDriver([&](QWidget* box) {
        yesNo = buttonTexts(box);
        box->close();
    });
    QtDialogs().messageBox(QStringLiteral("Emin misiniz ?"), MB_YESNO, QStringLiteral("Sil"));

    ModalDriver inputDriver([&](QWidget* box) {
        input = buttonTexts(box);
        box->close();
    });
    QtDialogs().inputBox(QStringLiteral("Şifre :"), QStringLiteral("Kurulum"), QString(), true);

    EXPECT_EQ(ok, QStringList{"Tamam"});
    EXPECT_EQ(yesNo, (QStringList{"Evet", "Hayır"}));
    EXPECT_EQ(input, (QStringList{"Tamam", "İptal"}));
}

TEST(QtDialogsTest, shouldMakeEveryBoxWideEnoughForItsWholeTitle) {
    const QString title = QStringLiteral("İlk kurulum İşlemleri !!!");
    const std::function<void()> boxes[] = {
        [&] { QtDialogs().inputBox(QStringLiteral("Sunucu IP veya ismi :"), title, {}, false); },
        [&] { QtDialogs().messageBox(QStringLiteral("Tamam"), MB_ICONINFORMATION, title); },
    };
    for (const auto& show : boxes) {
        int width = 0;
        QFont titleFont;
        ModalDriver driver([&](QWidget* box) {
            width = box->width();
            titleFont = box->font();
            box->close();
        });
        show();
        // The title is measured in the box's font made bold, which is wider than the plain font.
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        // Beside the title a window manager puts an icon and three buttons, each about as
        // wide as a line is high.
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 4 * metrics.height());
    }
}

// How much darker than its background a box's text label is painted, summed over its
// pixels: the ink the label shows.
qint64 labelInk(QWidget* box) {
    // A message box names its text label; an input box has no such label, so its first QLabel, the
    // prompt, is used instead.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        label = box->findChild<QLabel*>();
    if (!label) {
        ADD_FAILURE() << "no label";
        return 0;
    }
    // For each pixel, ink is how much darker it is than the window background. For example,
    // background grey 240 and pixel grey 40 give 200, while lighter pixels add nothing.
    const QImage image = label->grab().toImage();
    const int background = qGray(label->palette().color(QPalette::Window).rgb());
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += std::max(0, background - qGray(image.pixel(x, y)));
    return ink;
}

TEST(QtDialogsTest, shouldShowTheDotsOfCapitalsOnTheFirstLine) {
    // The hinted dots of these capitals rise above the font's ascent. Below a blank line
    // the same text has room above it, so both show the same ink unless the first is cut.
    const QString texts[] = {
        QStringLiteral("Örnek Bilişim Ltd. Şti.\r\nÖrnek Mah. Örnek Sok. No: 1, 00000 Şehir"),
        QStringLiteral("Ülke İli :"),
        QStringLiteral(
            "Program Kurulması Gereken Adres : \r\n------------------------------------- "),
    };
    const std::function<void(const QString&)> boxes[] = {
        [](const QString& text) {
            QtDialogs().messageBox(text, MB_ICONINFORMATION, QStringLiteral("Hakkında"));
        },
        [](const QString& text) {
            QtDialogs().inputBox(text, QStringLiteral("Kurulum"), QString(), false);
        },
    };
    for (const auto& show : boxes) {
        for (const QString& text : texts) {
            qint64 alone = 0, belowBlankLine = 0;
            ModalDriver aloneDriver([&](QWidget* box) {
                alone = labelInk(box);
                box->close();
            });
            // show blocks until aloneDriver closes the box; belowDriver is only created
            // afterwards, so it acts on the second box.
            show(text);
            ModalDriver belowDriver([&](QWidget* box) {
                belowBlankLine = labelInk(box);
                box->close();
            });
            show(QStringLiteral("\r\n") + text);
            // A label that paints nothing would make both sides zero and equal, so some ink is
            // required as well.
            EXPECT_GT(alone, 0) << text.toStdString();
            EXPECT_EQ(alone, belowBlankLine) << text.toStdString();
        }
    }
}

} // namespace
