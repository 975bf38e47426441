// The handling of fg1 (two reads, seven boxes) on 100,000 rows of PC and of HAREKET,
// beside the same two reads through plain QSqlQuery. The handling should cost under 1 ms
// and under three times the plain reads.
#include "bench/console_fixture.h"
#include "console/frm_ana_menu.h"
#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int RowCount = 100000;
// The middle row, 50,000 of 100,000. It is both the grid row picked in fg1 and the PC ID bound in
// the plain read.
constexpr int ChosenRow = RowCount / 2;

ConsoleFixture& fixture() {
    // A function-local static, so the 100,000-row database is seeded once, on first use, and
    // shared by both benchmarks here. The registrations make the HAREKET lookup find a row.
    static ConsoleFixture instance(RowCount, true);
    return instance;
}

void BM_Fg1Handling(benchmark::State& state) {
    ConsoleFixture& f = fixture();
    FrmAnaMenu form(f.folder.path(), f.folder.installSettingsFile(), f.dialogs, f.webOpener);
    form.Load();
    // Pending events are handled once after Load, so the timed loop holds only the click handling.
    QCoreApplication::processEvents();
    auto* fg1 = form.findChild<FlexGrid*>(QStringLiteral("fg1"));
    // The row is picked before timing, so every fg1_Click reads the same PC and its registration.
    fg1->setRow(ChosenRow);
    for (auto _ : state)
        form.fg1_Click();
    // Checked after the loop: an empty txtPCIP means no registration was found, and the run fails
    // instead of reporting a fast, empty result.
    if (form.findChild<QObject*>(QStringLiteral("txtPCIP"))->property("text").toString().isEmpty())
        state.SkipWithError("no registration shown");
}
BENCHMARK(BM_Fg1Handling)->Unit(benchmark::kMicrosecond);

void BM_PlainReads(benchmark::State& state) {
    ConsoleFixture& f = fixture();
    {
        // The connection has its own name, "plain". It is removed after the block, once no
        // QSqlDatabase copy of it is left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "plain");
        db.setDatabaseName(f.database);
        db.open();
        for (auto _ : state) {
            QSqlQuery pc(db);
            // Prepared again on every iteration, so each pass is a whole read from nothing.
            pc.prepare(QStringLiteral("SELECT ID, PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3 "
                                      "FROM PC WHERE ID = ?"));
            pc.addBindValue(ChosenRow);
            pc.exec();
            pc.next();
            // PCISIM, column 1, is the key of the second read.
            QString name = pc.value(1).toString();
            for (int i = 2; i < 5; ++i)
                benchmark::DoNotOptimize(pc.value(i).toString());
            QSqlQuery registration(db);
            registration.prepare(
                QStringLiteral("SELECT PCIP, TarihZaman FROM HAREKET WHERE PCISIM = ?"));
            registration.addBindValue(name);
            registration.exec();
            registration.next();
            benchmark::DoNotOptimize(registration.value(0).toString());
            benchmark::DoNotOptimize(registration.value(1).toDateTime());
        }
    }
    QSqlDatabase::removeDatabase("plain");
}
BENCHMARK(BM_PlainReads)->Unit(benchmark::kMicrosecond);

} // namespace
