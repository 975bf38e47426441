#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Protects short secrets in machine scope: any account of this machine can read them
// back, another machine cannot (the key is derived from the machine's identity).
class MachineProtection {
  public:
    // The identity is the machine's id as read from its machine-id file; injectable so
    // that tests can play another machine.
    explicit MachineProtection(const QByteArray& machineIdentity);

    // Uses /etc/machine-id, else /var/lib/dbus/machine-id. Fails with 53 when neither
    // holds an identity.
    static MachineProtection forThisMachine();

    // Protected text form: a fixed versioned prefix, then base64 (ASCII, no CR or LF).
    QString protectText(const QString& plain) const;

    // True when the text has the protected form's prefix (it may still be unreadable).
    static bool isProtectedText(const QString& text);

    // The plain text back, or nothing when the text was protected on another machine
    // or is damaged. Never returns garbage.
    std::optional<QString> unprotectText(const QString& text) const;

  private:
    QByteArray m_key;
};
