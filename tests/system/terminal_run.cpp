// The terminal half of the end-to-end test, in a process of its own since the two
// programs' forms cannot share one binary:
//   system_terminal_run FOLDER NAME ADDRESS
// Starts the terminal on FOLDER (the first-run prompts answered with their defaults),
// with a listing that names NAME at ADDRESS, and clicks "Başlat (Manuel)" once. Prints
// every box and Label3; exits with 0 when the registration showed its time and no box.
#include "platform/widgets/guarded_application.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/terminal/prepared_listing_shell.h"

#include <QLabel>
#include <QToolButton>

#include <cstdio>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;

    ScriptedDialogs dialogs;
    PreparedListingShell::Script script;
    script.listing = listingOf(args[2].toUtf8(), args[3].toUtf8());
    FrmAnaMenu form(args[1], args[1] + QStringLiteral("/kurulum.conf"), QStringLiteral("liste"),
                    dialogs, [&script] { return std::make_unique<PreparedListingShell>(script); });
    const bool ran = runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] {
        form.IslemlerIlk();
        form.findChild<QToolButton*>(QStringLiteral("CmdManuel"))->click();
    });

    for (const ScriptedDialogs::Box& box : dialogs.messages())
        std::printf("box: %s\n", qPrintable(box.text));
    const QString time = form.findChild<QLabel*>(QStringLiteral("Label3"))->text();
    std::printf("Label3: %s\n", qPrintable(time));
    return ran && dialogs.messages().isEmpty() && !time.isEmpty() ? 0 : 1;
}
