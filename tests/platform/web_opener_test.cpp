#include "platform/web_opener.h"
#include "tests/support/failure_of.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A stand-in opener: writes its argument count and arguments, then waits for a "go" file
// before it ends. An opener that was waited for could never see "go" and gives up.
const char* const Script = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$#" > "$dir/args.tmp"
for a in "$@"; do printf '[%s]\n' "$a" >> "$dir/args.tmp"; done
mv "$dir/args.tmp" "$dir/args"
i=0
while [ ! -e "$dir/go" ]; do
  i=$((i + 1)); [ "$i" -gt 200 ] && { echo waited > "$dir/end"; exit 1; }
  sleep 0.05
done
echo free > "$dir/end"
)";

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProgramWebOpenerTest, shouldStartTheProgramWithTheOneArgumentUnchangedAndNotWait) {
    QTemporaryDir dir;
    const QString opener = dir.filePath(QStringLiteral("opener.sh"));
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(Script);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString address = QStringLiteral("http://172.16.0.5/a b'\"$HOME;*");
    ProgramWebOpener(opener).open(address);

    // Returned while the opener still waits for "go".
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("end"))));
    QFile(dir.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("end"))); }, 20000));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("end"))), QByteArray("free\n"));
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath(QStringLiteral("args")))),
              QStringLiteral("1\n[") + address + QStringLiteral("]\n"));
}

TEST(ProgramWebOpenerTest, shouldFailWith53WhenTheProgramCannotBeStarted) {
    const Failure failure =
        failureOf([] { ProgramWebOpener(QStringLiteral("/yok/boyle-bir-program")).open("x"); });
    EXPECT_EQ(failure.number(), 53);
    EXPECT_TRUE(failure.description().contains(QStringLiteral("/yok/boyle-bir-program")));
}

} // namespace
