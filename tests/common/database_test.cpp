/*
 * Tests the connection string builder, the display rule and the data environment over a temporary
 * SQLite install. BaglantiCumlesi must join the four settings in a fixed order without trimming
 * them, and ConnectionKeywords::parse must read each part back even when the password holds
 * separators. trimBlanks and displayText turn values into shown text by locale. The fixture
 * carries a database along the whole path, from settings through connection string and query to
 * the displayed text of the rows.
 */
#include "common/baglanti_cumlesi.h"
#include "common/data_environment.h"
#include "common/display_rule.h"
#include "platform/failure.h"
#include "tests/support/temp_install_folder.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Builds the record in server, database, user, password order, the order its aggregate fields
// take.
SunucuVeriTabaniBilgileri settings(QString server, QString database, QString user,
                                   QString password) {
    return {std::move(server), std::move(database), std::move(user), std::move(password)};
}

// Each case shows values going in exactly as given: blanks at either end, empty values and
// separators inside the password are kept, while Provider and Persist Security Info are fixed.
TEST(BaglantiCumlesiTest, shouldJoinTheEightPartsExactly) {
    const struct {
        SunucuVeriTabaniBilgileri settings;
        QString expected;
    } cases[] = {
        {settings("LOCALHOST", "LumivarDB", "", ""),
         "Provider=SQLOLEDB.1;Password=;Persist Security Info=true;User ID=;"
         "Initial Catalog=LumivarDB;Data Source=LOCALHOST"},
        {settings("LOCALHOST ", "LumivarDB", "sa", "gizli"),
         "Provider=SQLOLEDB.1;Password=gizli;Persist Security Info=true;User ID=sa;"
         "Initial Catalog=LumivarDB;Data Source=LOCALHOST "},
        {settings("", "", "", ""),
         "Provider=SQLOLEDB.1;Password=;Persist Security Info=true;User ID=;"
         "Initial Catalog=;Data Source="},
        {settings(" 10.0.0.5,1433", " Veri Tabanı ", "Kullanıcı ", " a;b=c "),
         "Provider=SQLOLEDB.1;Password= a;b=c ;Persist Security Info=true;User ID=Kullanıcı ;"
         "Initial Catalog= Veri Tabanı ;Data Source= 10.0.0.5,1433"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaglantiCumlesi(c.settings).toStdString(), c.expected.toStdString());
}

// Each password carries separators, keyword names or blanks that a plain split on ';' and '='
// would misread; the user also holds ';' and '=', and the server a trailing blank.
TEST(BaglantiCumlesiTest, shouldBeReadBackWholeWhateverThePasswordHolds) {
    const QString passwords[] = {
        QString(),
        QStringLiteral(";"),
        QStringLiteral("="),
        QStringLiteral("a;b=c"),
        QStringLiteral(";User ID="),
        QStringLiteral("x;Persist Security Info=true;User ID=y"),
        QStringLiteral(";Initial Catalog=z;Data Source=w"),
        QStringLiteral("Provider=SQLOLEDB.1;Password="),
        QStringLiteral("  blanks  "),
        QStringLiteral("Şifre{}};"),
    };
    for (const QString& password : passwords) {
        const SunucuVeriTabaniBilgileri s =
            settings(QStringLiteral("SUNUCU "), QStringLiteral("LumivarDB"),
                     QStringLiteral("sa;x="), password);
        const ConnectionKeywords keys = ConnectionKeywords::parse(BaglantiCumlesi(s));
        EXPECT_EQ(keys.provider, QStringLiteral("SQLOLEDB.1"));
        EXPECT_EQ(keys.password, password) << password.toStdString();
        EXPECT_EQ(keys.userId, s.BaglantiKullanicikodu);
        EXPECT_EQ(keys.initialCatalog, s.BaglantiVeritabani);
        EXPECT_EQ(keys.dataSource, s.BaglantiServer);
    }
}

TEST(DisplayRuleTest, shouldTrimSpacesOnlyAtBothEnds) {
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"   ", ""},
        {"  abc ", "abc"},
        {"a b", "a b"},
        {"\tabc\t", "\tabc\t"},
        {" \t x \t ", "\t x \t"},
        {"\u00a0x\u00a0", "\u00a0x\u00a0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(trimBlanks(text), expected) << text.toStdString();
}

// Null values of any type show as empty, strings lose end spaces, numbers use the locale's decimal
// sign, 0.1 + 0.2 shows as "0.3", and a midnight date-time shows the date alone while one second
// past shows the time too.
TEST(DisplayRuleTest, shouldShowEachKindOfValue) {
    const QLocale c = QLocale::c();
    const QLocale tr(QStringLiteral("tr_TR"));
    const QLocale us(QStringLiteral("en_US"));
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        QVariant value;
        QLocale locale;
        QString expected;
    } cases[] = {
        {QVariant(), tr, ""},
        {QVariant(QMetaType::fromType<QString>()), tr, ""},
        {QVariant(QMetaType::fromType<QDateTime>()), tr, ""},
        {QStringLiteral("  abc "), tr, "abc"},
        {QStringLiteral("\tabc "), tr, "\tabc"},
        {7, tr, "7"},
        {qlonglong(-12345678901), tr, "-12345678901"},
        {1234567.25, c, "1234567.25"},
        {1.5, tr, "1,5"},
        {0.1 + 0.2, c, "0.3"},
        {afternoon, tr, "5.03.2024 14:07:09"},
        {afternoon, us, "3/5/24 2:07:09 PM"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), tr, "5.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)), tr, "5.03.2024 00:00:01"},
        {QDate(2024, 12, 31), tr, "31.12.2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.value, c.locale).toStdString(), c.expected.toStdString())
            << c.value.toString().toStdString();
}

// The whole road: settings, connection string, open, query, display.
class DataEnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The database is named like the Initial Catalog in the settings, and its rows carry
        // blanks at both ends so the display rule's trimming is seen.
        databasePath = folder.createSqliteDatabase(QStringLiteral("LumivarDB"));
        TempInstallFolder::execSql(
            databasePath,
            QStringLiteral("INSERT INTO PC (ID, PCISIM, PCACIKLAMA1) VALUES (7, '  abc ', NULL);"
                           "INSERT INTO HAREKET (PCIP, PCISIM, TarihZaman) "
                           "VALUES (' 10.0.0.7 ', 'abc', '2024-03-05 14:07:09')"));
        InstallSettings installation;
        // A default InstallSettings with only the engine switched to SQLite.
        installation.engine = DatabaseEngine::SQLite;
        environment = std::make_unique<DataEnvironment1>(installation, folder.path());
        // The password is made of keyword text for User ID, Initial Catalog and Data Source; the
        // connection must still open with it.
        environment->Cnn1.setConnectionString(BaglantiCumlesi(settings(
            "LOCALHOST", "LumivarDB", "sa", "x;User ID=y;Initial Catalog=Yok;Data Source=z")));
        environment->Cnn1.open();
    }

    TempInstallFolder folder;
    QString databasePath;
    std::unique_ptr<DataEnvironment1> environment;
    const QLocale tr{QStringLiteral("tr_TR")};
};

