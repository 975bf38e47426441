// The console half of the end-to-end test:
//   system_console_run FOLDER
// Starts the console on FOLDER, prints the cells of its grid of registered PCs, one row a
// line, the cells joined by "|", then clicks the first registered PC and prints the
// detail view's address and time as "detail: ADDRESS|TIME". Exits with 0 when no box
// came.
#include "console/frm_ana_menu.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/guarded_application.h"
#include "tests/support/recording_web_opener.h"
#include "tests/support/scripted_dialogs.h"

#include <QLineEdit>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;

    ScriptedDialogs dialogs;
    RecordingWebOpener webOpener;
    FrmAnaMenu form(args[1], args[1] + QStringLiteral("/kurulum.conf"), dialogs, webOpener);
    const bool ran = runGuarded(dialogs, FrmAnaMenu::ProgramBasligi, [&form] { form.Load(); });
    form.show();

    FlexGrid* fg2 = form.findChild<FlexGrid*>(QStringLiteral("fg2"));
    for (int row = 0; fg2 && row < fg2->rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < fg2->cols(); ++col)
            cells << fg2->textMatrix(row, col);
        std::printf("%s\n", qPrintable(cells.join(QLatin1Char('|'))));
    }
    if (fg2 && fg2->rows() > fg2->fixedRows()) {
        const QRect cell = fg2->visualRect(fg2->model()->index(0, 0));
        QTest::mouseClick(fg2->viewport(), Qt::LeftButton, {}, cell.center());
        const auto box = [&form](const char* name) {
            return form.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        };
        std::printf("detail: %s|%s\n", qPrintable(box("txtPCIP")),
                    qPrintable(box("txtTARIHZAMAN")));
    }
    for (const ScriptedDialogs::Box& box : dialogs.boxes)
        std::printf("box: %s\n", qPrintable(box.text));
    return ran && dialogs.boxes.isEmpty() ? 0 : 1;
}
