#pragma once

#include "tests/support/recording_web_opener.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"

// A console's install folder on the embedded engine, with `pcRows` rows of PC ("pc-1"
// onwards) and, when asked, one registration in HAREKET for each of them.
struct ConsoleFixture {
    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    RecordingWebOpener webOpener;
    QString database;

    ConsoleFixture(int pcRows, bool withRegistrations) {
        folder.writeInstallSettings("engine=SQLite\n");
        database = folder.createSqliteDatabase();
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                          "LOCALHOST\r\nLumivarDB\r\n\r\n\r\n");
        const QString numbers = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        QString sql =
            numbers +
            QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) "
                           "SELECT 'pc-' || i, ' Açıklama ' || i, 'ikinci', NULL FROM n;");
        if (withRegistrations)
            sql += numbers +
                   QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) "
                                  "SELECT '172.16.' || (i / 256) || '.' || (i % 256), 'pc-' || i "
                                  "FROM n;");
        if (pcRows > 0) // the recursion's first row is there whatever the limit
            TempInstallFolder::execSql(database, sql.arg(pcRows));
    }
};
