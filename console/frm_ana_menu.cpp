#include "console/frm_ana_menu.h"

#include "common/baglanti_cumlesi.h"
#include "common/data_environment.h"
#include "common/display_rule.h"
#include "common/ilk_kurulum.h"
#include "common/settings_file.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/machine_protection.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/metrics.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace {

const QString CountSuffix = QStringLiteral(" Kayıt bulundu !!!");

// The fills' queries: two pieces joined directly, so two blanks stand before FROM.
const QString PcQuery = QStringLiteral(" SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], "
                                       "[PCACIKLAMA3] ") +
                        QStringLiteral(" FROM PC");
const QString HareketQuery =
    QStringLiteral(" SELECT PCISIM,PCIP ") + QStringLiteral(" FROM HAREKET");

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(twipsRect(left, top, 0, 0).topLeft());
    label->adjustSize();
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QRect& place, bool enabled) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(sansSerifFont(9.75, true));
    box->setEnabled(enabled);
    if (!enabled) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base,
                         systemColor(SystemColor::InactiveCaptionText));
        box->setPalette(palette);
    }
    return box;
}

QToolButton* addButton(QWidget* parent, const QString& name, const QString& caption,
                       QStyle::StandardPixmap picture, const QRect& place) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(place);
    return button;
}

void paintButtonFace(QToolButton* button, SystemColor color) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, systemColor(color));
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

} // namespace

FrmAnaMenu::FrmAnaMenu(QString kurulumKlasoru, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_kurulumKlasoru(std::move(kurulumKlasoru)), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("FrmAnaMenu"));
    setWindowTitle(ProgramBasligi);
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(sansSerifFont(8.25));

    buildMenus();
    buildControls();
    setTabOrderChain();

    const QSize client = twipsSize(8745, 8865);
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
}

FrmAnaMenu::~FrmAnaMenu() = default;

void FrmAnaMenu::buildMenus() {
    auto addItem = [](QMenu* menu, const QString& name, const QString& caption, Qt::Key key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        return action;
    };
    MenuDosya = menuBar()->addMenu(QStringLiteral("Dosya"));
    MenuDosya->setObjectName(QStringLiteral("MenuDosya"));
    MenuProgramOncesiHazirliklar =
        addItem(MenuDosya, QStringLiteral("MenuProgramOncesiHazirliklar"),
                QStringLiteral("Program Öncesi Hazırlıklar"), Qt::Key_P);
    MenuKapat = addItem(MenuDosya, QStringLiteral("MenuKapat"), QStringLiteral("Kapat"), Qt::Key_K);

    MenuBilgi = menuBar()->addMenu(QStringLiteral("Bilgi"));
    MenuBilgi->setObjectName(QStringLiteral("MenuBilgi"));
    MenuHakkinda =
        addItem(MenuBilgi, QStringLiteral("MenuHakkinda"), QStringLiteral("Hakkında"), Qt::Key_H);
    MenuUyarlama =
        addItem(MenuBilgi, QStringLiteral("MenuUyarlama"), QStringLiteral("Uyarlama"), Qt::Key_U);
}

void FrmAnaMenu::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame4 = new QGroupBox(QStringLiteral("PC Bilgileri"), client);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(twipsRect(120, 120, 8535, 8655));
    QWidget* f = Frame4;

    addLabel(f, QStringLiteral("lblFieldLabel_10"), QStringLiteral("ID:"), 120, 480);
    txtID = addTextBox(f, QStringLiteral("txtID"), twipsRect(1440, 360, 1485, 360), false);
    addLabel(f, QStringLiteral("lblFieldLabel_13"), QStringLiteral("PC ISIM / IP :"), 120, 960);
    txtPCISIM = addTextBox(f, QStringLiteral("txtPCISIM"), twipsRect(1440, 840, 2085, 360), true);
    txtPCIP = addTextBox(f, QStringLiteral("txtPCIP"), twipsRect(3600, 840, 2085, 360), false);
    txtTARIHZAMAN =
        addTextBox(f, QStringLiteral("txtTARIHZAMAN"), twipsRect(5760, 840, 2685, 360), false);
    addLabel(f, QStringLiteral("lblFieldLabel_15"), QStringLiteral("PC AÇIKLAMA 1 :"), 120, 1440);
    txtPCACIKLAMA1 =
        addTextBox(f, QStringLiteral("txtPCACIKLAMA1"), twipsRect(1440, 1320, 7000, 360), true);
    addLabel(f, QStringLiteral("lblFieldLabel_0"), QStringLiteral("PC AÇIKLAMA 2 :"), 120, 1920);
    txtPCACIKLAMA2 =
        addTextBox(f, QStringLiteral("txtPCACIKLAMA2"), twipsRect(1440, 1800, 7000, 360), true);
    addLabel(f, QStringLiteral("lblFieldLabel_1"), QStringLiteral("PC AÇIKLAMA 3 :"), 120, 2400);
    txtPCACIKLAMA3 =
        addTextBox(f, QStringLiteral("txtPCACIKLAMA3"), twipsRect(1440, 2280, 7000, 360), true);

    CmdYeniKayit = addButton(f, QStringLiteral("CmdYeniKayit"), QStringLiteral("Yeni Kayıt"),
                             QStyle::SP_FileIcon, twipsRect(120, 2760, 1455, 975));
    CmdKaydet = addButton(f, QStringLiteral("CmdKaydet"), QStringLiteral("Kaydet  /  Değiştir"),
                          QStyle::SP_DialogSaveButton, twipsRect(1680, 2760, 1575, 975));
    CmdSil = addButton(f, QStringLiteral("CmdSil"), QStringLiteral("Kayıt Sil"),
                       QStyle::SP_TrashIcon, twipsRect(3360, 2760, 1575, 975));
    CmdExcel = addButton(f, QStringLiteral("CmdExcel"), QStringLiteral("PC ye Bağlan"),
                         QStyle::SP_DriveNetIcon, twipsRect(5040, 2760, 1695, 975));
    CmdKapat = addButton(f, QStringLiteral("CmdKapat"), QStringLiteral("Kapat"),
                         QStyle::SP_DialogCloseButton, twipsRect(6840, 2760, 1575, 975));
    for (QToolButton* button : {CmdYeniKayit, CmdKaydet, CmdSil, CmdExcel})
        paintButtonFace(button, SystemColor::ButtonLight3D);
    CmdKapat->setFont(sansSerifFont(18, true));

    LblCount = new QLabel(f);
    LblCount->setObjectName(QStringLiteral("LblCount"));
    LblCount->setGeometry(twipsRect(120, 3840, 6615, 375));
    LblCount->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblCount->setLineWidth(1);
    LblCount->setAlignment(Qt::AlignCenter);
    LblCount->setFont(sansSerifFont(13.5, true, true));
    QPalette red = LblCount->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    LblCount->setPalette(red);

    fg1 = new FlexGrid(3, f);
    fg1->setObjectName(QStringLiteral("fg1"));
    fg1->setGeometry(twipsRect(120, 4320, 6615, 4215));
    fg2 = new FlexGrid(1, f);
    fg2->setObjectName(QStringLiteral("fg2"));
    fg2->setGeometry(twipsRect(6840, 3840, 1575, 4695));
}