TEST_F(DataEnvironmentTest, shouldShowTheRowsOfAResultByTheDisplayRule) {
    // The leading blank, doubled spaces and bracketed names are part of the query as written; ID 7
    // and '  abc ' come back as "7" and "abc", and NULL as empty.
    environment->runQuery(QStringLiteral(
        " SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], [PCACIKLAMA3]  FROM PC"));
    Recordset& rs = environment->rsCmd1;
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(trimBlanks(rs.fieldName(0)), QStringLiteral("ID"));
    EXPECT_EQ(displayText(rs.fieldValue(0), tr), QStringLiteral("7"));
    EXPECT_EQ(displayText(rs.fieldValue(1), tr), QStringLiteral("abc"));
    EXPECT_EQ(displayText(rs.fieldValue(2), tr), QString());

    environment->runQuery(QStringLiteral("SELECT PCIP, TarihZaman FROM HAREKET WHERE PCISIM = ?"),
                          {QStringLiteral("abc")});
    EXPECT_EQ(displayText(rs.field(QStringLiteral("PCIP")), tr), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(displayText(rs.field(QStringLiteral("TarihZaman")), tr),
              QStringLiteral("5.03.2024 14:07:09"));
}

TEST_F(DataEnvironmentTest, shouldAppendTheSameTextAsTheDisplayRuleForEveryKindOfValue) {
    // The cross join of one PC row and one HAREKET row gives a single row holding an integer, a
    // large integer, a real, strings, NULL, empty and blank text, a tab, non-ASCII letters and a
    // date-time.
    environment->runQuery(QStringLiteral(
        "SELECT ID, -12345678901, 1.5, PC.PCISIM, PCACIKLAMA1, '', '   ', ' \tx\t ', 'ğüşİ ', "
        "TarihZaman FROM PC, HAREKET"));
    Recordset& rs = environment->rsCmd1;
    ASSERT_EQ(rs.recordCount(), 1);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        // The line starts with text and a tab, so the check shows appendDisplayText adds after
        // what is there and leaves it untouched.
        QString line = QStringLiteral("önce\t");
        appendDisplayText(line, rs, i, tr);
        EXPECT_EQ(line, QStringLiteral("önce\t") + displayText(rs.fieldValue(i), tr))
            << "field " << i;
    }
    // Field 9, TarihZaman, shows as a date-time, so the stored text was taken as a date.
    EXPECT_EQ(displayText(rs.fieldValue(9), tr), QStringLiteral("5.03.2024 14:07:09"));
}

TEST_F(DataEnvironmentTest, shouldKeepTheCurrentResultThroughFailuresAndStatements) {
    environment->runQuery(QStringLiteral("SELECT PCISIM FROM PC"));
    // Neither the failing query nor the statement replaces rsCmd1, even though the statement
    // deletes the very row it shows.
    EXPECT_THROW(environment->runQuery(QStringLiteral("SELECT * FROM YOKTABLO")), Failure);
    environment->runStatement(QStringLiteral("DELETE FROM PC WHERE ID = ?"), {7});
    ASSERT_EQ(environment->rsCmd1.recordCount(), 1);
    EXPECT_EQ(environment->rsCmd1.fieldValue(0).toString(), QStringLiteral("  abc "));

    // Only a new query replaces the result; the row is gone, so the count is 0.
    environment->runQuery(QStringLiteral("SELECT PCISIM FROM PC"));
    EXPECT_EQ(environment->rsCmd1.recordCount(), 0);
}

} // namespace
