#pragma once

#include <QString>

// Hands a web address to the desktop's program that opens it.
class WebOpener {
  public:
    virtual ~WebOpener() = default;
    // Starts the opener with the address as its one argument and returns at once.
    // Fails with 53 when the opener cannot be started.
    virtual void open(const QString& address) = 0;
};

// The real opener: a program started detached in a process of its own, never waited for.
class ProgramWebOpener : public WebOpener {
  public:
    explicit ProgramWebOpener(QString program) : m_program(std::move(program)) {}
    void open(const QString& address) override;

  private:
    QString m_program;
};
