#include "platform/web_opener.h"
#include "platform/failure.h"

#include <QProcess>

void ProgramWebOpener::open(const QString& address) {
    // No shell in between: the address reaches the program as it stands.
    if (!QProcess::startDetached(m_program, {address}))
        throw Failure(
            Failure::FileNotFound,
            QStringLiteral("Web adresini açacak program başlatılamadı: %1").arg(m_program));
}
