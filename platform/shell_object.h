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
    // limit. Returns its exit code. Fails with 76 when the current directory is gone and
    // with 53 when the shell cannot be started.
    virtual int run(const QString& commandLine) = 0;

  private:
    QString m_currentDirectory;
};

// The real one: "/bin/sh -c" with the command line.
class SystemShell : public ShellObject {
  public:
    int run(const QString& commandLine) override;
};
