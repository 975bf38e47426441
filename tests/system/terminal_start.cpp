// The terminal started as its program starts it, on a folder and a listing program of
// the test's, with the boxes scripted:
//   system_terminal_start FOLDER LISTING [manuel|kaydet]...
// Prepares the process, runs the start-up (the first-run prompts answered with their
// defaults), shows the window, waits until it is on the screen and then clicks each
// button named. Prints "prompt: TEXT" for every input box, "box: TEXT" for every message
// box, "shown" once the window is on the screen and "Label3: TEXT" last. Exits with 0
// when the start-up ran and the window was shown.
#include "platform/process_start.h"
#include "platform/shell_object.h"
#include "platform/widgets/guarded_application.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

const char* buttonOf(const QString& action) {
    if (action == QLatin1String("manuel"))
        return "CmdManuel";
    if (action == QLatin1String("kaydet"))
        return "CmdKaydet";
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    prepareProcess();
    GuardedApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;

    ScriptedDialogs dialogs;
    FrmAnaMenu form(args[1], args[1] + QStringLiteral("/kurulum.conf"), args[2], dialogs,
                    [] { return std::make_unique<SystemShell>(); });
    bool ran = runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] { form.IslemlerIlk(); });
    bool shown = false;
    if (ran) {
        form.show();
        shown = QTest::qWaitForWindowExposed(&form, 20000);
        if (shown)
            std::printf("shown\n");
        for (const QString& action : args.mid(3)) {
            const char* button = buttonOf(action);
            if (!button)
                return 2;
            ran = ran && runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form, button] {
                      form.findChild<QToolButton*>(QString::fromLatin1(button))->click();
                  });
        }
    }

    for (const ScriptedDialogs::Box& box : dialogs.boxes)
        std::printf("%s: %s\n", box.kind == ScriptedDialogs::Box::Input ? "prompt" : "box",
                    qPrintable(box.text));
    std::printf("Label3: %s\n",
                qPrintable(form.findChild<QLabel*>(QStringLiteral("Label3"))->text()));
    return ran && shown ? 0 : 1;
}
