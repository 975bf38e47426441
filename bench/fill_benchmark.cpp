// Fills fg1 from 100,000 rows of PC on SQLite, beside a plain QSqlQuery read of the
// same rows. The fill should cost at most three times the plain read.
#include "bench/console_fixture.h"
#include "console/frm_ana_menu.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int RowCount = 100000;

ConsoleFixture& fixture() {
    static ConsoleFixture instance(RowCount, false);
    return instance;
}

void BM_FillFg1(benchmark::State& state) {
    ConsoleFixture& f = fixture();
    FrmAnaMenu form(f.folder.path(), f.dialogs, f.webOpener);
    form.show();
    form.Load();
    for (auto _ : state) {
        form.tablo_doldur();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_FillFg1)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    ConsoleFixture& f = fixture();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "plain");
        db.setDatabaseName(f.database);
        db.open();
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QStringLiteral(" SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], "
                                      "[PCACIKLAMA3]  FROM PC"));
            while (query.next())
                for (int i = 0; i < 5; ++i)
                    benchmark::DoNotOptimize(query.value(i));
        }
    }
    QSqlDatabase::removeDatabase("plain");
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

} // namespace
