// Fills of 100,000 rows into a shown grid, beside a plain read of the same rows from
// SQLite, so the cost of the grid can be set against the cost of the query.
#include "platform/widgets/flex_grid.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int RowCount = 100000;
// One tab after each name, the same layout as every row text: a trailing tab ends the last cell.
const QString Header = QStringLiteral("ID\tPCISIM\tPCACIKLAMA1\tPCACIKLAMA2\tPCACIKLAMA3\t");
const QString Select =
    QStringLiteral(" SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], [PCACIKLAMA3]  FROM PC");

// The rows for BM_AddItem. For i = 120 this gives "120\tPC-120\tKat 1 oda 7\tAçıklama
// iki\tAçıklama üç\t", since 120 % 7 = 1 and 120 % 113 = 7.
QString rowText(int i) {
    return QStringLiteral("%1\tPC-%1\tKat %2 oda %3\tAçıklama iki\tAçıklama üç\t")
        .arg(i)
        .arg(i % 7)
        .arg(i % 113);
}

// A shown grid of three columns, as the console's.
struct ShownGrid {
    // The grid is shown and its events handled before any timing, so the first paint is not
    // charged to the first fill.
    ShownGrid() : grid(3) {
        grid.resize(441, 281);
        grid.setColWidth(0, 500);
        grid.setColWidth(1, 1500);
        grid.setColWidth(2, 4400);
        grid.show();
        QApplication::processEvents();
    }
    // The fill ends when the view has taken every row and painted.
    void settle() {
        // Reading a value of the grid keeps the fill from being optimized away, and the event
        // round lets it paint.
        benchmark::DoNotOptimize(grid.row());
        QApplication::processEvents();
    }
    FlexGrid grid;
};

// A SQLite file with RowCount rows in PC.
class Database {
  public:
    Database() {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        // Registered under the name "bench", which db() looks up again on each call.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("bench.sqlite")));
        if (!db.open())
            throw std::runtime_error("cannot open SQLite");
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE PC (ID INTEGER PRIMARY KEY AUTOINCREMENT, PCISIM "
                              "TEXT, PCACIKLAMA1 TEXT, PCACIKLAMA2 TEXT, PCACIKLAMA3 TEXT)"));
        // One transaction around all 100,000 inserts; without it each insert would commit on its
        // own.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) "
                                 "VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= RowCount; ++i) {
            q.addBindValue(QStringLiteral("PC-%1").arg(i));
            // Stored with a blank at each end. The trim in BM_QueryAndFill turns it into the same
            // text as rowText, e.g. " Kat 1 oda 7 " becomes "Kat 1 oda 7".
            q.addBindValue(QStringLiteral(" Kat %1 oda %2 ").arg(i % 7).arg(i % 113));
            q.addBindValue(QStringLiteral("Açıklama iki"));
            // PCACIKLAMA3 is Null on every fifth row (i = 5, 10, ...), so the fill's Null case is
            // met 20,000 times.
            q.addBindValue(i % 5 ? QVariant(QStringLiteral("Açıklama üç")) : QVariant());
            q.exec();
        }
        db.commit();
    }
    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("bench")); }

  private:
    QTemporaryDir m_dir;
};

Database& database() {
    // Built on first use. Its temporary folder, and with it the file, lasts until the program
    // exits.
    static Database instance;
    return instance;
}

void BM_AddItem(benchmark::State& state) {
    // The row texts are built before timing, so BM_AddItem times only the grid.
    QStringList rows;
    for (int i = 1; i <= RowCount; ++i)
        rows << rowText(i);
    ShownGrid shown;
    for (auto _ : state) {
        // Each pass starts from an empty grid with the header added first. setFixedRows(1) comes
        // after the rows, so the header becomes the fixed row.
        shown.grid.setRows(0);
        shown.grid.clear();
        shown.grid.addItem(Header);
        for (const QString& row : rows)
            shown.grid.addItem(row);
        shown.grid.setFixedRows(1);
        shown.settle();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_AddItem)->Unit(benchmark::kMillisecond);

void BM_PlainQueryRead(benchmark::State& state) {
    QSqlDatabase db = database().db();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.exec(Select);
        while (q.next())
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(q.value(c));
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_PlainQueryRead)->Unit(benchmark::kMillisecond);

// The whole fill: the query, the tab text of each row built from trimmed values, addItem.
void BM_QueryAndFill(benchmark::State& state) {
    QSqlDatabase db = database().db();
    ShownGrid shown;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.exec(Select);
        shown.grid.setRows(0);
        shown.grid.clear();
        shown.grid.addItem(Header);
        QString text;
        while (q.next()) {
            text.clear();
            for (int c = 0; c < 5; ++c) {
                const QVariant value = q.value(c);
                // A Null adds nothing but still gets its tab, so the cells stay in their columns.
                // Row 5, for example, becomes "5\tPC-5\tKat 5 oda 5\tAçıklama iki\t\t".
                if (!value.isNull())
                    text += value.toString().trimmed();
                text += QLatin1Char('\t');
            }
            shown.grid.addItem(text);
        }
        shown.grid.setFixedRows(1);
        shown.settle();
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}
BENCHMARK(BM_QueryAndFill)->Unit(benchmark::kMillisecond);

} // namespace
