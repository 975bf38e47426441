#pragma once

#include "common/display_rule.h"
#include "console/frm_ana_menu.h"
#include "platform/widgets/flex_grid.h"
#include "tests/support/recording_web_opener.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// The console, started for real on a SQLite file in a temporary install folder and shown
// active, with the scripted boxes and the recording web opener.
class ShownConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.writeInstallSettings("engine=SQLite\n");
        database = folder.createSqliteDatabase();
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                          "LOCALHOST\r\nLumivarDB\r\n\r\n\r\n");
    }

    // pc-01 has two registrations (the first inserted is the one shown), pc-02 none,
    // "  pc-03 " is stored with blanks; pc-07 is registered but not a known PC.
    void addRows() {
        sql("INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) VALUES "
            "('pc-01', 'Muhasebe', ' Kat 2 ', 'Oda 5'),"
            "('pc-02', NULL, NULL, NULL),"
            "('  pc-03 ', 'Depo', '', '');"
            "INSERT INTO HAREKET (PCIP, PCISIM, TarihZaman) VALUES "
            "(' 172.16.0.5 ', 'pc-01', '2026-03-01 09:15:00'),"
            "('172.16.0.99', 'pc-01', '2026-03-02 10:00:00'),"
            "('172.16.0.9', 'pc-07', '2026-03-03 11:30:05'),"
            "('172.16.0.3', 'pc-03', '2026-03-04 12:00:00');");
    }

    void sql(const char* text) const {
        TempInstallFolder::execSql(database, QString::fromUtf8(text));
    }

    void start() {
        form = std::make_unique<FrmAnaMenu>(folder.path(), folder.installSettingsFile(), dialogs,
                                            webOpener);
        form->Load();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <class T = QLineEdit> T* child(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    FlexGrid* grid(const char* name) const { return child<FlexGrid>(name); }
    QString text(const char* box) const { return child(box)->text(); }

    // The seven boxes in the order txtID, txtPCISIM, txtPCACIKLAMA1..3, txtPCIP, txtTARIHZAMAN.
    QStringList boxes() const {
        QStringList texts;
        for (const char* name : {"txtID", "txtPCISIM", "txtPCACIKLAMA1", "txtPCACIKLAMA2",
                                 "txtPCACIKLAMA3", "txtPCIP", "txtTARIHZAMAN"})
            texts << text(name);
        return texts;
    }

    void clickCell(FlexGrid* g, int row, int col = 0) {
        const QRect cell = g->visualRect(g->model()->index(row - g->fixedRows(), col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void click(const char* button) {
        QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton);
    }
    void type(const char* box, const QString& typed) {
        QLineEdit* edit = child(box);
        edit->setFocus();
        edit->selectAll();
        bool ascii = true;
        for (QChar c : typed)
            ascii = ascii && c.unicode() > 31 && c.unicode() < 127;
        if (ascii)
            QTest::keyClicks(edit, typed.isEmpty() ? QStringLiteral("x") : typed);
        else
            edit->insert(typed); // QTest types ASCII alone: paste the rest
        if (typed.isEmpty())
            edit->clear();
    }

    // How the display rule writes the registration time of the fixture's rows.
    static QString shownTime(const char* isoText) {
        return displayText(QDateTime::fromString(QString::fromLatin1(isoText), Qt::ISODate));
    }

    QString lastMessage() const {
        const auto shown = dialogs.messages();
        return shown.isEmpty() ? QString() : shown.last().text;
    }

    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    RecordingWebOpener webOpener;
    QString database;
    std::unique_ptr<FrmAnaMenu> form;
};
