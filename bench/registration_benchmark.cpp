// One registration's own cost on the embedded database: file check, discovery of a
// prepared listing, the two readers, connect, delete, insert, close. Beside it the bare
// database step (connect, delete, insert, close). Targets: the registration under 5 ms
// median, and under 3 times the bare step.
#include "common/data_environment.h"
#include "terminal/core/registration.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"
#include "tests/terminal/prepared_listing_shell.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

// An install folder with the embedded engine, its database and the three settings files.
void prepare(const TempInstallFolder& folder) {
    folder.writeInstallSettings("engine=SQLite\n");
    folder.createSqliteDatabase();
    folder.writeBytes(QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
                      "LOCALHOST\r\nLumivarDB\r\nsa\r\nsifre\r\n");
    folder.writeBytes(QStringLiteral("BaglantiZamani.txt"), "2\r\n");
    folder.writeBytes(QStringLiteral("IPAraligi.txt"), "\r\n");
}

void BM_Registration(benchmark::State& state) {
    TempInstallFolder folder;
    prepare(folder);
    ScriptedDialogs dialogs;
    PreparedListingShell::Script script;
    script.listing = listingOf("pc-benchmark", "10.0.0.5");
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(), QStringLiteral("liste"), dialogs,
                    [&script] { return std::make_unique<PreparedListingShell>(script); });
    form.IslemlerIlk();
    auto* label3 = form.findChild<QLabel*>(QStringLiteral("Label3"));
    for (auto _ : state) {
        script.runs.clear();
        form.Islemler();
        if (label3->text().isEmpty() || !dialogs.boxes.isEmpty())
            state.SkipWithError("registration failed");
    }
}
BENCHMARK(BM_Registration)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly();

void BM_BareDatabaseStep(benchmark::State& state) {
    TempInstallFolder folder;
    prepare(folder);
    InstallSettings sqlite;
    sqlite.engine = DatabaseEngine::SQLite;
    DataEnvironment1 environment(sqlite, folder.path());
    const SunucuVeriTabaniBilgileri settings{
        QStringLiteral("LOCALHOST"), QStringLiteral("LumivarDB"), {}, {}};
    for (auto _ : state)
        registerPc(environment, settings, QStringLiteral("10.0.0.5"),
                   QStringLiteral("pc-benchmark"));
}
BENCHMARK(BM_BareDatabaseStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly();

} // namespace
