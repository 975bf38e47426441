#include "terminal_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

// On X11, where a middle click pastes the selection of any window: run on a real X
// server, since the headless platform has no selection.
namespace {

TEST_F(TerminalTest, shouldCutAMiddleClickPasteToWhatFitsTheInterval) {
    ASSERT_TRUE(QApplication::clipboard()->supportsSelection())
        << "needs an X server (QT_QPA_PLATFORM=xcb)";
    const struct {
        const char* name;
        QByteArray loaded; // the interval file's line; empty: the box as the form starts
        const char* selected;
        QString text;
    } cases[] = {
        {"cutToFit", "", "99999", "299"},
        {"fits", "", "5", "25"},
        {"intoALongerText", "1440", "5", "1440"},
        {"replacesNoSelection", "", "77", "277"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makeForm();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        auto* box = child<QLineEdit>(*form, "TxtTime");
        if (!c.loaded.isEmpty()) {
            folder.writeBytes("BaglantiZamani.txt", c.loaded + "\r\n");
            folder.writeBytes("IPAraligi.txt", "");
            form->BaglantiZamaniBilgileriniAl();
        }
        box->setFocus();
        box->selectAll(); // a middle click pastes beside a selection, never over it
        QApplication::clipboard()->setText(QString::fromLatin1(c.selected), QClipboard::Selection);
        QTest::mouseClick(box, Qt::MiddleButton, Qt::NoModifier,
                          QPoint(box->width() - 3, box->height() / 2));
        EXPECT_EQ(box->text(), c.text);
    }
}

} // namespace
