#pragma once

#include <QString>

// Stands in for the scripting host's shell object: a current directory of its own and
// the running of a command line through /bin/sh in it.
class ShellObject {
  public:
    virtual ~ShellObject() = default;

    // Fails with 76 when the folder is missing (the current directory then stays).
    void setCurrentDirectory(const QString& folder);
    const QString& currentDirectory() const { return m_currentDirectory; }

    // Runs the command line hidden (no window, no input, its own output discarded unless
    // it redirects it), in the current directory, and waits for its end without a time
    // limit. A redirection refuses a name that already holds a file or a link to one,
    // dangling or not: the command then does not run. Returns its exit
    // code. Fails with 76 when the current directory is gone and with 53 when the shell
    // cannot be started.
    virtual int run(const QString& commandLine) = 0;

    // Fails as the start of program would: 53 "Program bulunamadı" when there is none,
    // 70 "Programı çalıştırma izni yok" when it may not be run. A path with a slash is
    // taken from the current directory, a bare name from the search path.
    virtual void requireRunnable(const QString& program) const = 0;

  private:
    QString m_currentDirectory;
};

// The real one: "/bin/sh -c" with the command line.
class SystemShell : public ShellObject {
  public:
    int run(const QString& commandLine) override;
    void requireRunnable(const QString& program) const override;
};
