/*
 * The console's main window lists PC records in fg1 and names with addresses from HAREKET in fg2,
 * with boxes to show, add, change and delete a PC record. Load must run after construction: it
 * runs the first setup, reads the settings into m_settings, opens the connection from them and
 * fills both grids. Each query goes through the one DataEnvironment1 and replaces its rsCmd1, so a
 * handler reads a result before it runs the next query. The machine protection and the data
 * environment are built on first use. A save inserts when txtID is empty and updates that ID
 * otherwise.
 */
#include "console/frm_ana_menu.h"

#include "common/baglanti_cumlesi.h"
#include "common/data_environment.h"
#include "common/display_rule.h"
#include "common/ilk_kurulum.h"
#include "common/settings_file.h"
#include "console/pc_adresi.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/machine_protection.h"
#include "platform/web_opener.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/metrics.h"
#include "platform/widgets/picture_button.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <limits>

namespace {

// Follows the record count that each grid fill writes into LblCount.
const QString CountSuffix = QStringLiteral(" Kayıt bulundu !!!");

// The fills' queries: two pieces joined directly, so two blanks stand before FROM.
const QString PcQuery = QStringLiteral(" SELECT [ID] , [PCISIM], [PCACIKLAMA1], [PCACIKLAMA2], "
                                       "[PCACIKLAMA3] ") +
                        QStringLiteral(" FROM PC");
const QString HareketQuery =
    QStringLiteral(" SELECT PCISIM,PCIP ") + QStringLiteral(" FROM HAREKET");

// Parameters are bound in the order of the question marks.
const QString PcByIdQuery =
    QStringLiteral("SELECT ID, PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3 FROM PC WHERE ID = ?");
const QString RegistrationQuery =
    QStringLiteral("SELECT PCIP, TarihZaman FROM HAREKET WHERE PCISIM = ?");
// Used twice by kaydetYeni: to refuse a duplicate name and to read the new ID back.
const QString PcByNameQuery = QStringLiteral("SELECT * FROM PC WHERE PCISIM = ?");
const QString InsertPc = QStringLiteral(
    "INSERT INTO PC (PCISIM, PCACIKLAMA1, PCACIKLAMA2, PCACIKLAMA3) VALUES (?, ?, ?, ?)");
// ID comes last, matching the WHERE placeholder; kaydetDegistir passes its values in this order.
const QString UpdatePc = QStringLiteral("UPDATE PC SET PCISIM = ?, PCACIKLAMA1 = ?, "
                                        "PCACIKLAMA2 = ?, PCACIKLAMA3 = ? WHERE ID = ?");
const QString DeletePc = QStringLiteral("DELETE FROM PC WHERE ID = ?");

const QString KaydetTitle = QStringLiteral("Kaydetme / Değiştirme !!!");
const QString SilTitle = QStringLiteral("Kayıt Silme !!!");

// The key as the database assigns it: a whole number; any other text goes as it stands.
QVariant keyParameter(const QString& key) {
    // Example: "42" is bound as the number 42, while "4a" or an empty key is bound as text.
    bool number = false;
    const qlonglong value = key.toLongLong(&number);
    return number ? QVariant(value) : QVariant(key);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // The zero size serves only to convert the position; adjustSize then sizes the label to its
    // caption.
    label->move(twipsRect(left, top, 0, 0).topLeft());
    label->adjustSize();
    // Opaque, so that a frame's border line never runs through the caption.
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QRect& place, bool enabled) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(sansSerifFont(9.75, true));
    // Lifts QLineEdit's default limit of 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    box->setEnabled(enabled);
    // The colour is set only for the Disabled group, so the normal background returns if the box
    // is enabled.
    if (!enabled) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Base,
                         systemColor(SystemColor::InactiveCaptionText));
        box->setPalette(palette);
    }
    return box;
}

} // namespace

