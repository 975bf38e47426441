#include "platform/shell_object.h"
#include "terminal_fixture.h"
#include "tests/support/planted_link.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {

enum class Action {
    Save,      // "Kaydet/Değiştir" with the boxes as typed
    Discovery, // the listing through the real shell
    FileCheck, // the check, with the file named in missing gone
};

struct LinkCase {
    const char* name;
    QString linkName;
    Action action;
    QString missing;    // FileCheck: the file that the check creates
    QByteArray content; // the name's own content afterwards; empty: the write is refused
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class PlantedLinks : public TerminalTest,
                     public ::testing::WithParamInterface<std::tuple<LinkCase, LinkKind>> {
  protected:
    TempInstallFolder programs;
};

TEST_P(PlantedLinks, shouldNeverWriteThroughALinkPlantedUnderANameTheTerminalWrites) {
    const auto& [c, kind] = GetParam();
    writeSettingsFiles();
    FrmAnaMenu form(folder.path(), writeListingProgram(programs, listingOf("pc-01", "10.0.0.5")),
                    dialogs, [] { return std::make_unique<SystemShell>(); });
    form.IslemlerIlk();
    dialogs.boxes.clear();
    child<QLineEdit>(form, "TxtSUNUCUIP")->setText("yeni-sunucu");
    child<QLineEdit>(form, "TxtTime")->setText("15");
    child<QLineEdit>(form, "TxtIParaligi")->setText("10.0.");
    if (!c.missing.isEmpty()) {
        ASSERT_TRUE(QFile::remove(folder.file(c.missing)));
    }
    const PlantedLink link(folder, c.linkName, kind);

    switch (c.action) {
    case Action::Save:
        child<QToolButton>(form, "CmdKaydet")->click();
        break;
    case Action::Discovery:
        EXPECT_TRUE(form.TerminalIpBul());
        EXPECT_EQ(child<QLineEdit>(form, "TxtPCISIM")->text(), QStringLiteral("pc-01"));
        EXPECT_FALSE(folder.exists(c.linkName)); // read whole, then deleted
        break;
    case Action::FileCheck:
        form.dosyakontrol();
        break;
    }

    EXPECT_TRUE(link.targetUnchanged());
    if (c.action == Action::Discovery)
        return;
    if (c.content.isEmpty()) {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].text.startsWith("58 - Dosya zaten var: "))
            << dialogs.messages()[0].text.toStdString();
        EXPECT_TRUE(dialogs.inputs().isEmpty());
        return;
    }
    QByteArray content;
    EXPECT_TRUE(link.nameIsFileOfItsOwn(&content));
    EXPECT_TRUE(content.startsWith(c.content)) << content.toStdString();
}

const QString Settings = QStringLiteral("SunucuVeriTabaniBilgileri.txt");
const QString Interval = QStringLiteral("BaglantiZamani.txt");
const QString Range = QStringLiteral("IPAraligi.txt");

std::string caseName(const ::testing::TestParamInfo<std::tuple<LinkCase, LinkKind>>& info) {
    return std::string(std::get<0>(info.param).name) +
           ::testing::PrintToString(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedLinks,
    ::testing::Combine(
        ::testing::Values(
            LinkCase{"SavedSettings", Settings, Action::Save, {}, "yeni-sunucu\r\nLumivarDB\r\n"},
            LinkCase{"SavedInterval", Interval, Action::Save, {}, "15\r\n"},
            LinkCase{"SavedRange", Range, Action::Save, {}, "10.0.\r\n"},
            LinkCase{"Listing", "tmp.txt", Action::Discovery, {}, {}},
            LinkCase{"Onemsiz", "onemsiz", Action::FileCheck, Settings, {}},
            LinkCase{"Onemsiz2", "onemsiz2", Action::FileCheck, Interval, {}},
            LinkCase{"Onemsiz3", "onemsiz3", Action::FileCheck, Range, {}}),
        ::testing::Values(LinkKind::Symbolic, LinkKind::Dangling, LinkKind::Hard)),
    caseName);

// A link to a file counts as the file being there, and the check leaves it alone; a
// dangling one is refused where the check creates the file.
INSTANTIATE_TEST_SUITE_P(
    DanglingNames, PlantedLinks,
    ::testing::Combine(
        ::testing::Values(LinkCase{"CreatedSettings", Settings, Action::FileCheck, Settings, {}},
                          LinkCase{"CreatedInterval", Interval, Action::FileCheck, Interval, {}},
                          LinkCase{"CreatedRange", Range, Action::FileCheck, Range, {}}),
        ::testing::Values(LinkKind::Dangling)),
    caseName);

} // namespace
