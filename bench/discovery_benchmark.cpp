// Address discovery on a long listing (many interfaces), without the listing program:
// a stand-in writes the prepared listing into the scratch file. Target: a 10,000-line
// listing under 50 ms. Beside it the log view alone, one append per line, at 1,000 and
// 10,000 lines: the time must grow linearly with the lines.
#include "platform/shell_object.h"
#include "platform/widgets/rich_text_box.h"
#include "terminal/frm_ana_menu.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_install_folder.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

QByteArray labelled(const QByteArray& label, const QByteArray& value) {
    QByteArray part = label;
    if ((33 - part.size()) % 2 != 0)
        part += '.';
    while (part.size() < 33)
        part += " .";
    return "   " + part + " : " + value + "\r\n";
}

// About `lines` lines: the host name, then interfaces of ten lines each; one address
// lies in the range "172.16.".
QByteArray longListing(int lines) {
    QByteArray listing = "\r\n" + labelled("Host Name", "pc-benchmark");
    for (int i = 0; listing.count('\n') < lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        listing += "\r\nEthernet adapter eth" + n + ":\r\n\r\n";
        listing += labelled("Description", "Virtual Ethernet Adapter #" + n);
        listing += labelled("Physical Address", "52-54-00-12-34-56");
        listing += labelled("DHCP Enabled", "No");
        listing += labelled("IP Address",
                            (i == 7 ? "172.16.0." : "10.0.0.") + QByteArray::number(i % 250));
        listing += labelled("Subnet Mask", "255.255.255.0");
        listing += labelled("Default Gateway", "10.0.0.1");
    }
    return listing;
}

class PreparedShell : public ShellObject {
  public:
    explicit PreparedShell(const QByteArray& listing) : m_listing(listing) {}
    ProgramEnd run(const QString&, int output, const std::function<void()>& started) override {
        if (started)
            started();
        QFile scratch;
        scratch.open(output, QIODevice::WriteOnly);
        scratch.write(m_listing);
        return {};
    }

  private:
    const QByteArray& m_listing;
};

void BM_Discovery(benchmark::State& state) {
    TempInstallFolder folder;
    ScriptedDialogs dialogs;
    const QByteArray listing = longListing(int(state.range(0)));
    FrmAnaMenu form(folder.path(), folder.installSettingsFile(), QStringLiteral("liste"), dialogs,
                    [&listing] { return std::make_unique<PreparedShell>(listing); });
    form.findChild<QLineEdit*>(QStringLiteral("TxtIParaligi"))->setText(QStringLiteral("172.16."));
    form.show();
    form.KabukNesnesiOlustur();
    for (auto _ : state) {
        if (!form.TerminalIpBul())
            state.SkipWithError("discovery failed");
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(listing.count('\n'));
}
BENCHMARK(BM_Discovery)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LogViewAppends(benchmark::State& state) {
    const QString line =
        QStringLiteral("Physical Address. . . . . . . . . : 52-54-00-12-34-56\r\r\n");
    RichTextBox view;
    view.resize(460, 100);
    view.show();
    for (auto _ : state) {
        view.setText(QString());
        for (int i = 0; i < state.range(0); ++i)
            view.appendText(line);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LogViewAppends)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
