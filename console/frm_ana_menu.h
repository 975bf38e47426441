#pragma once

#include "common/shell/application_shell.h"
#include "common/sunucu_veritabani_bilgileri.h"
#include "platform/install_settings.h"
#include "platform/machine_protection.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class DataEnvironment1;
class Dialogs;
class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class WebOpener;

// The server console's one window. The constructor builds every control; Load()
// runs the start-up before the window is shown.
class FrmAnaMenu : public QMainWindow {
    Q_OBJECT
  public:
    static inline const QString ProgramBasligi = ConsoleProgramBasligi;

    // kurulumKlasoru is the install folder and installSettingsFile the installation's
    // kurulum.conf; dialogs shows every box and webOpener opens "PC ye Bağlan"'s address;
    // both must outlive the form.
    FrmAnaMenu(QString kurulumKlasoru, QString installSettingsFile, Dialogs& dialogs,
               WebOpener& webOpener, QWidget* parent = nullptr);
    ~FrmAnaMenu() override;

    // The start-up: first-run setup, settings, connection, both fills. Takes no failure:
    // every failure reaches the caller, which ends the program.
    void Load();

    void IslemlerIlk();
    void SunucuVeriTabaniBilgileriniAl();
    // Fill fg1 from PC and fg2 from HAREKET; each sets LblCount to its row count. A
    // failing query reaches the caller and leaves the grid and LblCount as they were.
    void tablo_doldur();
    void tablo2_doldur();

    const SunucuVeriTabaniBilgileri& settings() const { return m_settings; }

    // The grid handlings, run by each grid's Click, GotFocus and SelChange: they empty the
    // seven boxes and show the PC (fg1) or the registered name (fg2) of the current cell.
    // A failing read reaches the caller.
    void fg1_Click();
    void fg2_Click();
    // "PC ye Bağlan": opens the shown address, then refills both grids.
    void CmdExcel_Click();
    // The registry: new, save (insert or change) and delete; each shows its own boxes.
    void CmdYeniKayit_Click();
    void CmdKaydet_Click();
    void CmdSil_Click();

  private:
    void buildControls();
    void connectHandlers();
    // Empties the seven boxes, in the order a grid handling empties them.
    void clearDetailBoxes();
    void showRegistration();
    void kaydetYeni();
    void kaydetDegistir();
    void setTabOrderChain();
    void fillGrid(FlexGrid* grid, const QString& query, std::initializer_list<int> widthsTwips);
    DataEnvironment1& dataEnvironment();
    const MachineProtection& machineProtection();

    QString m_kurulumKlasoru;
    QString m_installSettingsFile;
    Dialogs& m_dialogs;
    WebOpener& m_webOpener;
    InstallSettings m_installation;
    SunucuVeriTabaniBilgileri m_settings;
    std::optional<MachineProtection> m_protection;
    std::unique_ptr<DataEnvironment1> m_dataEnvironment;

    ApplicationShell* m_shell = nullptr;

    QGroupBox* Frame4 = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtPCISIM = nullptr;
    QLineEdit* txtPCIP = nullptr;
    QLineEdit* txtTARIHZAMAN = nullptr;
    QLineEdit* txtPCACIKLAMA1 = nullptr;
    QLineEdit* txtPCACIKLAMA2 = nullptr;
    QLineEdit* txtPCACIKLAMA3 = nullptr;
    QToolButton* CmdYeniKayit = nullptr;
    QToolButton* CmdKaydet = nullptr;
    QToolButton* CmdSil = nullptr;
    QToolButton* CmdExcel = nullptr;
    QToolButton* CmdKapat = nullptr;
    QLabel* LblCount = nullptr;
    FlexGrid* fg1 = nullptr;
    FlexGrid* fg2 = nullptr;
};
