/*
 * Answers instance requests from its own thread, on UDP at loopback port 1434. Each datagram that
 * starts with the instance request byte has its name recorded under the mutex. It then gets one
 * response naming that instance and the TCP port given at construction. The constructor binds
 * before starting the thread, the destructor stops it through the atomic flag, and instancesAsked
 * gives the test's thread a copy of the names.
 */
#include "tests/support/fake_sql_browser.h"

#include <QByteArray>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The browser's message types: a client's request for one instance, the server's answer.
constexpr char InstanceRequest = 0x04;
constexpr char Response = 0x05;

} // namespace

FakeSqlBrowser::FakeSqlBrowser(quint16 instancePort) : m_instancePort(instancePort) {
    m_socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(Port);
    // On failure the socket, if one was made, is closed before throwing, since no destructor runs
    // for a constructor that throws.
    if (m_socket < 0 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (m_socket >= 0)
            ::close(m_socket);
        throw std::runtime_error("cannot listen on UDP 127.0.0.1:1434");
    }
    m_thread = std::thread([this] { serve(); });
}

FakeSqlBrowser::~FakeSqlBrowser() {
    m_stopping = true;
    // serve sees the flag within one 100 ms poll timeout, and the socket is closed only after the
    // join, so the thread never uses a closed descriptor.
    m_thread.join();
    ::close(m_socket);
}

std::vector<QString> FakeSqlBrowser::instancesAsked() const {
    std::lock_guard lock(m_mutex);
    return m_asked;
}

void FakeSqlBrowser::serve() {
    // Polled, so that the destructor never waits on a datagram that does not come.
    pollfd ready{m_socket, POLLIN, 0};
    while (!m_stopping) {
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char request[1024];
        sockaddr_in client{};
        socklen_t clientSize = sizeof client;
        const ssize_t size = recvfrom(m_socket, request, sizeof request, 0,
                                      reinterpret_cast<sockaddr*>(&client), &clientSize);
        // Datagrams over 1024 bytes are cut short. A 4-byte datagram 04 'A' 'B' 00 yields the name
        // AB, since qstrnlen is bounded by the 3 bytes after the type.
        if (size < 1 || request[0] != InstanceRequest)
            continue;
        // The name ends at a NUL or at the end of the datagram.
        const QByteArray name(request + 1, qsizetype(qstrnlen(request + 1, size_t(size) - 1)));
        {
            std::lock_guard lock(m_mutex);
            m_asked.push_back(QString::fromLatin1(name));
        }
        const QByteArray data = "ServerName;LUMIVARTEST;InstanceName;" + name +
                                ";IsClustered;No;Version;16.0.1000.6;tcp;" +
                                QByteArray::number(m_instancePort) + ";;";
        QByteArray answer(3, '\0');
        answer[0] = Response;
        qToLittleEndian<quint16>(quint16(data.size()), answer.data() + 1);
        answer += data;
        sendto(m_socket, answer.constData(), size_t(answer.size()), 0,
               reinterpret_cast<sockaddr*>(&client), clientSize);
    }
}
