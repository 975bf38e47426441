#include "platform/widgets/guarded_application.h"
#include "platform/dialogs.h"
#include "platform/failure.h"

void showUnhandledFailure(Dialogs& dialogs, const QString& title, const Failure& failure) {
    dialogs.messageBox(QStringLiteral("%1 - %2").arg(failure.number()).arg(failure.description()), MB_ICONERROR, title);
}
bool runGuarded(Dialogs& dialogs, const QString& title, const std::function<void()>& work) {
    try { work(); return true; } catch (const Failure& f) { showUnhandledFailure(dialogs, title, f); return false; }
}
GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
void GuardedApplication::setFailureBox(Dialogs* dialogs, const QString& title) { m_dialogs = dialogs; m_title = title; }
bool GuardedApplication::notify(QObject* r, QEvent* e) { return QApplication::notify(r, e); }
bool installTurkishTranslations(QCoreApplication&) { return false; }
