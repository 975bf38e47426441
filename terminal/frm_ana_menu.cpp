/*
 * Builds the terminal's main window and runs its cycle of checking, listing and registering. The
 * constructor lays out three frames of widgets, wires the buttons and the minute timer, and sets
 * the tab order. Islemler chains the steps: dosyakontrol makes sure the files exist,
 * KabukNesnesiOlustur makes a new shell in the install folder, TerminalIpBul runs the listing and
 * fills the PC's name, address and log, the two readers load the interval, range and settings into
 * their boxes, and SunucuVeriTabaniBaglan registers the PC. Automatic mode repeats Islemler
 * through Timer1 and DakikaSayaci; installation, dataEnvironment and machineProtection each make
 * their object on first use and keep it.
 */
#include "terminal/frm_ana_menu.h"

#include "common/data_environment.h"
#include "common/display_rule.h"
#include "common/settings_file.h"
#include "common/shell/application_shell.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/shell_object.h"
#include "platform/widgets/metrics.h"
#include "platform/widgets/picture_button.h"
#include "platform/widgets/rich_text_box.h"
#include "terminal/core/file_check.h"
#include "terminal/core/listing.h"
#include "terminal/core/registration.h"
#include "terminal/core/value_files.h"
#include "terminal/interval_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <limits>

namespace {

// The Failure number TerminalIpBul throws when no shell has been made yet.
constexpr int ObjectNotSet = 91;
// One timer tick is one minute of the interval.
constexpr int MinuteMs = 60000;

const QString SavedMessage = QStringLiteral("Bilgiler kaydedildi");
const QString SaveTitle = QStringLiteral("Kaydetme / Değiştirme !!!");

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Purple(192, 0, 192);

// Set in all three groups, so the disabled PC boxes still show red text.
void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
    widget->setPalette(palette);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                 const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Plain text, so a caption is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(font);
    label->setGeometry(place);
    // Opaque, so that a frame's border line never runs through the caption.
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit* placeTextBox(QLineEdit* box, const QString& name, const QRect& place) {
    box->setObjectName(name);
    box->setGeometry(place);
    // Replaces QLineEdit's default cap of 32767 characters, so a long value read from a file is
    // set whole.
    box->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    return box;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QRect& place) {
    return placeTextBox(new QLineEdit(parent), name, place);
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& place) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(place);
    return frame;
}

} // namespace

// GeciciDosyaAdi starts as the scratch listing name, which TerminalIpBul resolves against the
// shell's current directory.
FrmAnaMenu::FrmAnaMenu(QString kurulumKlasoru, QString installSettingsFile, QString listingProgram,
                       Dialogs& dialogs, ShellFactory newShell, QWidget* parent)
    : QMainWindow(parent), KurulumKlasoru(std::move(kurulumKlasoru)),
      GeciciDosyaAdi(ScratchListingName), m_installSettingsFile(std::move(installSettingsFile)),
      m_listingProgram(std::move(listingProgram)), m_dialogs(dialogs),
      m_newShell(std::move(newShell)) {
    setObjectName(QStringLiteral("FrmAnaMenu"));
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    setFont(sansSerifFont(8.25));

    // Caption, menus, fixed size and program end.
    auto* shell = new ApplicationShell(*this, terminalShellValues(KurulumKlasoru), m_dialogs);
    buildControls();
    // Needs CmdKapat, so it comes after buildControls.
    shell->attachKapat(CmdKapat);
    connectEvents();
    setTabOrderChain();
    // Starts with the log box focused, not the first widget in the tab chain.
    MyRichTextBox->setFocus();
}

FrmAnaMenu::~FrmAnaMenu() = default;

