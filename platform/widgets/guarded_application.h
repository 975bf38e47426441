#pragma once

#include <QApplication>

#include <functional>

class Dialogs;
class Failure;

// The one place where a failure that no handler took becomes the error box.
// The box shows the number and the description, joined by " - ".
void showUnhandledFailure(Dialogs& dialogs, const QString& title, const Failure& failure);

// Runs work; a failure (or any other exception) escaping it is shown through
// showUnhandledFailure and false is returned.
bool runGuarded(Dialogs& dialogs, const QString& title, const std::function<void()>& work);

// Delivers every event guarded, so no exception crosses Qt's event loop: after an
// unhandled failure the box is shown and the application quits with status 1.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setFailureBox(Dialogs* dialogs, const QString& title);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs* m_dialogs = nullptr;
    QString m_title;
};

// Loads Qt's Turkish texts for the standard buttons ("Tamam", "İptal", "Evet",
// "Hayır"), whatever the machine's locale. Returns false when they are not installed.
bool installTurkishTranslations(QCoreApplication& app);