FrmAnaMenu::FrmAnaMenu(QString kurulumKlasoru, QString installSettingsFile, Dialogs& dialogs,
                       WebOpener& webOpener, QWidget* parent)
    : QMainWindow(parent), m_kurulumKlasoru(std::move(kurulumKlasoru)),
      m_installSettingsFile(std::move(installSettingsFile)), m_dialogs(dialogs),
      m_webOpener(webOpener) {
    setObjectName(QStringLiteral("FrmAnaMenu"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setFont(sansSerifFont(8.25));

    // The shell comes first, but attachKapat must wait until buildControls has created CmdKapat.
    m_shell = new ApplicationShell(*this, consoleShellValues(m_kurulumKlasoru), m_dialogs);
    buildControls();
    // Runs after buildControls, since every widget in the chain must already exist.
    setTabOrderChain();
    m_shell->attachKapat(CmdKapat);
    connectHandlers();
}

FrmAnaMenu::~FrmAnaMenu() = default;

void FrmAnaMenu::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame4 = new QGroupBox(QStringLiteral("PC Bilgileri"), client);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    // Sizes are in twips; every control below is placed relative to Frame4.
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

    CmdYeniKayit =
        new PictureButton(f, QStringLiteral("CmdYeniKayit"), QStringLiteral("Yeni Kayıt"),
                          QStyle::SP_FileIcon, twipsRect(120, 2760, 1455, 975));
    CmdKaydet =
        new PictureButton(f, QStringLiteral("CmdKaydet"), QStringLiteral("Kaydet  /  Değiştir"),
                          QStyle::SP_DialogSaveButton, twipsRect(1680, 2760, 1575, 975));
    CmdSil = new PictureButton(f, QStringLiteral("CmdSil"), QStringLiteral("Kayıt Sil"),
                               QStyle::SP_TrashIcon, twipsRect(3360, 2760, 1575, 975));
    CmdExcel = new PictureButton(f, QStringLiteral("CmdExcel"), QStringLiteral("PC ye Bağlan"),
                                 QStyle::SP_DriveNetIcon, twipsRect(5040, 2760, 1695, 975));
    CmdKapat = new PictureButton(f, QStringLiteral("CmdKapat"), QStringLiteral("Kapat"),
                                 QStyle::SP_DialogCloseButton, twipsRect(6840, 2760, 1575, 975));
    // CmdKapat is left out and gets the large bold font instead.
    for (QToolButton* button : {CmdYeniKayit, CmdKaydet, CmdSil, CmdExcel})
        paintButtonFace(button, SystemColor::ButtonLight3D);
    CmdKapat->setFont(sansSerifFont(18, true));

    LblCount = new QLabel(f);
    LblCount->setObjectName(QStringLiteral("LblCount"));
    LblCount->setGeometry(twipsRect(120, 3840, 6615, 375));
    LblCount->setAlignment(Qt::AlignCenter);
    LblCount->setFont(sansSerifFont(13.5, true, true));
    LblCount->setAutoFillBackground(true);
    // A plain frame takes the text's colour; the border keeps the system's frame colour.
    LblCount->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(255, 0, 0); border: 1px solid %1; }")
            .arg(systemColor(SystemColor::WindowFrame).name()));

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
    // Example: the pairs (txtPCISIM, txtPCACIKLAMA1), (txtPCACIKLAMA1, txtPCACIKLAMA2) and so on
    // link Tab from txtPCISIM to CmdKapat. The disabled boxes are not in the chain.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void FrmAnaMenu::connectHandlers() {
    // Any of the three signals refills the detail boxes from the grid's current cell. Each handler
    // first clears the boxes, so running it again gives the same result.
    for (auto signal : {&FlexGrid::Click, &FlexGrid::GotFocus, &FlexGrid::SelChange}) {
        connect(fg1, signal, this, &FrmAnaMenu::fg1_Click);
        connect(fg2, signal, this, &FrmAnaMenu::fg2_Click);
    }
    connect(CmdExcel, &QToolButton::clicked, this, &FrmAnaMenu::CmdExcel_Click);
    connect(CmdYeniKayit, &QToolButton::clicked, this, &FrmAnaMenu::CmdYeniKayit_Click);
    connect(CmdKaydet, &QToolButton::clicked, this, &FrmAnaMenu::CmdKaydet_Click);
    connect(CmdSil, &QToolButton::clicked, this, &FrmAnaMenu::CmdSil_Click);
}

