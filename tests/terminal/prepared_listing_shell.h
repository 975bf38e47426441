#pragma once

#include "platform/shell_object.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <optional>

// Plays the listing: records each command line with its folder and writes the prepared
// listing into the scratch file there (nothing when there is none).
class PreparedListingShell : public ShellObject {
  public:
    struct Script {
        std::optional<QByteArray> listing;
        QStringList runs; // "folder|command line"
        int made = 0;     // shell objects made
    };
    explicit PreparedListingShell(Script& script) : m_script(script) {}

    int run(const QString& commandLine) override {
        m_script.runs << currentDirectory() + QLatin1Char('|') + commandLine;
        if (m_script.listing) {
            QFile scratch(currentDirectory() + QStringLiteral("/tmp.txt"));
            if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            scratch.write(*m_script.listing);
        }
        return 0;
    }
    // The prepared listing stands in for the program.
    void requireRunnable(const QString&) const override {}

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
