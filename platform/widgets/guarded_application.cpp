/*
 * Turns exceptions into the error box and keeps them out of Qt's event loop. currentFailure maps
 * the exception in flight to a Failure. runGuarded and GuardedApplication::notify catch everything
 * and pass that Failure to showUnhandledFailure, which alone calls Dialogs::messageBox. notify's
 * m_failed is set at the first unhandled failure and cleared only by setFailureBox, so later
 * failures show nothing.
 */
#include "platform/widgets/guarded_application.h"

#include "platform/dialogs.h"
#include "platform/failure.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>

#include <exception>
#include <new>

namespace {

constexpr int OutOfMemory = 7;

// The exception being handled, as a Failure; call only inside a catch block.
Failure currentFailure() {
    try {
        // A bare throw rethrows the exception being handled; with none in flight it calls
        // std::terminate.
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is a std::exception, so its handler must come before the next one, or
        // running out of memory would be reported as InvalidArgument.
        return Failure(OutOfMemory, QStringLiteral("Yetersiz bellek"));
    } catch (const std::exception& e) {
        return Failure(Failure::InvalidArgument, QStringLiteral("Beklenmeyen bir hata oluştu (%1)")
                                                     .arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return Failure(Failure::InvalidArgument, QStringLiteral("Beklenmeyen bir hata oluştu"));
    }
}

} // namespace

void showUnhandledFailure(Dialogs& dialogs, const QString& title, const Failure& failure) {
    dialogs.messageBox(failure.text(), MB_ICONERROR, title);
}

bool runGuarded(Dialogs& dialogs, const QString& title, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        showUnhandledFailure(dialogs, title, currentFailure());
        return false;
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setFailureBox(Dialogs* dialogs, const QString& title) {
    m_dialogs = dialogs;
    m_title = title;
    m_failed = false;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const Failure failure = currentFailure();
        // Returning false reports the event as not handled; no second box opens.
        if (m_failed)
            return false;
        // Set before the box opens: the box runs its own event loop, whose events come back
        // through notify, and a failure there would otherwise open another box.
        m_failed = true;
        if (m_dialogs) {
            try {
                showUnhandledFailure(*m_dialogs, m_title, failure);
            } catch (...) {
                // The box itself failed; quitting is all that is left.
            }
        }
        quitAfterFailure();
        return false;
    }
}

void GuardedApplication::quitAfterFailure() {
    // Outside a running loop exit() does nothing; the exit then waits for exec().
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
    else
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

bool installTurkishTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}