// Order matters: dataEnvironment() builds the environment from m_installation, which IslemlerIlk
// reads, so no query may run before it.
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
    // The machine's key and the default password are touched only where they are used:
    // by the prompts, or by a protected password line.
    const MachineProtection& protection = machineProtection();
    // m_installation is read here before the data environment is first built from it.
    m_installation = InstallSettings::read(m_installSettingsFile);
    // The console never deletes its "onemsiz", so a later setup finds it there; it plays
    // no part in the setup, which keeps it and goes on to the prompts.
    IlkKurulum({m_kurulumKlasoru, m_dialogs, m_installation, protection, ExistingScratchFile::Keep},
               m_settings);
}

void FrmAnaMenu::SunucuVeriTabaniBilgileriniAl() {
    const PasswordLine password =
        readSettingsFile(settingsFilePath(m_kurulumKlasoru), m_settings, machineProtection());
    // Missing and Plain are accepted. Fields the file lacks keep whatever IlkKurulum left in
    // m_settings.
    if (password == PasswordLine::Unreadable) {
        // The console has no settings editor: the setup asks again once the file is gone.
        throw Failure(Failure::InvalidArgument,
                      UnreadablePasswordMessage +
                          QStringLiteral(" Dosyayı silip programı yeniden başlatın; ilk kurulum "
                                         "soruları yeniden sorulacaktır."));
    }
}

void FrmAnaMenu::tablo_doldur() {
    // Widths in twips for the first three columns only.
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

    // Both fills write this label, so it shows the count of the last fill; after Load that is
    // HAREKET's.
    LblCount->setText(QString::number(result.recordCount()) + CountSuffix);
    const bool empty = result.eof() || result.bof();

    // The grid is emptied before the header line goes in, so a refill never stacks onto old rows.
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
    // On an empty result only the header row remains, and setFixedRows is not reached.
    if (empty)
        return;

    const QLocale locale;
    for (result.moveFirst(); !result.eof(); result.moveNext()) {
        line.truncate(0); // keeps the buffer, where clear() would free it
        for (int i = 0; i < fields; ++i) {
            appendDisplayText(line, result, i, locale);
            line += u'\t';
        }
        grid->addItem(line);
    }
    grid->setFixedRows(1);
}

void FrmAnaMenu::fg1_Click() {
    clearDetailBoxes();
    // The trimmed text of fg1's current cell. The header row's first cell reads "ID", which is not
    // a key, so the boxes then stay empty.
    const QString key = trimBlanks(fg1->text());
    if (key == QLatin1String("ID"))
        return;
    txtID->setText(key);

    DataEnvironment1& environment = dataEnvironment();
    // Queries by txtID's own text through keyParameter, so a numeric key is bound as a number.
    environment.runQuery(PcByIdQuery, {keyParameter(txtID->text())});
    Recordset& pc = environment.rsCmd1;
    // With no matching row, the name and descriptions stay empty and no registration is looked up.
    if (pc.eof() || pc.bof())
        return;
    const QLocale locale;
    txtPCISIM->setText(displayText(pc.field(QStringLiteral("PCISIM")), locale));
    txtPCACIKLAMA1->setText(displayText(pc.field(QStringLiteral("PCACIKLAMA1")), locale));
    txtPCACIKLAMA2->setText(displayText(pc.field(QStringLiteral("PCACIKLAMA2")), locale));
    txtPCACIKLAMA3->setText(displayText(pc.field(QStringLiteral("PCACIKLAMA3")), locale));
    // The lookup uses the name just put into txtPCISIM; the PC fields were read before rsCmd1 is
    // replaced.
    showRegistration();
}

