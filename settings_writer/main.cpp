// Writes the settings files into the install folder from values on standard input, never
// from the command line, so that the password shows in no process list:
//
//   TarveloLumivarAyarYazici sunucu [KURULUM_KLASORU]
//       four lines: server, database, user code, password; writes
//       "SunucuVeriTabaniBilgileri.txt" as the programs write it, the password protected
//       for this machine;
//   TarveloLumivarAyarYazici terminal [KURULUM_KLASORU]
//       two lines: the range text and the interval (1 to 999); writes "BaglantiZamani.txt"
//       and "IPAraligi.txt" as the terminal's save writes them.
//
// The install folder defaults to the one the programs were built for. Each file is
// written as the programs write it: a new file renamed over the name. Exits with 0 once
// written; else says why in one line on its error output and exits with 1 for a wrong
// call, 2 for input it refuses (nothing is written then), 3 when a file cannot be written.

#include "common/settings_file.h"
#include "platform/failure.h"
#include "platform/machine_protection.h"
#include "settings_writer/writer_input.h"
#include "terminal/core/value_files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

enum ExitCode { Written = 0, WrongCall = 1, InputRefused = 2, NotWritten = 3 };

constexpr const char* Name = "TarveloLumivarAyarYazici";

int say(ExitCode code, const QString& reason) {
    std::fprintf(stderr, "%s: %s\n", Name, reason.toUtf8().constData());
    return code;
}

int wrongCall() {
    return say(WrongCall,
               QStringLiteral("Kullanım: %1 sunucu|terminal [kurulum klasörü]; değerler standart "
                              "girdiden, her biri bir satırda okunur (sunucu: sunucu, veri "
                              "tabanı, kullanıcı kodu, şifre; terminal: IP aralığı, bağlantı "
                              "zamanı)")
                   .arg(QLatin1String(Name)));
}

// All of standard input; fails with 57 when it cannot be read.
QByteArray readStandardInput() {
    QByteArray input;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0)
            return input;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Failure(Failure::DeviceIoError,
                          QStringLiteral("Standart girdi okunamadı: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        }
        input.append(buffer, n);
    }
}

void writeServerSettings(const QString& folder, const SunucuVeriTabaniBilgileri& record) {
    writeSettingsFile(settingsFilePath(folder), record, MachineProtection::forThisMachine());
}

// In the order of the terminal's save: the interval, then the range.
void writeTerminalValues(const QString& folder, const TerminalValues& values) {
    writeValueFile(installFilePath(folder, IntervalFileName), values.interval);
    writeValueFile(installFilePath(folder, RangeFileName), values.range);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return wrongCall();
    const QByteArray kind = argv[1];
    if (kind != "sunucu" && kind != "terminal")
        return wrongCall();
    const QString folder =
        argc == 3 ? QFile::decodeName(argv[2]) : QStringLiteral(LUMIVAR_KURULUM_KLASORU);

    SunucuVeriTabaniBilgileri record;
    TerminalValues values;
    try {
        const QByteArray input = readStandardInput();
        if (kind == "sunucu")
            record = serverSettingsFromInput(input);
        else
            values = terminalValuesFromInput(input);
    } catch (const Failure& failure) {
        return say(InputRefused, failure.text());
    }

    try {
        if (kind == "sunucu")
            writeServerSettings(folder, record);
        else
            writeTerminalValues(folder, values);
    } catch (const Failure& failure) {
        return say(NotWritten, failure.text());
    }
    return Written;
}
