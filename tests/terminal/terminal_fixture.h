#pragma once

#include "common/baglanti_cumlesi.h"
#include "platform/database.h"
#include "platform/widgets/rich_text_box.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"
#include "tests/terminal/prepared_listing_shell.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class TerminalTest : public ::testing::Test {
  protected:
    static inline const QString ListingProgram = QStringLiteral("/opt/liste programı/liste");

    // Without installSettingsFile, kurulum.conf is taken from the install folder.
    std::unique_ptr<FrmAnaMenu> makeForm(const QString& installFolder = {},
                                         const QString& installSettingsFile = {}) {
        const QString place = installFolder.isEmpty() ? folder.path() : installFolder;
        return std::make_unique<FrmAnaMenu>(
            place,
            installSettingsFile.isEmpty() ? place + QStringLiteral("/kurulum.conf")
                                          : installSettingsFile,
            ListingProgram, dialogs, [this] {
                ++script.made;
                return std::make_unique<PreparedListingShell>(script);
            });
    }

    template <class T> static T* child(const FrmAnaMenu& form, const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The one box of a listing that failed, titled "TerminalIpBul" with OK alone, and the
    // form as such a listing leaves it: no name, no address, no log and no time.
    void expectListingFailed(const FrmAnaMenu& form, const QString& text) const {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, text);
        EXPECT_EQ(dialogs.messages()[0].style, MB_OK);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("TerminalIpBul"));
        for (const char* box : {"TxtPCIP", "TxtPCISIM"})
            EXPECT_EQ(child<QLineEdit>(form, box)->text(), QString()) << box;
        EXPECT_EQ(child<RichTextBox>(form, "MyRichTextBox")->text(), QString());
        EXPECT_EQ(child<QLabel>(form, "Label3")->text(), QString());
    }

    // The settings file, the interval and the range file, as a start after the first has them.
    void writeSettingsFiles() const {
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                          "srv\r\nLumivarDB\r\nsa\r\nsifre\r\n");
        folder.writeBytes(QStringLiteral("BaglantiZamani.txt"), "2\r\n");
        folder.writeBytes(QStringLiteral("IPAraligi.txt"), "\r\n");
    }

    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    PreparedListingShell::Script script;
};

// A listing program in where that prints listing as it stands and then runs end, a
// shell command line.
inline QString writeListingProgram(const TempInstallFolder& where, const QByteArray& listing,
                                   const QByteArray& end = "exit 0") {
    where.writeBytes(QStringLiteral("liste.txt"), listing);
    where.writeBytes(QStringLiteral("liste"), "#!/bin/sh\ncat '" +
                                                  QFile::encodeName(where.file("liste.txt")) +
                                                  "'\n" + end + "\n");
    const QString program = where.file(QStringLiteral("liste"));
    EXPECT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    return program;
}

// The whole terminal on a real SQLite file: the installation names the embedded engine,
// the three settings files are there and the listing names pc-01 at 10.0.0.5.
class RegisteringTerminalTest : public TerminalTest {
  protected:
    void SetUp() override {
        folder.writeInstallSettings("engine=SQLite\n");
        database = folder.createSqliteDatabase();
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                          "LOCALHOST\r\nLumivarDB\r\nsa\r\nsifre\r\n");
        folder.writeBytes(QStringLiteral("BaglantiZamani.txt"), "2\r\n");
        folder.writeBytes(QStringLiteral("IPAraligi.txt"), "\r\n");
        script.listing = listingOf("pc-01", "10.0.0.5");
    }

    // A form after its start-up.
    std::unique_ptr<FrmAnaMenu> startedForm() {
        auto form = makeForm();
        form->IslemlerIlk();
        return form;
    }

    void insertRow(const QString& address, const QString& name) const {
        TempInstallFolder::insertOldRegistration(database, address, name);
    }

    // Every row of HAREKET as "address|name", in the order of insertion.
    QStringList rows() const {
        Recordset rs = query(QStringLiteral("SELECT PCIP, PCISIM FROM HAREKET ORDER BY rowid"));
        QStringList result;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            result << rs.fieldValue(0).toString() + u'|' + rs.fieldValue(1).toString();
        return result;
    }
    // TarihZaman of the row of the name.
    QDateTime timeOf(const QString& name) const {
        return query(QStringLiteral("SELECT TarihZaman FROM HAREKET WHERE PCISIM = ?"), {name})
            .fieldValue(0)
            .toDateTime();
    }
    Recordset query(const QString& sql, const QVariantList& values = {}) const {
        InstallSettings sqlite;
        sqlite.engine = DatabaseEngine::SQLite;
        Connection reader(sqlite, folder.path());
        reader.setConnectionString(BaglantiCumlesi({{}, QStringLiteral("LumivarDB"), {}, {}}));
        reader.open();
        return reader.query(sql, values);
    }

    QString database;
};
