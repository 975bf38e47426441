/*
 * Checks whether a text is a dotted-decimal IPv4 address, and turns an address into a web address.
 */
#include "console/pc_adresi.h"

#include <QStringList>

bool isDottedDecimalIpv4(const QString& text) {
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        // Three digits at most keep toInt in range; "256" passes the digit checks but fails here,
        // while "007" is accepted.
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

QString webAddress(const QString& address) {
    return QStringLiteral("http://") + address;
}
