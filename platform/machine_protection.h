#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Protects short secrets in machine scope: any account of this machine can read them
// back, another machine cannot (the key is derived from the machine's identity).
class MachineProtection {
  public:
    // The identity is the machine's id as read from its machine-id file; injectable so
    // that tests can play another machine.
    explicit MachineProtection(const QByteArray& machineIdentity);

    // The first of the files that holds an identity (/etc/machine-id, else
    // /var/lib/dbus/machine-id) is read at the first protect or unprotect, so that a
    // program that never needs the key never needs the identity. Does not fail.
    static MachineProtection forThisMachine(const QStringList& identityFiles = {
                                                QStringLiteral("/etc/machine-id"),
                                                QStringLiteral("/var/lib/dbus/machine-id")});

    // Protected text form: a fixed versioned prefix, then base64 (ASCII, no CR or LF).
    // Both calls below fail with 53 when no identity file holds an identity.
    QString protectText(const QString& plain) const;

    // True when the text has the protected form's prefix (it may still be unreadable).
    static bool isProtectedText(const QString& text);

    // The plain text back, or nothing when the text was protected on another machine
    // or is damaged. Never returns garbage.
    std::optional<QString> unprotectText(const QString& text) const;

  private:
    MachineProtection() = default;
    const QByteArray& key() const;

    QStringList m_identityFiles;
    mutable QByteArray m_key; // empty until derived
};
