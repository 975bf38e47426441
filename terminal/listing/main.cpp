// Prints this machine's host name and the IPv4 addresses of its interfaces that are up
// (loopback left out), one labelled line each, every line ended by CR LF. A labelled
// line is three blanks, the label padded with leaders to 35 characters, a blank and the
// value, so that the value starts after the 36th character of the trimmed line.

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkInterface>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int LabelPartLength = 35;

QByteArray labelledLine(const QByteArray& label, const QByteArray& value) {
    QByteArray part = label;
    const int leaders = LabelPartLength - 2 - int(part.size());
    if (leaders % 2 != 0)
        part += '.';
    while (part.size() < LabelPartLength - 2)
        part += " .";
    part += " :";
    return "   " + part + ' ' + value + "\r\n";
}

QByteArray hostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name);
}

} // namespace

int main() {
    QByteArray listing = labelledLine("Host Name", hostName());
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const QNetworkInterface::InterfaceFlags flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        QByteArray addresses;
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses += labelledLine("IP Address", entry.ip().toString().toUtf8());
        if (!addresses.isEmpty())
            listing += "\r\nInterface " + interface.name().toUtf8() + ":\r\n\r\n" + addresses;
    }
    std::fwrite(listing.constData(), 1, listing.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
