#pragma once

#include "platform/failure.h"
#include "platform/shell_object.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <functional>
#include <optional>

// Plays the listing: records each program run with its folder, runs the script's hook,
// says it started, and writes the prepared listing into the output; without one, the
// program cannot be started.
class PreparedListingShell : public ShellObject {
  public:
    struct Script {
        std::optional<QByteArray> listing;
        QStringList runs;              // "folder|program"
        int made = 0;                  // shell objects made
        std::function<void()> onStart; // what happens around the program as it starts
    };
    explicit PreparedListingShell(Script& script) : m_script(script) {}

    ProgramEnd run(const QString& program, int output,
                   const std::function<void()>& started) override {
        m_script.runs << currentDirectory() + QLatin1Char('|') + program;
        if (!m_script.listing)
            throw Failure(Failure::FileNotFound, QStringLiteral("Program bulunamadı: ") + program);
        if (m_script.onStart)
            m_script.onStart();
        if (started)
            started();
        QFile file;
        if (!file.open(output, QIODevice::WriteOnly) || file.write(*m_script.listing) < 0)
            return {1, 0};
        return {};
    }

  private:
    Script& m_script;
};

// The two labelled lines of a listing that names the host and one address.
inline QByteArray listingOf(const QByteArray& name, const QByteArray& address) {
    return "   Host Name . . . . . . . . . . . . : " + name +
           "\r\n"
           "   IP Address. . . . . . . . . . . . : " +
           address + "\r\n";
}
