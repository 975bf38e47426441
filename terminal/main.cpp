/*
 * Starts the terminal: prepares the process, builds the guarded application and its dialogs, then
 * runs the form's start-up under a guard before the event loop. A start-up failure ends the
 * program with 1 and the window is never shown.
 */
#include "platform/process_start.h"
#include "platform/shell_object.h"
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/qt_dialogs.h"
#include "terminal/frm_ana_menu.h"

int main(int argc, char** argv) {
    prepareProcess();
    GuardedApplication app(argc, argv);
    installTurkishTranslations(app);

    QtDialogs dialogs;
    app.setFailureBox(&dialogs, FrmAnaMenu::ProgramBasligi);

    FrmAnaMenu form(QStringLiteral(LUMIVAR_KURULUM_KLASORU),
                    QStringLiteral(LUMIVAR_KURULUM_AYARLARI),
                    QStringLiteral(LUMIVAR_LISTING_PROGRAM), dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    if (!runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] { form.IslemlerIlk(); }))
        return 1;

    // Only once start-up has passed do the dialogs take the form as their parent.
    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
