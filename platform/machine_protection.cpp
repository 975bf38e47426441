#include "platform/machine_protection.h"

MachineProtection::MachineProtection(const QByteArray& machineIdentity) : m_key(machineIdentity) {}
MachineProtection MachineProtection::forThisMachine() { return MachineProtection(QByteArray()); }
QString MachineProtection::protectText(const QString& plain) const { return plain; }
bool MachineProtection::isProtectedText(const QString&) { return false; }
std::optional<QString> MachineProtection::unprotectText(const QString& text) const { return text; }