void FrmAnaMenu::setTabOrderChain() {
    const QList<QWidget*> chain = {txtPCISIM,      txtPCACIKLAMA1,
                                   txtPCACIKLAMA2, txtPCACIKLAMA3,
                                   CmdKaydet,      CmdSil,
                                   CmdExcel,       fg1,
                                   CmdYeniKayit,   fg2,
                                   CmdKapat};
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void FrmAnaMenu::Load() {
    IslemlerIlk();
    SunucuVeriTabaniBilgileriniAl();
    DataEnvironment1& environment = dataEnvironment();
    environment.Cnn1.setConnectionString(BaglantiCumlesi(m_settings));
    environment.Cnn1.open();
    tablo_doldur();
    tablo2_doldur();
    txtPCISIM->setFocus();
}

void FrmAnaMenu::IslemlerIlk() {
    const MachineProtection& protection = machineProtection();
    m_installation = InstallSettings::read(m_kurulumKlasoru, protection);
    // The console never deletes its "onemsiz", so a later setup finds it there; it plays
    // no part in the setup, which keeps it and goes on to the prompts.
    IlkKurulum({m_kurulumKlasoru, m_dialogs, m_installation, protection, ExistingScratchFile::Keep},
               m_settings);
}

void FrmAnaMenu::SunucuVeriTabaniBilgileriniAl() {
    const PasswordLine password =
        readSettingsFile(settingsFilePath(m_kurulumKlasoru), m_settings, machineProtection());
    if (password == PasswordLine::Unreadable) {
        // The console has no settings editor: the setup asks again once the file is gone.
        throw Failure(Failure::InvalidArgument,
                      UnreadablePasswordMessage +
                          QStringLiteral(" Dosyayı silip programı yeniden başlatın; ilk kurulum "
                                         "soruları yeniden sorulacaktır."));
    }
}

void FrmAnaMenu::tablo_doldur() {
    fillGrid(fg1, PcQuery, {500, 1500, 4400});
}

void FrmAnaMenu::tablo2_doldur() {
    fillGrid(fg2, HareketQuery, {1300});
}

void FrmAnaMenu::fillGrid(FlexGrid* grid, const QString& query,
                          std::initializer_list<int> widthsTwips) {
    DataEnvironment1& environment = dataEnvironment();
    environment.runQuery(query);
    Recordset& result = environment.rsCmd1;

    LblCount->setText(QString::number(result.recordCount()) + CountSuffix);
    const bool empty = result.eof() || result.bof();

    grid->setRows(0);
    grid->clear();
    int column = 0;
    for (int width : widthsTwips)
        grid->setColWidth(column++, width);

    const int fields = result.fieldCount();
    QString line;
    for (int i = 0; i < fields; ++i)
        line += trimBlanks(result.fieldName(i)) + QLatin1Char('\t');
    grid->addItem(line);
    if (empty)
        return;

    const QLocale locale;
    for (result.moveFirst(); !result.eof(); result.moveNext()) {
        line.clear();
        for (int i = 0; i < fields; ++i)
            line += displayText(result.fieldValue(i), locale) + QLatin1Char('\t');
        grid->addItem(line);
    }
    grid->setFixedRows(1);
}

const MachineProtection& FrmAnaMenu::machineProtection() {
    if (!m_protection)
        m_protection.emplace(MachineProtection::forThisMachine());
    return *m_protection;
}

DataEnvironment1& FrmAnaMenu::dataEnvironment() {
    if (!m_dataEnvironment)
        m_dataEnvironment = std::make_unique<DataEnvironment1>(m_installation, m_kurulumKlasoru);
    return *m_dataEnvironment;
}
