/*
 * Checks how InstallSettings::read turns the installation's key=value settings file into an
 * engine, an ODBC driver name, a default user code and a default password. Each test writes the
 * file into a fresh TempInstallFolder, reads it through the fixture and compares the fields. The
 * default password is reached only through a MachineProtection, so a protected value can be
 * unprotected for one machine identity and refused for another. Failures arrive as Failure
 * exceptions, and the tests compare their numbers.
 */
#include "platform/failure.h"
#include "platform/install_settings.h"
#include "platform/machine_protection.h"
#include "tests/support/temp_install_folder.h"

#include <gtest/gtest.h>

namespace {

class InstallSettingsTest : public ::testing::Test {
  protected:
    TempInstallFolder folder;
    // A fixed identity rather than this machine's, so protected passwords written by a test read
    // back the same wherever the test runs.
    MachineProtection protection{QByteArrayLiteral("bu-makine")};

    InstallSettings read() const { return InstallSettings::read(folder.installSettingsFile()); }
    // Gives the number of the Failure that reading throws, or 0 when reading succeeds; any other
    // exception escapes the fixture.
    int failureNumber() const {
        try {
            read();
        } catch (const Failure& failure) {
            return failure.number();
        }
        return 0;
    }
};

TEST_F(InstallSettingsTest, shouldGiveTheDefaultsWithoutAFile) {
    const InstallSettings settings = read();
    EXPECT_EQ(settings.engine, DatabaseEngine::SqlServer);
    EXPECT_EQ(settings.odbcDriver, QStringLiteral("FreeTDS"));
    EXPECT_EQ(settings.defaultUserCode, QString());
    EXPECT_EQ(settings.defaultPassword(protection), QString());
}

TEST_F(InstallSettingsTest, shouldGiveTheDefaultsWithoutAFolder) {
    // The parent folder is missing too; reading still falls back to the defaults instead of
    // failing.
    const InstallSettings settings =
        InstallSettings::read(folder.file(QStringLiteral("yok/kurulum.conf")));
    EXPECT_EQ(settings.engine, DatabaseEngine::SqlServer);
    EXPECT_EQ(settings.odbcDriver, QStringLiteral("FreeTDS"));
}

TEST_F(InstallSettingsTest, shouldTakeValuesVerbatimAndSkipCommentsAndUnknownKeys) {
    // The last pair has no line ending, and blanks around values stay. A value is everything after
    // the first '=' up to the line end, so the password keeps its own '=' and ';'.
    folder.writeInstallSettings("# kurulum\r\n"
                                "\r\n"
                                "engine=sqlite\r\n"
                                "renk=mavi\r\n"
                                "odbc_driver=ODBC Driver 18 for SQL Server\r\n"
                                "default_user= sa \r\n"
                                "default_password=a=b;c \xc5\x9f ");
    const InstallSettings settings = read();
    EXPECT_EQ(settings.engine, DatabaseEngine::SQLite);
    EXPECT_EQ(settings.odbcDriver, QStringLiteral("ODBC Driver 18 for SQL Server"));
    EXPECT_EQ(settings.defaultUserCode, QStringLiteral(" sa "));
    EXPECT_EQ(settings.defaultPassword(protection), QStringLiteral("a=b;c ş "));
}

TEST_F(InstallSettingsTest, shouldReadLinesEndedByLineFeedsAsTheInstallationWritesThem) {
    folder.writeInstallSettings("engine=SQLite\nodbc_driver=FreeTDS\ndefault_user=sa\n");
    const InstallSettings settings = read();
    EXPECT_EQ(settings.engine, DatabaseEngine::SQLite);
    EXPECT_EQ(settings.odbcDriver, QStringLiteral("FreeTDS"));
    EXPECT_EQ(settings.defaultUserCode, QStringLiteral("sa"));
}

TEST_F(InstallSettingsTest, shouldUnprotectAProtectedDefaultPassword) {
    // The protected form is printable ASCII, so toLatin1 loses nothing when it goes into the file.
    folder.writeInstallSettings("engine=SQLServer\r\ndefault_password=" +
                                protection.protectText(QStringLiteral("Gizli;1=")).toLatin1() +
                                "\r\n");
    EXPECT_EQ(read().defaultPassword(protection), QStringLiteral("Gizli;1="));
}

TEST_F(InstallSettingsTest, shouldFailWithFiveOnlyWhenAnotherMachinesPasswordIsAskedFor) {
    const MachineProtection other(QByteArrayLiteral("baska-makine"));
    folder.writeInstallSettings(
        "default_password=" + other.protectText(QStringLiteral("Gizli")).toLatin1() + "\r\n");
    // Reading succeeds, because the password is unprotected only when defaultPassword is called.
    EXPECT_EQ(failureNumber(), 0) << "read alone, the password is not needed";
    try {
        read().defaultPassword(protection);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::InvalidArgument);
    }
}

TEST_F(InstallSettingsTest, shouldFailWithFiveOnAnUnknownEngine) {
    folder.writeInstallSettings("engine=Oracle\r\n");
    try {
        read();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::InvalidArgument);
        // The description names the refused value, so the wrong setting can be found from the
        // message alone.
        EXPECT_TRUE(failure.description().contains(QStringLiteral("Oracle")));
    }
}

} // namespace
