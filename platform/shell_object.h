#pragma once

#include <QString>

// Stands in for the scripting host's shell object: a current directory of its own and
// the running of a program in it.
class ShellObject {
  public:
    virtual ~ShellObject() = default;

    // Fails with 76 when the folder is missing (the current directory then stays).
    void setCurrentDirectory(const QString& folder);
    const QString& currentDirectory() const { return m_currentDirectory; }

    // Runs the program hidden (no window, no input, its errors discarded), in the current
    // directory, with its standard output going into output, an open file that stays the
    // caller's, and waits for its end without a time limit. A path with a slash is taken
    // from the current directory, a bare name from the search path. Returns its exit code.
    // Fails with 76 when the current directory is gone, 53 "Program bulunamadı" when there
    // is no such program, 70 "Programı çalıştırma izni yok" when it may not be run.
    virtual int run(const QString& program, int output) = 0;

  private:
    QString m_currentDirectory;
};

// The real one: the program itself, started with no shell in between.
class SystemShell : public ShellObject {
  public:
    int run(const QString& program, int output) override;
};
