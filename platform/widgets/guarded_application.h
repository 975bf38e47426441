#pragma once

#include <QApplication>

#include <functional>

class Dialogs;
class Failure;

// The one place where a failure that no handler took becomes the error box.
// The box shows the number and the description, joined by " - ", with MB_ICONERROR.
void showUnhandledFailure(Dialogs& dialogs, const QString& title, const Failure& failure);

// Runs work; a failure (or any other exception, shown as number 5, or 7 when memory ran
// out) escaping it is shown through showUnhandledFailure and false is returned.
bool runGuarded(Dialogs& dialogs, const QString& title, const std::function<void()>& work);

// Delivers every event guarded, so no exception crosses Qt's event loop: after an
// unhandled failure the box is shown once and the application quits with status 1.
// Failures that come while that box is open, or after it, show nothing more.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);
    // The box for the next unhandled failure (dialogs not owned; null shows no box).
    void setFailureBox(Dialogs* dialogs, const QString& title);
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    void quitAfterFailure();

    Dialogs* m_dialogs = nullptr;
    QString m_title;
    bool m_failed = false;
};

// Loads Qt's Turkish texts for the standard buttons ("Tamam", "İptal", "Evet",
// "Hayır"), whatever the machine's locale. Returns false when they are not installed.
bool installTurkishTranslations(QCoreApplication& app);
