/*
 * Starts the server console: prepares the process, sets up the application, its translations and
 * failure box, builds the form, runs its start-up under a guard, and only then shows the window
 * and enters the event loop.
 */
#include "console/frm_ana_menu.h"
#include "platform/process_start.h"
#include "platform/web_opener.h"
#include "platform/widgets/guarded_application.h"
#include "platform/widgets/qt_dialogs.h"

int main(int argc, char** argv) {
    prepareProcess();
    GuardedApplication app(argc, argv);
    installTurkishTranslations(app);

    QtDialogs dialogs;
    app.setFailureBox(&dialogs, FrmAnaMenu::ProgramBasligi);

    ProgramWebOpener webOpener(QStringLiteral(LUMIVAR_WEB_OPENER));
    FrmAnaMenu form(QStringLiteral(LUMIVAR_KURULUM_KLASORU),
                    QStringLiteral(LUMIVAR_KURULUM_AYARLARI), dialogs, webOpener);
    // When Load fails, the program ends with exit code 1 and the window is never shown.
    if (!runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] { form.Load(); }))
        return 1;

    dialogs.setParent(&form);
    form.show();
    return app.exec();
}