void FrmAnaMenu::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    const QFont label135 = sansSerifFont(13.5, true);

    Frame1 = addFrame(client, QStringLiteral("Frame1"), QStringLiteral("PC (Terminal)"),
                      twipsRect(120, 0, 7095, 2535));
    Frame2 = addFrame(client, QStringLiteral("Frame2"), QStringLiteral("Sunucu ( Veri Tabanı )"),
                      twipsRect(120, 2640, 7095, 2295));
    Frame3 = addFrame(client, QStringLiteral("Frame3"), QStringLiteral("işlemler"),
                      twipsRect(120, 5040, 7095, 1455));
    CmdKapat = new PictureButton(client, QStringLiteral("CmdKapat"), QStringLiteral("Kapat"),
                                 QStyle::SP_DialogCloseButton, twipsRect(120, 6600, 7095, 975));
    CmdKapat->setFont(sansSerifFont(18, true));

    // Left stopped here; only CmdOtomatikBaslat_Click starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(MinuteMs);

    // Frame1: the PC's own values and the log.
    QWidget* f = Frame1;
    addLabel(f, QStringLiteral("l6"), QStringLiteral("ip"), twipsRect(120, 480, 615, 375),
             label135);
    TxtPCIP = addTextBox(f, QStringLiteral("TxtPCIP"), twipsRect(480, 375, 2055, 450));
    addLabel(f, QStringLiteral("Label2"), QStringLiteral("isim"), twipsRect(2640, 480, 735, 375),
             label135);
    TxtPCISIM = addTextBox(f, QStringLiteral("TxtPCISIM"), twipsRect(3240, 375, 2055, 450));
    for (QLineEdit* box : {TxtPCIP, TxtPCISIM}) {
        // Disabled, as these boxes are filled only by TerminalIpBul.
        box->setEnabled(false);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(sansSerifFont(12, true));
        setTextColor(box, QPalette::Text, Red);
    }
    addLabel(f, QStringLiteral("Label10"), QStringLiteral("IP Aralığı"),
             twipsRect(5520, 120, 1335, 375), label135);
    TxtIParaligi = addTextBox(f, QStringLiteral("TxtIParaligi"), twipsRect(5400, 480, 1575, 375));
    TxtIParaligi->setFont(sansSerifFont(12));
    MyRichTextBox = new RichTextBox(f);
    MyRichTextBox->setObjectName(QStringLiteral("MyRichTextBox"));
    MyRichTextBox->setGeometry(twipsRect(120, 960, 6855, 1455));
    MyRichTextBox->setFont(sansSerifFont(8.25));

    // Frame2: the settings editor.
    f = Frame2;
    addLabel(f, QStringLiteral("Label5"), QStringLiteral("ip"), twipsRect(120, 240, 375, 375),
             label135);
    TxtSUNUCUIP = addTextBox(f, QStringLiteral("TxtSUNUCUIP"), twipsRect(1560, 240, 2175, 375));
    addLabel(f, QStringLiteral("Label6"), QStringLiteral("db"), twipsRect(4080, 240, 495, 375),
             label135);
    TxtSUNUCUDB = addTextBox(f, QStringLiteral("TxtSUNUCUDB"), twipsRect(4680, 240, 2295, 375));
    addLabel(f, QStringLiteral("Label7"), QStringLiteral("kullanici"),
             twipsRect(120, 720, 1215, 375), label135);
    TxtSUNUCUKULLANICIKODU =
        addTextBox(f, QStringLiteral("TxtSUNUCUKULLANICIKODU"), twipsRect(1560, 720, 2175, 375));
    addLabel(f, QStringLiteral("Label8"), QStringLiteral("şifre"), twipsRect(3960, 720, 615, 375),
             label135);
    TxtSUNUCUSIFRE =
        addTextBox(f, QStringLiteral("TxtSUNUCUSIFRE"), twipsRect(4680, 720, 2295, 375));
    // Hidden as typed; CmdKaydet still reads the text whole.
    TxtSUNUCUSIFRE->setEchoMode(QLineEdit::Password);
    addLabel(f, QStringLiteral("Label1"), QStringLiteral("Otomatik      VeriTabani Bağlantı :"),
             twipsRect(120, 1320, 2775, 615), sansSerifFont(12, true));
    TxtTime = placeTextBox(new IntervalBox(f), QStringLiteral("TxtTime"),
                           twipsRect(2760, 1440, 735, 480));
    // Holds DefaultInterval until BaglantiZamaniBilgileriniAl reads the interval file.
    TxtTime->setText(DefaultInterval);
    TxtTime->setAlignment(Qt::AlignCenter);
    TxtTime->setFont(label135);
    setTextColor(TxtTime, QPalette::Text, Red);
    addLabel(f, QStringLiteral("Label9"), QStringLiteral("Dakika"), twipsRect(3600, 1560, 975, 375),
             label135);
    CmdKaydet = new PictureButton(f, QStringLiteral("CmdKaydet"), QStringLiteral("Kaydet/Değiştir"),
                                  QStyle::SP_DialogSaveButton, twipsRect(4680, 1200, 2295, 975));
    paintButtonFace(CmdKaydet, SystemColor::ButtonLight3D);

    // Frame3: the registration buttons and the time of the last registration.
    f = Frame3;
    CmdOtomatikBaslat = new PictureButton(f, QStringLiteral("CmdOtomatikBaslat"),
                                          QStringLiteral("Başlat (Otomatik)"), QStyle::SP_MediaPlay,
                                          twipsRect(120, 240, 1095, 1095));
    CmdOtomatikDurdur = new PictureButton(f, QStringLiteral("CmdOtomatikDurdur"),
                                          QStringLiteral("Durdur (Otomatik)"), QStyle::SP_MediaStop,
                                          twipsRect(1320, 240, 1095, 1095));
    // Automatic mode is off at the start, so only the two start buttons are usable.
    CmdOtomatikDurdur->setEnabled(false);
    CmdManuel = new PictureButton(f, QStringLiteral("CmdManuel"), QStringLiteral("Başlat (Manuel)"),
                                  QStyle::SP_BrowserReload, twipsRect(2520, 240, 1095, 1095));
    QLabel* label4 = addLabel(f, QStringLiteral("Label4"), QStringLiteral("En Son Kayıt Zamanı"),
                              twipsRect(3960, 240, 3015, 495), label135);
    setTextColor(label4, QPalette::WindowText, Purple);
    // Shows the time of the last run of Islemler that got past TerminalIpBul; TerminalIpBul clears
    // it first.
    Label3 =
        addLabel(f, QStringLiteral("Label3"), QString(), twipsRect(3840, 720, 3135, 495), label135);
    Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label3->setLineWidth(1);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(Label3, QPalette::WindowText, Blue);
}

