// Fills fg1 from 100,000 rows of PC and fg2 from 100,000 rows of HAREKET on SQLite, each
// beside a plain QSqlQuery read of the same rows. Each fill should cost at most one and
// a half times its plain read.
#include "bench/console_fixture.h"
#include "console/frm_ana_menu.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

namespace {

constexpr int RowCount = 100000;

ConsoleFixture& fixture() {
    // The 100,000-row database is seeded once, on first use, and shared by the fill benchmarks and
    // the plain reads.
    static ConsoleFixture instance(RowCount, true);
    return instance;
}

// One body times both fills through a member-function pointer, and each registration names its own
// instance.
template <void (FrmAnaMenu::*Fill)()> void BM_Fill(benchmark::State& state) {
    ConsoleFixture& f = fixture();
    FrmAnaMenu form(f.folder.path(), f.folder.installSettingsFile(), f.dialogs, f.webOpener);
    // The form is shown before Load, so the fills go into shown grids.
    form.show();
    form.Load();
    for (auto _ : state) {
        (form.*Fill)();
        // Handled inside the timed loop, so the layout and paint the fill causes are counted with
        // it.
        QCoreApplication::processEvents();
    }
    // Rows per fill times iterations, so the rate can be set beside the plain read's, which counts
    // the same rows.
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_Fill<&FrmAnaMenu::tablo_doldur>)->Name("BM_FillFg1")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill<&FrmAnaMenu::tablo2_doldur>)->Name("BM_FillFg2")->Unit(benchmark::kMillisecond);

void plainRead(benchmark::State& state, const QString& sql) {
    ConsoleFixture& f = fixture();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "plain");
        db.setDatabaseName(f.database);
        db.open();
        for (auto _ : state) {
            QSqlQuery query(db);
            // Forward-only, so the rows are read once in order.
            query.setForwardOnly(true);
            query.exec(sql);
            // The column count is taken once per query, not per row.
            const int columns = query.record().count();
            while (query.next())
                for (int i = 0; i < columns; ++i)
                    benchmark::DoNotOptimize(query.value(i));
        }
    }
    // Removed after the block that held the only QSqlDatabase copy of the connection.
    QSqlDatabase::removeDatabase("plain");
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_PlainReadPc(benchmark::State& state) {
    plainRead(state, QStringLiteral(" SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], "
                                    "[PCACIKLAMA3]  FROM PC"));
}
BENCHMARK(BM_PlainReadPc)->Unit(benchmark::kMillisecond);

void BM_PlainReadHareket(benchmark::State& state) {
    plainRead(state, QStringLiteral(" SELECT PCISIM,PCIP  FROM HAREKET"));
}
BENCHMARK(BM_PlainReadHareket)->Unit(benchmark::kMillisecond);

} // namespace