void FrmAnaMenu::fg2_Click() {
    clearDetailBoxes();
    const QString key = trimBlanks(fg2->text());
    // "PCISIM" is fg2's header cell, not a name.
    if (key == QLatin1String("PCISIM"))
        return;
    txtPCISIM->setText(key);
    showRegistration();
}

void FrmAnaMenu::clearDetailBoxes() {
    // Clears all seven boxes, txtTARIHZAMAN included, unlike CmdYeniKayit_Click.
    for (QLineEdit* box :
         {txtID, txtPCISIM, txtPCIP, txtPCACIKLAMA1, txtPCACIKLAMA2, txtPCACIKLAMA3, txtTARIHZAMAN})
        box->setText(QString());
}

// The first registration of the name in txtPCISIM, in the database's own order.
void FrmAnaMenu::showRegistration() {
    DataEnvironment1& environment = dataEnvironment();
    // The name is trimmed before the lookup.
    environment.runQuery(RegistrationQuery, {trimBlanks(txtPCISIM->text())});
    Recordset& registration = environment.rsCmd1;
    // With no registration, txtPCIP and txtTARIHZAMAN stay as the caller cleared them.
    if (registration.eof() || registration.bof())
        return;
    const QLocale locale;
    txtPCIP->setText(displayText(registration.field(QStringLiteral("PCIP")), locale));
    txtTARIHZAMAN->setText(displayText(registration.field(QStringLiteral("TarihZaman")), locale));
}

void FrmAnaMenu::CmdExcel_Click() {
    // txtPCIP is filled only by showRegistration, so it is empty until a row with a registration
    // is picked.
    const QString address = trimBlanks(txtPCIP->text());
    if (address.isEmpty()) {
        m_dialogs.messageBox(QStringLiteral("PC IP boş geçilemez !!"), MB_ICONWARNING,
                             QStringLiteral("PC Bağlan !!!"));
        fg1->setFocus();
        // Right after a box the window may not be active yet; its focus then comes back
        // with the window, which no grid takes for the user's move.
        if (!fg1->hasFocus())
            fg1_Click();
        return;
    }
    // An address that is not dotted-decimal IPv4 opens nothing, yet the grids are still refilled.
    if (isDottedDecimalIpv4(address))
        m_webOpener.open(webAddress(address));
    // fg2 fills last, so LblCount ends on HAREKET's count.
    tablo_doldur();
    tablo2_doldur();
}

void FrmAnaMenu::CmdYeniKayit_Click() {
    // Emptying txtID makes the next Kaydet insert; txtTARIHZAMAN keeps its text.
    for (QLineEdit* box :
         {txtID, txtPCISIM, txtPCIP, txtPCACIKLAMA1, txtPCACIKLAMA2, txtPCACIKLAMA3})
        box->setText(QString());
    txtPCISIM->setFocus();
}

void FrmAnaMenu::CmdKaydet_Click() {
    // Only a wholly empty txtID counts as a new record.
    if (txtID->text().isEmpty())
        kaydetYeni();
    else
        kaydetDegistir();
}

