/*
 * Checks MachineProtection, which turns a password into a one-line printable ASCII text bound to a
 * machine identity, and back again. Two fixed identities stand for this machine and another one. A
 * parameterized suite runs each sample password through protectText and unprotectText. The plain
 * tests cover the fresh nonce, the refusal of damaged or foreign text, recognition of the
 * protected form, and needing the identity only once a key is used. unprotectText answers
 * std::nullopt wherever it cannot give the text back.
 */
#include "platform/failure.h"
#include "platform/machine_protection.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

const MachineProtection thisMachine(QByteArrayLiteral("3d1219c7c4c5404aaa1f6d2a48adfda4"));
const MachineProtection otherMachine(QByteArrayLiteral("9f00aa11bb22cc33dd44ee55ff667788"));

struct Password {
    const char* name;
    QString text;
};
// Lets gtest print a parameter by its label instead of dumping the struct's bytes.
void PrintTo(const Password& p, std::ostream* os) {
    *os << p.name;
}

class ProtectionRoundTrip : public ::testing::TestWithParam<Password> {};

TEST_P(ProtectionRoundTrip, shouldGiveThePlainTextBackOnTheSameMachine) {
    const QString protectedText = thisMachine.protectText(GetParam().text);
    EXPECT_EQ(thisMachine.unprotectText(protectedText), GetParam().text);
}

TEST_P(ProtectionRoundTrip, shouldWriteOneAsciiLineWithThePrefix) {
    const QString protectedText = thisMachine.protectText(GetParam().text);
    EXPECT_TRUE(MachineProtection::isProtectedText(protectedText));
    EXPECT_FALSE(protectedText.contains(QLatin1Char('\r')) ||
                 protectedText.contains(QLatin1Char('\n')));
    for (const QChar c : protectedText)
        EXPECT_TRUE(c.unicode() > 0x20 && c.unicode() < 0x7f) << protectedText.toStdString();
    // Base64 of random bytes holds any two letters now and then; six it practically never does.
    if (GetParam().text.size() >= 6) {
        EXPECT_FALSE(protectedText.contains(GetParam().text));
    }
}

TEST_P(ProtectionRoundTrip, shouldNotBeReadableOnAnotherMachine) {
    // A key built from another identity does not open the text; this is reported as nullopt, not
    // as a Failure.
    EXPECT_EQ(otherMachine.unprotectText(thisMachine.protectText(GetParam().text)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, ProtectionRoundTrip,
    ::testing::Values(Password{"empty", QString()}, Password{"short", QStringLiteral("sa")},
                      Password{"separatorsAndBlanks", QStringLiteral(" Gizli;Şifre=1 ")},
                      Password{"lineFeedTabAndTurkish", QStringLiteral("çok\nsatır\ttab ığüşöÇ")},
                      Password{"long", QString(300, QLatin1Char('x'))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MachineProtection, shouldUseAFreshNonceEveryTime) {
    // Two protections of the same text differ, so the file does not show whether two passwords are
    // equal.
    EXPECT_NE(thisMachine.protectText(QStringLiteral("sa")),
              thisMachine.protectText(QStringLiteral("sa")));
}

TEST(MachineProtection, shouldRefuseDamagedText) {
    const QString good = thisMachine.protectText(QStringLiteral("Gizli"));
    // The protected text starts with a prefix that ends at its second ':'. prefixSize counts up to
    // and including that colon, so everything after it is the encoded body.
    const qsizetype prefixSize =
        good.indexOf(QLatin1Char(':'), good.indexOf(QLatin1Char(':')) + 1) + 1;

    QString flipped = good;
    const qsizetype middle = prefixSize + (good.size() - prefixSize) / 2;
    // One changed character in the middle of the body must be caught. Choosing 'B' when it was 'A'
    // keeps the body within the Base64 alphabet while making sure it changes.
    flipped[middle] = flipped[middle] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');

    // In order: a flipped body, a cut-off body, the prefix alone, a short but well-formed body,
    // characters outside Base64, a trailing blank, non-ASCII characters, and a plain password with
    // no prefix.
    const QStringList damaged{
        flipped,
        good.left(good.size() - 4),
        good.left(prefixSize),
        good.left(prefixSize) + QStringLiteral("QUJD"),
        good.left(prefixSize) + QStringLiteral("!!!!not base64!!!!"),
        good + QStringLiteral(" "),
        good.left(prefixSize) + QStringLiteral("ŞŞŞŞ"),
        QStringLiteral("Gizli"),
    };
    for (const QString& text : damaged)
        EXPECT_EQ(thisMachine.unprotectText(text), std::nullopt) << text.toStdString();
}

TEST(MachineProtection, shouldTellAPlainPasswordFromTheProtectedForm) {
    // isProtectedText is static and looks only at the form, so plain and empty passwords are told
    // apart without any key.
    EXPECT_FALSE(MachineProtection::isProtectedText(QStringLiteral("sa")));
    EXPECT_FALSE(MachineProtection::isProtectedText(QString()));
    EXPECT_FALSE(MachineProtection::isProtectedText(QStringLiteral("lumivar")));
}

TEST(MachineProtection, shouldWorkWithThisMachinesIdentity) {
    const MachineProtection here = MachineProtection::forThisMachine();
    EXPECT_EQ(here.unprotectText(here.protectText(QStringLiteral("sa"))), QStringLiteral("sa"));
    // The identity is all the key depends on: a second object of this machine reads it too.
    EXPECT_EQ(
        MachineProtection::forThisMachine().unprotectText(here.protectText(QStringLiteral("x"))),
        QStringLiteral("x"));
}

TEST(MachineProtection, shouldNeedTheIdentityOnlyWhenAKeyIsUsed) {
    // The identity file path does not exist, yet construction succeeds, because the identity is
    // read only when a key is needed.
    const MachineProtection none =
        MachineProtection::forThisMachine({QStringLiteral("/yok/machine-id")});
    for (const auto& use :
         {std::function<void()>([&] { none.protectText(QStringLiteral("x")); }),
          std::function<void()>([&] {
              // The text is protected under a separate identity, so only the unprotecting step
              // needs this object's key, and that step is what fails.
              none.unprotectText(
                  MachineProtection(QByteArrayLiteral("m")).protectText(QStringLiteral("x")));
          })}) {
        try {
            use();
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            // Both uses fail with FileNotFound instead of returning nullopt; a missing identity is
            // a Failure, not a refused text.
            EXPECT_EQ(failure.number(), Failure::FileNotFound);
        }
    }
}

} // namespace
