/*
 * Tests readSettingsFile and writeSettingsFile. Two MachineProtection objects with different ids
 * give a readable and an unreadable protected password, and expand() puts them in place of each
 * case's placeholders before the file is written. Every read case starts from the Before record,
 * so fields the file does not reach show their old values, and it checks all four fields and the
 * PasswordLine result. Further tests cover a missing file, a write over a longer file, and an
 * empty password.
 */
#include "common/settings_file.h"
#include "platform/failure.h"
#include "platform/machine_protection.h"
#include "tests/support/temp_install_folder.h"

#include <gtest/gtest.h>

namespace {

const MachineProtection thisMachine(QByteArrayLiteral("bu-makine"));
const MachineProtection otherMachine(QByteArrayLiteral("baska-makine"));

// In a case's content, {P} stands for "Gizli;Ş=" protected on this machine and {X} for
// the same password protected on another machine.
struct ReadCase {
    const char* name;
    QByteArray content;
    SunucuVeriTabaniBilgileri expected;
    PasswordLine passwordLine;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Distinct old values make it visible which fields a read leaves untouched.
const SunucuVeriTabaniBilgileri Before{QStringLiteral("eski-sunucu"), QStringLiteral("eski-db"),
                                       QStringLiteral("eski-kod"), QStringLiteral("eski-sifre")};

QByteArray expand(QByteArray content) {
    // QByteArray::replace changes every occurrence, and the protected text goes into the file as
    // Latin-1 bytes.
    content.replace("{P}", thisMachine.protectText(QStringLiteral("Gizli;Ş=")).toLatin1());
    content.replace("{X}", otherMachine.protectText(QStringLiteral("Gizli;Ş=")).toLatin1());
    return content;
}

class ReadSettingsFile : public ::testing::TestWithParam<ReadCase> {
  protected:
    TempInstallFolder folder;
};

TEST_P(ReadSettingsFile, shouldFillTheFieldsByTheLineRules) {
    folder.writeBytes(SettingsFileName, expand(GetParam().content));
    SunucuVeriTabaniBilgileri record = Before;
    const PasswordLine line =
        readSettingsFile(settingsFilePath(folder.path()), record, thisMachine);
    EXPECT_EQ(record.BaglantiServer, GetParam().expected.BaglantiServer);
    EXPECT_EQ(record.BaglantiVeritabani, GetParam().expected.BaglantiVeritabani);
    EXPECT_EQ(record.BaglantiKullanicikodu, GetParam().expected.BaglantiKullanicikodu);
    EXPECT_EQ(record.BaglantiSifre, GetParam().expected.BaglantiSifre);
    EXPECT_EQ(line, GetParam().passwordLine);
}

// The table pins the line rules: CRLF or a lone CR ends a line, a lone LF stays in the value, a
// last line without an ending is read, lines past the fourth are ignored, blanks are kept, and
// fields without a line keep their old values. A fourth line that cannot be unprotected empties
// the password, while a missing one keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettingsFile,
    ::testing::Values(ReadCase{"protectedFourthLine",
                               "srv\r\ndb\r\nsa\r\n{P}\r\n",
                               {"srv", "db", "sa", QStringLiteral("Gizli;Ş=")},
                               PasswordLine::Protected},
                      ReadCase{"plainFourthLine",
                               "srv\r\ndb\r\nsa\r\nGizli\r\n",
                               {"srv", "db", "sa", "Gizli"},
                               PasswordLine::Plain},
                      ReadCase{"otherMachinesFourthLineIsNeverUsed",
                               "srv\r\ndb\r\nsa\r\n{X}\r\n",
                               {"srv", "db", "sa", ""},
                               PasswordLine::Unreadable},
                      ReadCase{"damagedFourthLineIsNeverUsed",
                               "srv\r\ndb\r\nsa\r\nlumivar-korumali:v1:AAAA\r\n",
                               {"srv", "db", "sa", ""},
                               PasswordLine::Unreadable},
                      ReadCase{"blankLinesKeepTheirPlaces",
                               "\r\ndb\r\n\r\nGizli\r\n",
                               {"", "db", "", "Gizli"},
                               PasswordLine::Plain},
                      ReadCase{"threeLinesKeepThePassword",
                               "srv\r\ndb\r\nsa\r\n",
                               {"srv", "db", "sa", "eski-sifre"},
                               PasswordLine::Missing},
                      ReadCase{"sixLinesDropTheRest",
                               "srv\r\ndb\r\nsa\r\nGizli\r\nfazla\r\n{X}\r\n",
                               {"srv", "db", "sa", "Gizli"},
                               PasswordLine::Plain},
                      ReadCase{"crAloneEndsALine",
                               "srv\rdb\rsa\rGizli",
                               {"srv", "db", "sa", "Gizli"},
                               PasswordLine::Plain},
                      ReadCase{"loneLfBelongsToTheValue",
                               "s\nrv\r\ndb\r\n",
                               {"s\nrv", "db", "eski-kod", "eski-sifre"},
                               PasswordLine::Missing},
                      ReadCase{"lastLineWithoutEndIsRead",
                               "srv\r\ndb\r\nsa\r\n{P}",
                               {"srv", "db", "sa", QStringLiteral("Gizli;Ş=")},
                               PasswordLine::Protected},
                      ReadCase{"emptyFileChangesNothing", "", Before, PasswordLine::Missing},
                      ReadCase{"blanksAreKept",
                               " srv\t\r\n db \r\n\tsa\r\n Gizli \r\n",
                               {" srv\t", " db ", "\tsa", " Gizli "},
                               PasswordLine::Plain}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file raises FileNotFound and must leave every field of the record as it was.
TEST(SettingsFile, shouldFailLikeTheFileLayerWhenTheFileIsMissing) {
    TempInstallFolder folder;
    SunucuVeriTabaniBilgileri record = Before;
    try {
        readSettingsFile(settingsFilePath(folder.path()), record, thisMachine);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), Failure::FileNotFound);
    }
    EXPECT_EQ(record, Before);
}

TEST(SettingsFile, shouldWriteFourLinesWithTheProtectedPassword) {
    TempInstallFolder folder;
    // Six old lines check that the write replaces the whole file and leaves no extra lines.
    folder.writeBytes(SettingsFileName, "eski\r\neski\r\neski\r\neski\r\neski\r\neski\r\n");
    const SunucuVeriTabaniBilgileri record{QStringLiteral(" 10.0.0.5 "), QString(),
                                           QStringLiteral("kullanıcı"), QStringLiteral("Gizli;Ş=")};
    writeSettingsFile(settingsFilePath(folder.path()), record, thisMachine);

    const QByteArray bytes = folder.readBytes(SettingsFileName);
    // The empty database name gives an empty line, and the non-ASCII user code is expected as
    // UTF-8 bytes.
    const QByteArray head = QStringLiteral(" 10.0.0.5 \r\n\r\nkullanıcı\r\n").toUtf8();
    ASSERT_TRUE(bytes.startsWith(head));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QByteArray fourth = bytes.mid(head.size(), bytes.size() - head.size() - 2);
    EXPECT_FALSE(fourth.contains('\r') || fourth.contains('\n'));
    // The fourth line must be one line of protected text that unprotects to the password.
    EXPECT_EQ(thisMachine.unprotectText(QString::fromLatin1(fourth)), record.BaglantiSifre);

    SunucuVeriTabaniBilgileri back;
    EXPECT_EQ(readSettingsFile(settingsFilePath(folder.path()), back, thisMachine),
              PasswordLine::Protected);
    EXPECT_EQ(back, record);
}

TEST(SettingsFile, shouldProtectAnEmptyPasswordToo) {
    TempInstallFolder folder;
    writeSettingsFile(settingsFilePath(folder.path()), {}, thisMachine);
    const QByteArray bytes = folder.readBytes(SettingsFileName);
    ASSERT_TRUE(bytes.startsWith("\r\n\r\n\r\n"));
    // The first 6 bytes are the three empty lines' CRLF pairs; the rest must be protected text.
    EXPECT_TRUE(MachineProtection::isProtectedText(QString::fromLatin1(bytes.mid(6))));

    SunucuVeriTabaniBilgileri back = Before;
    // Reading the file back over Before must empty every field, password included.
    EXPECT_EQ(readSettingsFile(settingsFilePath(folder.path()), back, thisMachine),
              PasswordLine::Protected);
    EXPECT_EQ(back, SunucuVeriTabaniBilgileri{});
}

} // namespace
