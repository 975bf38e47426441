// The console's start to its shown window, with empty tables and with 100,000 rows in
// PC and in HAREKET, in one run. Each start is a process of its own, as the program's:
// the process times from main() to the first paint of the main window and to the end of
// the first paint of both grids, and reads its resident size then. The start with full
// tables should take at most 0.4 s more than with empty ones, and add at most 31 MB.
#include "bench/console_fixture.h"
#include "console/frm_ana_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int FullRows = 100000;
constexpr int Runs = 5;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = -1;
    long hwm = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                hwm = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {rss, hwm};
}

// Notes the first paint of the main window, then of both grids, and ends the run once
// the paint that holds them is over.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* window, QWidget* grid1, QWidget* grid2) : m_window(window) {
        for (QWidget* watched : {window, grid1, grid2})
            watched->installEventFilter(this);
        m_pending = {grid1, grid2};
    }
    double windowMs = -1;
    double gridsMs = -1;
    Clock::time_point start;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        watched->removeEventFilter(this);
        if (watched == m_window)
            windowMs = msSince(start);
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), watched), m_pending.end());
        if (m_pending.empty())
            QTimer::singleShot(0, this, [this] {
                gridsMs = msSince(start);
                QCoreApplication::quit();
            });
        return false;
    }

  private:
    QObject* m_window;
    std::vector<QObject*> m_pending;
};

int runConsole(const QString& folder, Clock::time_point start) {
    ScriptedDialogs dialogs;
    RecordingWebOpener webOpener;
    FrmAnaMenu form(folder, folder + QStringLiteral("/kurulum.conf"), dialogs, webOpener);
    FirstPaint paint(&form, form.findChild<QAbstractScrollArea*>(QStringLiteral("fg1"))->viewport(),
                     form.findChild<QAbstractScrollArea*>(QStringLiteral("fg2"))->viewport());
    paint.start = start;
    const Clock::time_point beforeLoad = Clock::now();
    form.Load();
    form.show();
    QApplication::exec();
    const auto [rss, hwm] = residentKb();
    const double fromLoad =
        paint.windowMs - std::chrono::duration<double, std::milli>(beforeLoad - start).count();
    std::printf("%.1f %.1f %.1f %ld %ld\n", paint.windowMs, fromLoad, paint.gridsMs, rss, hwm);
    return 0;
}

struct Sample {
    double windowMs, fromLoadMs, gridsMs, rssKb, hwmKb;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Sample startOnce(const QString& program, const QString& folder) {
    QProcess child;
    child.start(program, {folder});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the console did not start: %s\n",
                     child.readAllStandardError().data());
        std::exit(1);
    }
    Sample s{};
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf", &s.windowMs,
                &s.fromLoadMs, &s.gridsMs, &s.rssKb, &s.hwmKb);
    return s;
}

int compare(const QString& program) {
    const ConsoleFixture empty(0, false);
    const ConsoleFixture full(FullRows, true);
    std::vector<Sample> samples[2];
    for (int run = 0; run < Runs; ++run)
        for (int kind = 0; kind < 2; ++kind)
            samples[kind].push_back(
                startOnce(program, kind == 0 ? empty.folder.path() : full.folder.path()));

    const auto medianOf = [&](int kind, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : samples[kind])
            values.push_back(s.*field);
        return median(values);
    };
    struct Column {
        const char* name;
        double Sample::*field;
        double scale;
        const char* unit;
    };
    const Column columns[] = {
        {"main() to window painted", &Sample::windowMs, 1, "ms"},
        {"Load() to window painted", &Sample::fromLoadMs, 1, "ms"},
        {"main() to grids painted", &Sample::gridsMs, 1, "ms"},
        {"VmRSS when painted", &Sample::rssKb, 1.0 / 1024, "MB"},
        {"VmHWM when painted", &Sample::hwmKb, 1.0 / 1024, "MB"},
    };
    std::printf("median of %d starts each    empty tables   %d rows each      added\n", Runs,
                FullRows);
    for (const Column& c : columns) {
        const double e = medianOf(0, c.field) * c.scale;
        const double f = medianOf(1, c.field) * c.scale;
        std::printf("%-26s %10.1f %-3s %10.1f %-3s %10.1f %s\n", c.name, e, c.unit, f, c.unit,
                    f - e, c.unit);
    }
    return 0;
}

} // namespace

// Without an argument: seeds both install folders and compares starts on them. With an
// install folder: one start of the console on it, printing its figures.
int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        return runConsole(QString::fromLocal8Bit(argv[1]), start);
    return compare(QCoreApplication::applicationFilePath());
}
