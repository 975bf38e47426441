#pragma once

#include <QString>

#include <functional>

// How a program ended: with an exit code, or by a signal.
struct ProgramEnd {
    int exitCode = 0;
    int signal = 0; // the signal that ended it; 0 when it exited
    bool succeeded() const { return signal == 0 && exitCode == 0; }
};

// Throws the failure of a program that did not succeed, named by program: numbered with
// its exit code, or 128 plus the signal's number, and saying in Turkish how it ended.
// Does nothing for a program that succeeded.
void failUnlessSucceeded(const ProgramEnd& end, const QString& program);

// Stands in for the scripting host's shell object: a current directory of its own and
// the running of a program in it.
class ShellObject {
  public:
    virtual ~ShellObject() = default;

    // Fails with 76 when the folder is missing (the current directory then stays).
    void setCurrentDirectory(const QString& folder);
    const QString& currentDirectory() const { return m_currentDirectory; }

    // Runs the program hidden (no window, no input, its errors discarded, no descriptor but
    // 0 to 2), in the current directory, with its standard output going into output, an
    // open file that stays the caller's (any descriptor, 0 to 2 too), calls started (when
    // set) once the program runs, and waits for its end without a time limit. A path with
    // a slash is taken from the current directory, a bare name from the search path. Fails
    // with 76 when the current directory is gone, 53 "Program bulunamadı" when there is no
    // such program, 70 "Programı çalıştırma izni yok" when it may not be run; a failure of
    // started reaches the caller once the program has ended.
    virtual ProgramEnd run(const QString& program, int output,
                           const std::function<void()>& started) = 0;

  private:
    QString m_currentDirectory;
};

// The real one: the program itself, started with no shell in between.
class SystemShell : public ShellObject {
  public:
    ProgramEnd run(const QString& program, int output,
                   const std::function<void()>& started) override;
};
