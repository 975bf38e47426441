#pragma once

#include "common/shell/application_shell.h"
#include "common/sunucu_veritabani_bilgileri.h"
#include "platform/install_settings.h"
#include "platform/machine_protection.h"
#include "terminal/core/minute_step.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class DataEnvironment1;
class Dialogs;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class RichTextBox;
class ShellObject;

// The terminal's one window. The constructor builds every control and wires its events;
// IslemlerIlk runs the start-up before the window is shown.
class FrmAnaMenu : public QMainWindow {
    Q_OBJECT
  public:
    static inline const QString ProgramBasligi = TerminalProgramBasligi;

    // Makes the shell object that runs the listing (a new one at every use).
    using ShellFactory = std::function<std::unique_ptr<ShellObject>()>;

    // kurulumKlasoru is the install folder, installSettingsFile the installation's
    // kurulum.conf, listingProgram the program that prints the network listing; dialogs
    // shows every box and must outlive the form.
    FrmAnaMenu(QString kurulumKlasoru, QString installSettingsFile, QString listingProgram,
               Dialogs& dialogs, ShellFactory newShell, QWidget* parent = nullptr);
    ~FrmAnaMenu() override;

    // The start-up: file check, shell object, discovery, readers; writes nothing to the
    // database. Takes no failure of its own: those of the shell object and the readers
    // reach the caller, which ends the program.
    void IslemlerIlk();
    // One registration: file check, a new shell object, discovery (false ends it here),
    // readers, the database step, then the time of day in Label3. The database step's
    // failure is shown in a box; those of the shell object and the readers reach the
    // caller.
    void Islemler();

    // Makes sure the three settings files exist. Takes every failure: 70 silently, any
    // other in a box; always returns.
    void dosyakontrol();
    // A new shell object in KabukNesnesi, its current directory the install folder.
    // Fails with 76 when the folder is missing.
    void KabukNesnesiOlustur();
    // Runs the listing and fills the name, address and log. Takes every failure in a
    // box and returns false, a listing program that exits with another code than 0 or is
    // ended by a signal too; true only when both name and address were found.
    bool TerminalIpBul();
    // Loads the interval and range files into their boxes. A file that cannot be read
    // reaches the caller.
    void BaglantiZamaniBilgileriniAl();
    // Loads the settings file into the record and the four server boxes. A file that
    // cannot be read reaches the caller.
    void SunucuVeriTabaniBilgileriniAl();

    const SunucuVeriTabaniBilgileri& settings() const { return m_settings; }
    const QString& kurulumKlasoru() const { return KurulumKlasoru; }

  private:
    // The database step: registers TxtPCIP and TxtPCISIM from the settings record and
    // shows its failure in a box; the connection is closed on every return.
    void SunucuVeriTabaniBaglan();
    // One minute of automatic mode: the interval from TxtTime, then the counter. A minute
    // that comes while the registration of an earlier one still runs (its box open) is
    // dropped.
    void minuteStep();

    void CmdManuel_Click();
    void CmdOtomatikBaslat_Click();
    void CmdOtomatikDurdur_Click();
    // A file that cannot be written reaches the event loop's guard, which ends the
    // program; each file is replaced whole or not at all.
    void CmdKaydet_Click();

    void buildControls();
    void connectEvents();
    void setTabOrderChain();
    const InstallSettings& installation();
    const MachineProtection& machineProtection();
    DataEnvironment1& dataEnvironment();

    QString KurulumKlasoru;
    QString GeciciDosyaAdi;
    QString m_installSettingsFile;
    QString m_listingProgram;
    Dialogs& m_dialogs;
    ShellFactory m_newShell;
    std::unique_ptr<ShellObject> KabukNesnesi;
    std::optional<InstallSettings> m_installation;
    std::optional<MachineProtection> m_protection;
    SunucuVeriTabaniBilgileri m_settings;
    std::unique_ptr<DataEnvironment1> m_dataEnvironment;
    MinuteCounter DakikaSayaci;
    double BaglantiZamaniDakika = 0;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QToolButton* CmdKapat = nullptr;
    QTimer* Timer1 = nullptr;

    QLineEdit* TxtPCIP = nullptr;
    QLineEdit* TxtPCISIM = nullptr;
    QLineEdit* TxtIParaligi = nullptr;
    RichTextBox* MyRichTextBox = nullptr;

    QLineEdit* TxtSUNUCUIP = nullptr;
    QLineEdit* TxtSUNUCUDB = nullptr;
    QLineEdit* TxtSUNUCUKULLANICIKODU = nullptr;
    QLineEdit* TxtSUNUCUSIFRE = nullptr;
    QLineEdit* TxtTime = nullptr;
    QToolButton* CmdKaydet = nullptr;

    QToolButton* CmdOtomatikBaslat = nullptr;
    QToolButton* CmdOtomatikDurdur = nullptr;
    QToolButton* CmdManuel = nullptr;
    QLabel* Label3 = nullptr;
};
