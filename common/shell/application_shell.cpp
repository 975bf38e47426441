#include "common/shell/application_shell.h"
#include "contact_values.h"
#include "platform/dialogs.h"
#include "platform/widgets/metrics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("       "); // seven blanks
const QString Dashes = QString(37, u'-') + u' ';
const QString HazirliklarTitle = QStringLiteral("Program Öncesi Hazırlıklar");

} // namespace

ShellValues consoleShellValues(const QString& installFolder) {
    return {ConsoleProgramBasligi,
            8850,
            9800,
            {installFolder, installFolder + QStringLiteral("/data")},
            {QStringLiteral("SunucuVeriTabaniBilgileri.txt"),
             QStringLiteral("data/LumivarDB_Data.MDF"), QStringLiteral("data/LumivarDB_Data.LDF")}};
}

ShellValues terminalShellValues(const QString& installFolder) {
    return {TerminalProgramBasligi,
            7500,
            8500,
            {installFolder},
            {QStringLiteral("SunucuVeriTabaniBilgileri.txt"), QStringLiteral("IPAraligi.txt"),
             QStringLiteral("BaglantiZamani.txt")}};
}

QString hakkindaText() {
    return QStringList{
        contact::FirmaAdi, contact::FirmaAdresi,
        QStringLiteral("Tel: ") + contact::Telefon + QStringLiteral(" (pbx) Fax: ") + contact::Faks,
        QStringLiteral("Web Adresi: ") + contact::Web,
        QStringLiteral("Yetkili e-mail adresi: ") + contact::Eposta1 + u' ' + contact::Eposta2}
        .join(CrLf);
}

QString uyarlamaText(const ShellValues& values) {
    return values.ProgramBasligi + CrLf + QStringLiteral("       Uyarlama : 1.0.0");
}

QString hazirliklarText(const ShellValues& values) {
    QStringList lines{QStringLiteral("Program Kurulması Gereken Adres : "), Dashes};
    for (const QString& folder : values.folderLines)
        lines << Indent + folder;
    lines << Indent << QStringLiteral("Programda Kullanılan Dosyalar  : ") << Dashes;
    for (const QString& file : values.fileLines)
        lines << Indent + file;
    return lines.join(CrLf);
}

ApplicationShell::ApplicationShell(QMainWindow& window, ShellValues values, Dialogs& dialogs)
    : QObject(&window), m_window(window), m_values(std::move(values)), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("ApplicationShell"));
    m_window.setWindowTitle(m_values.ProgramBasligi);
    // Without CustomizeWindowHint the X11 window-manager hints offer every button.
    m_window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint);
    buildMenus();
    // Application-wide, since a line edit takes Ctrl+U, Ctrl+K and Ctrl+H as editing keys
    // before any menu sees them; the window's own events come through here as well.
    qApp->installEventFilter(this);
    keepFixedSize();
}

void ApplicationShell::buildMenus() {
    QMenuBar* bar = m_window.menuBar();
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, Qt::Key key,
                          void (ApplicationShell::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        m_window.addAction(action);
        connect(action, &QAction::triggered, this, handler);
        m_items << action;
    };
    QMenu* dosya = bar->addMenu(QStringLiteral("Dosya"));
    dosya->setObjectName(QStringLiteral("MenuDosya"));
    addItem(dosya, "MenuProgramOncesiHazirliklar", HazirliklarTitle, Qt::Key_P,
            &ApplicationShell::MenuProgramOncesiHazirliklar_Click);
    addItem(dosya, "MenuKapat", QStringLiteral("Kapat"), Qt::Key_K,
            &ApplicationShell::CmdKapat_Click);
    QMenu* bilgi = bar->addMenu(QStringLiteral("Bilgi"));
    bilgi->setObjectName(QStringLiteral("MenuBilgi"));
    addItem(bilgi, "MenuHakkinda", QStringLiteral("Hakkında"), Qt::Key_H,
            &ApplicationShell::MenuHakkinda_Click);
    addItem(bilgi, "MenuUyarlama", QStringLiteral("Uyarlama"), Qt::Key_U,
            &ApplicationShell::MenuUyarlama_Click);
}

void ApplicationShell::attachKapat(QAbstractButton* CmdKapat) {
    connect(CmdKapat, &QAbstractButton::clicked, this, &ApplicationShell::CmdKapat_Click);
}

void ApplicationShell::CmdKapat_Click() {
    // Straight out of the event loop: no pending event, timer or close handler runs.
    m_window.hide();
    QCoreApplication::exit(0);
}

void ApplicationShell::MenuProgramOncesiHazirliklar_Click() {
    m_dialogs.messageBox(hazirliklarText(m_values), MB_ICONINFORMATION, HazirliklarTitle);
}

void ApplicationShell::MenuHakkinda_Click() {
    m_dialogs.messageBox(hakkindaText(), MB_ICONINFORMATION, m_values.ProgramBasligi);
}

void ApplicationShell::MenuUyarlama_Click() {
    m_dialogs.messageBox(uyarlamaText(m_values), MB_ICONINFORMATION, m_values.ProgramBasligi);
}

void ApplicationShell::keepFixedSize() {
    if ((m_window.windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The outer size counts the frame the window manager gave (none before it is shown).
    const QSize frame = m_window.frameGeometry().size() - m_window.geometry().size();
    const QSize client = twipsSize(m_values.widthTwips, m_values.heightTwips) - frame;
    if (m_window.size() == client && m_window.minimumSize() == client &&
        m_window.maximumSize() == client)
        return;
    // Equal least and greatest sizes tell the window manager that the border does not
    // resize; some (openbox) offer a maximise button on every other window.
    m_window.setFixedSize(client);
    m_window.resize(client); // setFixedSize resizes only when the limits change
}

bool ApplicationShell::isMenuShortcut(const QEvent* event) const {
    const QKeySequence typed(static_cast<const QKeyEvent*>(event)->keyCombination());
    for (const QAction* item : m_items)
        if (item->shortcut() == typed)
            return true;
    return false;
}

bool ApplicationShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move: // the window manager's frame arrives with the first placing
        case QEvent::Show:
        case QEvent::WindowStateChange:
            // Once the event is through: a size set while the window system's own resize
            // is being delivered is dropped.
            QMetaObject::invokeMethod(this, &ApplicationShell::keepFixedSize, Qt::QueuedConnection);
            break;
        case QEvent::Close:
            event->accept();
            CmdKapat_Click();
            return true;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->window() == &m_window && isMenuShortcut(event)) {
            // Not taken by the widget: the shortcut goes to the menu.
            event->ignore();
            return true;
        }
    }
    return false;
}
