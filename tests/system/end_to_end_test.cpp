#include "common/baglanti_cumlesi.h"
#include "common/display_rule.h"
#include "platform/database.h"
#include "tests/support/temp_install_folder.h"
#include "tests/system/launched_program.h"

#include <gtest/gtest.h>

// A terminal registers on a new install folder with the embedded database; the console
// started on the same folder reads the settings file the terminal's first run wrote,
// lists the PC among the registered ones and shows its address and the database's time.
TEST(EndToEndTest, shouldListInTheConsoleThePcThatTheTerminalRegistered) {
    TempInstallFolder folder;
    folder.writeInstallSettings("engine=SQLite\n");
    const QString database = folder.createSqliteDatabase();
    TempInstallFolder::execSql(database, QStringLiteral("INSERT INTO HAREKET (PCIP, PCISIM) "
                                                        "VALUES ('10.1.2.3', 'ESKI-PC')"));

    const Finished terminal = launch(QStringLiteral(LUMIVAR_SYSTEM_TERMINAL),
                                     {folder.path(), QStringLiteral("pc-sistem"), "10.1.2.3"}, {});
    ASSERT_EQ(terminal.exitCode, 0) << (terminal.output + terminal.errors).toStdString();
    EXPECT_TRUE(folder.exists(QStringLiteral("SunucuVeriTabaniBilgileri.txt")));

    const Finished console = launch(QStringLiteral(LUMIVAR_SYSTEM_CONSOLE), {folder.path()}, {});
    ASSERT_EQ(console.exitCode, 0) << (console.output + console.errors).toStdString();
    InstallSettings sqlite;
    sqlite.engine = DatabaseEngine::SQLite;
    Connection reader(sqlite, folder.path());
    reader.setConnectionString(BaglantiCumlesi({{}, QStringLiteral("LumivarDB"), {}, {}}));
    reader.open();
    const Recordset registered = reader.query(QStringLiteral("SELECT TarihZaman FROM HAREKET"));
    ASSERT_EQ(registered.recordCount(), 1);
    const QString time = displayText(registered.fieldValue(0));
    EXPECT_EQ(console.output.split(u'\n', Qt::SkipEmptyParts),
              QStringList({"PCISIM", "pc-sistem", "detail: 10.1.2.3|" + time}))
        << console.output.toStdString();
}
