// The console half of the end-to-end test:
//   system_console_run FOLDER
// Starts the console on FOLDER and prints the cells of its grid of registered PCs, one
// row a line, the cells joined by "|". Exits with 0 when the start-up showed no box.
#include "console/frm_ana_menu.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/guarded_application.h"
#include "tests/support/scripted_dialogs.h"

#include <cstdio>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;

    ScriptedDialogs dialogs;
    FrmAnaMenu form(args[1], dialogs);
    const bool ran = runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] { form.Load(); });
    for (const ScriptedDialogs::Box& box : dialogs.boxes)
        std::printf("box: %s\n", qPrintable(box.text));

    const FlexGrid* fg2 = form.findChild<FlexGrid*>(QStringLiteral("fg2"));
    for (int row = 0; fg2 && row < fg2->rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < fg2->cols(); ++col)
            cells << fg2->textMatrix(row, col);
        std::printf("%s\n", qPrintable(cells.join(QLatin1Char('|'))));
    }
    return ran && dialogs.boxes.isEmpty() ? 0 : 1;
}