void FrmAnaMenu::kaydetYeni() {
    const QString name = trimBlanks(txtPCISIM->text());
    if (name.isEmpty()) {
        m_dialogs.messageBox(QStringLiteral("PC ismi boş geçilemez !!"), MB_ICONWARNING,
                             KaydetTitle);
        txtPCISIM->setFocus();
        return;
    }
    DataEnvironment1& environment = dataEnvironment();
    // The check is on the trimmed name; eof and bof both false means a row exists.
    environment.runQuery(PcByNameQuery, {name});
    if (!environment.rsCmd1.eof() && !environment.rsCmd1.bof()) {
        m_dialogs.messageBox(QStringLiteral("Bu Kayittan daha önce girilmiş!!"), MB_ICONWARNING,
                             KaydetTitle);
        return;
    }
    try {
        // The name is trimmed but the descriptions are stored as typed, whereas kaydetDegistir
        // trims all four.
        environment.runStatement(InsertPc, {name, txtPCACIKLAMA1->text(), txtPCACIKLAMA2->text(),
                                            txtPCACIKLAMA3->text()});
    } catch (const Failure& failure) {
        // The message is the failure number, a blank, its description, then the fixed text.
        m_dialogs.messageBox(QString::number(failure.number()) + u' ' + failure.description() +
                                 QStringLiteral(" Kaydetme sırasında hata olustu, kaydedilemedi.."),
                             MB_ICONINFORMATION, KaydetTitle);
        return;
    }
    // The new ID is read back by name. If no row comes back, txtID is left empty, so the next save
    // inserts again.
    environment.runQuery(PcByNameQuery, {name});
    const Recordset& readBack = environment.rsCmd1;
    txtID->setText(readBack.eof() || readBack.bof()
                       ? QString()
                       : displayText(readBack.field(QStringLiteral("ID"))));
    // Only fg1 is refilled, so LblCount shows the PC count afterwards.
    tablo_doldur();
    m_dialogs.messageBox(QStringLiteral("Bilgiler kaydedildi"), MB_ICONINFORMATION, KaydetTitle);
}

void FrmAnaMenu::kaydetDegistir() {
    try {
        // No duplicate-name check is made here; the key is trimmed and bound last, as UpdatePc
        // expects.
        dataEnvironment().runStatement(
            UpdatePc, {trimBlanks(txtPCISIM->text()), trimBlanks(txtPCACIKLAMA1->text()),
                       trimBlanks(txtPCACIKLAMA2->text()), trimBlanks(txtPCACIKLAMA3->text()),
                       keyParameter(trimBlanks(txtID->text()))});
    } catch (const Failure&) {
        m_dialogs.messageBox(QStringLiteral("Degistirme sırasında hata olustu,degistirilemedi.."),
                             MB_ICONINFORMATION, KaydetTitle);
        return;
    }
    tablo_doldur();
    m_dialogs.messageBox(QStringLiteral("Degistirme işlemi yapıldı.."), MB_ICONINFORMATION,
                         KaydetTitle);
}

void FrmAnaMenu::CmdSil_Click() {
    // One handler for the whole click: what was done before a failure stays done.
    try {
        // The whole click runs inside the try, so any Failure from the prompt, the delete or the
        // refill lands in the one box below.
        const QString key = trimBlanks(txtID->text());
        if (key.isEmpty()) {
            m_dialogs.messageBox(QStringLiteral("Alanlar boş geçilemez !!"), MB_ICONWARNING,
                                 SilTitle);
            return;
        }
        // The second button, No, is the default; any answer but IDYES cancels.
        if (m_dialogs.messageBox(QStringLiteral("Silmek istediğinizden eminmisiniz!!!"),
                                 MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2, SilTitle) != IDYES)
            return;
        dataEnvironment().runStatement(DeletePc, {keyParameter(key)});
        // Empties the boxes, so the next save inserts rather than updating the deleted ID.
        CmdYeniKayit_Click();
        tablo_doldur();
        m_dialogs.messageBox(QStringLiteral("Silme işlemi yapıldı.."), MB_ICONINFORMATION,
                             SilTitle);
    } catch (const Failure& failure) {
        // Description and number are joined with no blank between them.
        m_dialogs.messageBox(failure.description() + QString::number(failure.number()),
                             MB_ICONERROR, SilTitle);
    }
}

const MachineProtection& FrmAnaMenu::machineProtection() {
    // forThisMachine runs at most once, on first use, and the result is kept for every later call.
    if (!m_protection)
        m_protection.emplace(MachineProtection::forThisMachine());
    return *m_protection;
}

DataEnvironment1& FrmAnaMenu::dataEnvironment() {
    // Built once on first use from m_installation and the install folder, so it must come after
    // IslemlerIlk.
    if (!m_dataEnvironment)
        m_dataEnvironment = std::make_unique<DataEnvironment1>(m_installation, m_kurulumKlasoru);
    return *m_dataEnvironment;
}