void FrmAnaMenu::connectEvents() {
    connect(CmdManuel, &QToolButton::clicked, this, &FrmAnaMenu::CmdManuel_Click);
    connect(CmdOtomatikBaslat, &QToolButton::clicked, this, &FrmAnaMenu::CmdOtomatikBaslat_Click);
    connect(CmdOtomatikDurdur, &QToolButton::clicked, this, &FrmAnaMenu::CmdOtomatikDurdur_Click);
    connect(CmdKaydet, &QToolButton::clicked, this, &FrmAnaMenu::CmdKaydet_Click);
    // minuteStep reads the interval box again on each tick, so an edited interval counts from the
    // next tick.
    connect(Timer1, &QTimer::timeout, this, &FrmAnaMenu::minuteStep);
}

void FrmAnaMenu::setTabOrderChain() {
    const QList<QWidget*> chain = {TxtPCISIM,      TxtPCIP,           MyRichTextBox,
                                   TxtSUNUCUIP,    TxtSUNUCUDB,       TxtSUNUCUKULLANICIKODU,
                                   TxtSUNUCUSIFRE, CmdOtomatikDurdur, CmdOtomatikBaslat,
                                   CmdManuel,      CmdKaydet,         TxtTime,
                                   CmdKapat,       TxtIParaligi};
    // Each pair links one widget to the next, from the name box through to the range box.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// Unlike Islemler it reads the install settings first, goes on to fill the boxes even when
// TerminalIpBul fails, and neither registers nor stamps Label3.
void FrmAnaMenu::IslemlerIlk() {
    installation();
    dosyakontrol();
    KabukNesnesiOlustur();
    TerminalIpBul();
    BaglantiZamaniBilgileriniAl();
    SunucuVeriTabaniBilgileriniAl();
}

void FrmAnaMenu::Islemler() {
    // dosyakontrol comes first, so a missing range file is made from the range box before the
    // boxes are reloaded from the files.
    dosyakontrol();
    KabukNesnesiOlustur();
    // A listing without a usable name and address stops here, before the boxes are reloaded and
    // before any registration.
    if (!TerminalIpBul())
        return;
    BaglantiZamaniBilgileriniAl();
    // Fills m_settings, which the registration then uses.
    SunucuVeriTabaniBilgileriniAl();
    SunucuVeriTabaniBaglan();
    // The system's time format with its seconds, as the console shows a database time.
    Label3->setText(displayText(QTime::currentTime(), QLocale::system()));
}

void FrmAnaMenu::SunucuVeriTabaniBaglan() {
    try {
        // A failed registration only shows its message, and Islemler still sets Label3 afterwards.
        registerPc(dataEnvironment(), m_settings, TxtPCIP->text(), TxtPCISIM->text());
    } catch (const Failure& failure) {
        m_dialogs.messageBox(failure.text(), MB_ICONINFORMATION, ProgramBasligi);
    }
}

void FrmAnaMenu::minuteStep() {
    // Text that is not a number, as "x", gives 0, which makes every tick register.
    BaglantiZamaniDakika = numberAtStart(TxtTime->text());
    DakikaSayaci.step(BaglantiZamaniDakika, [this] { Islemler(); });
}

void FrmAnaMenu::CmdManuel_Click() {
    Islemler();
}

void FrmAnaMenu::CmdOtomatikBaslat_Click() {
    // Counting from 0 after this registration, the first timed one comes after interval ticks:
    // with 2, at the second minute.
    DakikaSayaci.reset();
    Islemler();
    Timer1->start();
    CmdOtomatikBaslat->setEnabled(false);
    CmdManuel->setEnabled(false);
    CmdOtomatikDurdur->setEnabled(true);
}

void FrmAnaMenu::CmdOtomatikDurdur_Click() {
    // The count stays as it is; the next start resets it.
    Timer1->stop();
    CmdOtomatikDurdur->setEnabled(false);
    CmdManuel->setEnabled(true);
    CmdOtomatikBaslat->setEnabled(true);
}

void FrmAnaMenu::CmdKaydet_Click() {
    const SunucuVeriTabaniBilgileri typed{TxtSUNUCUIP->text(), TxtSUNUCUDB->text(),
                                          TxtSUNUCUKULLANICIKODU->text(), TxtSUNUCUSIFRE->text()};
    // Nothing here catches a Failure, so a write that throws skips the writes after it and the
    // saved message.
    writeSettingsFile(settingsFilePath(KurulumKlasoru), typed, machineProtection());
    writeValueFile(installFilePath(KurulumKlasoru, IntervalFileName), TxtTime->text());
    writeValueFile(installFilePath(KurulumKlasoru, RangeFileName), TxtIParaligi->text());
    // In automatic mode a save also counts a minute, so with a count of 3 and a new interval of 2
    // it registers at once.
    if (CmdOtomatikDurdur->isEnabled())
        minuteStep();
    m_dialogs.messageBox(SavedMessage, MB_ICONINFORMATION, SaveTitle);
}

void FrmAnaMenu::dosyakontrol() {
    try {
        // The range box's text becomes the line of a range file created now, so a range typed
        // before the file existed is kept.
        checkSettingsFiles({KurulumKlasoru, m_dialogs, installation(), machineProtection(),
                            ExistingScratchFile::Fail},
                           m_settings, TxtIParaligi->text());
    } catch (const Failure& failure) {
        // 70 is the scratch file this check still holds; the next check deletes it.
        if (failure.number() != Failure::PermissionDenied)
            m_dialogs.messageBox(failure.text(), MB_ICONINFORMATION, ProgramBasligi);
    }
}

void FrmAnaMenu::KabukNesnesiOlustur() {
    // The shell is built and given its directory before it replaces KabukNesnesi, so if either
    // step throws the old shell stays.
    std::unique_ptr<ShellObject> shell = m_newShell();
    shell->setCurrentDirectory(KurulumKlasoru);
    KabukNesnesi = std::move(shell);
}

bool FrmAnaMenu::TerminalIpBul() {
    // Declared outside the try, so the catch can still show what was found.
    ListingFindings found;
    // The boxes and the log show what was found so far before any box and on return.
    auto show = [&] {
        TxtPCISIM->setText(found.name);
        TxtPCIP->setText(found.address);
        // Only the log's part past the box's current length is appended, so each call adds just
        // the new lines.
        MyRichTextBox->appendText(found.log.mid(MyRichTextBox->text().size()));
    };
    try {
        // Cleared first, so a failure leaves no value from an earlier run in view.
        Label3->clear();
        TxtPCIP->clear();
        TxtPCISIM->clear();
        MyRichTextBox->setText(QString());

        if (!KabukNesnesi)
            throw Failure(ObjectNotSet, QStringLiteral("Nesne değişkeni ayarlanmamış"));
        // The listing goes into a file of the terminal's own and is read back through the
        // same open file, never by its name, so nothing planted under the name is
        // written, read or waited on. The file takes the name only once the program runs,
        // so a listing that cannot start leaves an earlier one as it was; one that fails
        // leaves its own in place to be looked at.
        ScratchFile scratch = FileSystem::createScratchFile(
            installFilePath(KabukNesnesi->currentDirectory(), GeciciDosyaAdi));
        failUnlessSucceeded(KabukNesnesi->run(m_listingProgram, scratch.descriptor(),
                                              [&scratch] { scratch.takeName(); }),
                            m_listingProgram);
        // The header enters the log only after a successful run, so a failed run shows an empty
        // log.
        found.log = ListingLogHeader;
        const QByteArray content = scratch.readAll();

        // Read once, so the whole listing is matched against the same range.
        const QString range = TxtIParaligi->text();
        for (const QString& line : splitListingLines(content)) {
            if (readListingLine(line, range, found) == ListingStep::SeveralAddresses) {
                show();
                m_dialogs.messageBox(SeveralAddressesMessage, MB_OK, ProgramBasligi);
                // The first address stays in the log but not in its box, and removeName is not
                // reached, so the scratch file keeps its name.
                TxtPCIP->clear();
                return false;
            }
        }
        // Only a listing read to its end drops the scratch file's name.
        scratch.removeName();
        show();
        // Without a name or an in-range address the result is false, with no message, and Islemler
        // stops.
        return !found.name.isEmpty() && !found.address.isEmpty();
    } catch (const Failure& failure) {
        // Shows what was cut before the failure, such as the name when the address line's value
        // was empty.
        show();
        m_dialogs.messageBox(failure.text(), MB_OK, QStringLiteral("TerminalIpBul"));
        return false;
    }
}

void FrmAnaMenu::BaglantiZamaniBilgileriniAl() {
    // A file without a line leaves the box's text as it was.
    if (const std::optional<QString> interval =
            readLastLine(installFilePath(KurulumKlasoru, IntervalFileName)))
        TxtTime->setText(*interval);
    if (const std::optional<QString> range =
            readLastLine(installFilePath(KurulumKlasoru, RangeFileName)))
        TxtIParaligi->setText(*range);
}

void FrmAnaMenu::SunucuVeriTabaniBilgileriniAl() {
    const PasswordLine password =
        readSettingsFile(settingsFilePath(KurulumKlasoru), m_settings, machineProtection());
    TxtSUNUCUIP->setText(m_settings.BaglantiServer);
    TxtSUNUCUDB->setText(m_settings.BaglantiVeritabani);
    TxtSUNUCUKULLANICIKODU->setText(m_settings.BaglantiKullanicikodu);
    TxtSUNUCUSIFRE->setText(m_settings.BaglantiSifre);
    // The editor lets the user type the password again and save it.
    if (password == PasswordLine::Unreadable)
        m_dialogs.messageBox(UnreadablePasswordMessage, MB_ICONWARNING, ProgramBasligi);
}

const InstallSettings& FrmAnaMenu::installation() {
    // Read on the first call only; later calls return the kept object for the window's life.
    if (!m_installation)
        m_installation = InstallSettings::read(m_installSettingsFile);
    return *m_installation;
}

DataEnvironment1& FrmAnaMenu::dataEnvironment() {
    // Built on first use from the install settings and folder; every registration then reuses it
    // and its Cnn1.
    if (!m_dataEnvironment)
        m_dataEnvironment = std::make_unique<DataEnvironment1>(installation(), KurulumKlasoru);
    return *m_dataEnvironment;
}

const MachineProtection& FrmAnaMenu::machineProtection() {
    // Made for this machine on first use and kept for later reads and writes of the settings file.
    if (!m_protection)
        m_protection.emplace(MachineProtection::forThisMachine());
    return *m_protection;
}
