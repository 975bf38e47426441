#pragma once

#include <QString>

#include <exception>
#include <string>

// The one way this system reports a failure: a number and a description, as the
// boxes show them. File-layer numbers are the platform's own (see the constants);
// database failures carry the driver's native error number.
class Failure : public std::exception {
  public:
    static constexpr int InvalidArgument = 5;
    static constexpr int FileNotFound = 53;
    static constexpr int FileAlreadyExists = 58;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathNotFound = 76;
    static constexpr int DeviceIoError = 57;
    static constexpr int DiskFull = 61;

    Failure(int number, QString description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    // The number and the description joined by " - ", as the boxes show a failure.
    QString text() const;
    const char* what() const noexcept override { return m_what.c_str(); }

  private:
    int m_number;
    QString m_description;
    std::string m_what;
};
