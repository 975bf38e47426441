// Prints this machine's host name and the IPv4 addresses of its interfaces that are up
// (loopback left out), one labelled line each, every line ended by CR LF. A labelled
// line is three blanks, the label padded with leaders to 35 characters, a blank and the
// value, so that the value starts after the 36th character of the trimmed line.
//
// Exits with 0 once the whole listing is written, also on a machine with no address but
// loopback; the terminal takes any other end for a failure. It fails, saying why on its
// error output, with 1 when the host name cannot be had, 2 when the interfaces cannot be
// listed, 3 when the listing cannot be written whole.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

constexpr std::size_t LabelPartLength = 35;

enum ExitCode { Listed = 0, NoHostName = 1, NoInterfaces = 2, NotWritten = 3 };

std::string labelledLine(const std::string& label, const std::string& value) {
    std::string part = label;
    if ((LabelPartLength - 2 - part.size()) % 2 != 0)
        part += '.';
    while (part.size() < LabelPartLength - 2)
        part += " .";
    part += " :";
    return "   " + part + ' ' + value + "\r\n";
}

int fail(ExitCode code, const char* what, int error) {
    std::fprintf(stderr, "TarveloLumivarAgListesi: %s: %s\n", what, std::strerror(error));
    return code;
}

// The IPv4 addresses of each interface that is up and not loopback, in the order the
// system lists its interfaces; an interface without one is left out.
std::vector<std::pair<std::string, std::string>> addressLines(const ifaddrs* list) {
    std::vector<std::pair<std::string, std::string>> interfaces; // name, its lines
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        std::size_t i = 0;
        while (i < interfaces.size() && interfaces[i].first != entry->ifa_name)
            ++i;
        if (i == interfaces.size())
            interfaces.emplace_back(entry->ifa_name, std::string());
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text))
            interfaces[i].second += labelledLine("IP Address", text);
    }
    return interfaces;
}

} // namespace

int main() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return fail(NoHostName, "host name", errno);
    if (name[0] == '\0')
        return fail(NoHostName, "host name", ENOENT);

    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return fail(NoInterfaces, "interfaces", errno);
    std::string listing = labelledLine("Host Name", name);
    for (const auto& [interface, lines] : addressLines(list))
        if (!lines.empty())
            listing += "\r\nInterface " + interface + ":\r\n\r\n" + lines;
    ::freeifaddrs(list);

    // A write that fails shows only at the flush or the close, as a full disk does.
    errno = 0;
    if (std::fwrite(listing.data(), 1, listing.size(), stdout) != listing.size() ||
        std::fflush(stdout) != 0 || std::fclose(stdout) != 0)
        return fail(NotWritten, "listing", errno != 0 ? errno : EIO);
    return Listed;
}
