#pragma once

#include "platform/shell_object.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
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

  private:
    Script& m_script;
};

class TerminalTest : public ::testing::Test {
  protected:
    static inline const QString ListingProgram = QStringLiteral("/opt/liste programı/liste");

    std::unique_ptr<FrmAnaMenu> makeForm(const QString& installFolder = {}) {
        return std::make_unique<FrmAnaMenu>(installFolder.isEmpty() ? folder.path() : installFolder,
                                            ListingProgram, dialogs, [this] {
                                                ++script.made;
                                                return std::make_unique<PreparedListingShell>(
                                                    script);
                                            });
    }

    template <class T> static T* child(const FrmAnaMenu& form, const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The settings file, the interval and the range file, as a start after the first has them.
    void writeSettingsFiles() const {
        folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                          "srv\r\nLumivarDB\r\nsa\r\nsifre\r\n");
        folder.writeBytes(QStringLiteral("BaglantiZamani.txt"), "2\r\n");
        folder.writeBytes(QStringLiteral("IPAraligi.txt"), "\r\n");
    }

    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    PreparedListingShell::Script script;
};
