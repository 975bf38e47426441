/*
 * Plays a SQL Server to a TDS client on a loopback TCP socket, from a background thread, one
 * connection at a time. serve accepts each connection and passes it to converse, which drains it
 * in Silent mode and otherwise runs conversation. There, handshake answers the pre-login and
 * records the LOGIN7 fields, and each later message is either a cancel, acknowledged at once, or a
 * request that answer records and replies to by mode and markers. The login, the requests and the
 * client descriptors are shared with the test's thread under m_mutex.
 */
#include "tests/support/fake_tds_server.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr char PreLogin = 0x12;
constexpr char Login7 = 0x10;
constexpr char Attention = 0x06;
constexpr char Reply = 0x04;
constexpr char TransactionManager = 0x0e;
constexpr char RemoteCall = 0x03;

// DONE tokens: of a batch, of a call.
constexpr char Done = char(0xfd);
constexpr char DoneCall = char(0xfe);
constexpr quint16 DoneError = 0x0002;
constexpr quint16 DoneAttention = 0x0020;

bool readExactly(int socket, char* buffer, size_t size) {
    // recv may return fewer bytes than asked, so this loops. A closed peer (0) or an error gives
    // false, and so does the receive timeout set in converse.
    while (size > 0) {
        const ssize_t n = recv(socket, buffer, size, 0);
        if (n <= 0)
            return false;
        buffer += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// One message, which may span several packets; false when the peer is gone.
bool readMessage(int socket, char& type, QByteArray& payload) {
    payload.clear();
    for (;;) {
        char header[8];
        if (!readExactly(socket, header, sizeof header))
            return false;
        type = header[0];
        // Bytes 2 and 3 hold the packet's length, header included, big-endian: 00 10 is 16, which
        // leaves an 8-byte body. Packets are appended until one has bit 0x01 of its status byte
        // set, and the type kept is that of the last packet.
        const int length = (static_cast<uchar>(header[2]) << 8) | static_cast<uchar>(header[3]);
        QByteArray body(length - 8, Qt::Uninitialized);
        if (!readExactly(socket, body.data(), static_cast<size_t>(body.size())))
            return false;
        payload += body;
        if (header[1] & 0x01)
            return true;
    }
}

void sendMessage(int socket, char type, const QByteArray& payload) {
    // Always a single packet marked as the last of its message; the length is written in 16 bits,
    // so a payload must stay under 65528 bytes.
    const int length = payload.size() + 8;
    QByteArray packet;
    packet.append(type).append(char(0x01)).append(char(length >> 8)).append(char(length & 0xff));
    packet.append("\0\0\x01\0", 4);
    packet += payload;
    send(socket, packet.constData(), static_cast<size_t>(packet.size()), MSG_NOSIGNAL);
}

void appendLe(QByteArray& bytes, quint64 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

QByteArray done(quint16 status, char token = Done) {
    // Thirteen bytes: the token, the status, two zero bytes, then an eight-byte zero row count;
    // done(DoneError) starts FD 02 00.
    QByteArray bytes(1, token);
    appendLe(bytes, status, 2);
    appendLe(bytes, 0, 2);
    appendLe(bytes, 0, 8); // no rows
    return bytes;
}

QByteArray utf16Bytes(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

void appendUtf16(QByteArray& bytes, const QString& text) {
    bytes += utf16Bytes(text);
}

// An ERROR token, or an INFO token for a class up to 10, as SQL Server sends it.
QByteArray messageToken(int number, char errorClass, const QString& message) {
    const QString server = QStringLiteral("fake");
    QByteArray body;
    appendLe(body, static_cast<quint64>(number), 4);
    body.append(char(1)).append(errorClass); // state, class
    appendLe(body, static_cast<quint64>(message.size()), 2);
    appendUtf16(body, message);
    body.append(char(server.size()));
    appendUtf16(body, server);
    body.append(char(0)); // no procedure
    appendLe(body, 1, 4); // line
    QByteArray token(1, errorClass > 10 ? char(0xaa) : char(0xab));
    appendLe(token, static_cast<quint64>(body.size()), 2);
    return token + body;
}

QByteArray loginFailed(const QString& user) {
    return messageToken(18456, 14, QStringLiteral("Login failed for user '%1'.").arg(user));
}

// The request type of a transaction manager request, after its headers.
FakeTdsServer::Kind transactionRequest(const QByteArray& payload) {
    if (payload.size() >= 4) {
        // The first four bytes give the headers' length, little-endian, and the request type
        // follows them. With headers of 22, a byte 7 at offset 22 gives Commit. A payload too
        // short for either, or any other type, gives OtherTransaction.
        const auto headers = qFromLittleEndian<quint32>(payload.constData());
        if (payload.size() >= qsizetype(headers) + 2) {
            switch (static_cast<uchar>(payload[headers])) {
            case 5:
                return FakeTdsServer::Kind::Begin;
            case 7:
                return FakeTdsServer::Kind::Commit;
            case 8:
                return FakeTdsServer::Kind::Rollback;
            }
        }
    }
    return FakeTdsServer::Kind::OtherTransaction;
}

// A LOGIN7 field: offset and length in characters at `at` of the fixed part.
QString loginField(const QByteArray& login, int at, bool password = false) {
    if (login.size() < at + 4)
        return {};
    // Each field is described by two little-endian 16-bit words: an offset from the payload's
    // start, then a length in UTF-16 units, hence the doubling; mid clips a field that runs past
    // the payload.
    const auto u16 = [&](int i) {
        return static_cast<uchar>(login[i]) | (static_cast<uchar>(login[i + 1]) << 8);
    };
    QByteArray bytes = login.mid(u16(at), 2 * u16(at + 2));
    if (password) {
        for (char& c : bytes) {
            // XOR with 0xa5, then swap the nibbles: 0xb3 becomes 0x16 and then 0x61.
            const uchar x = static_cast<uchar>(c) ^ 0xa5;
            c = char(((x >> 4) | (x << 4)) & 0xff);
        }
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                              bytes.size() / 2);
}

} // namespace

bool FakeTdsServer::Request::holds(const QString& text) const {
    return payload.contains(utf16Bytes(text));
}

FakeTdsServer::FakeTdsServer(Mode mode, const Markers& markers, quint16 port)
    : m_mode(mode), m_silenceMarker(utf16Bytes(markers.silence)),
      m_refusalMarker(utf16Bytes(markers.refusal)),
      m_informationMarker(utf16Bytes(markers.information)) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port. getsockname then reads back the bound one into
    // m_port before the thread starts, so port() is ready when the constructor returns.
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    const int reuse = 1;
    // SO_REUSEADDR lets a fixed port be bound again while connections from an earlier listener on
    // it are still closing.
    if (m_listener >= 0)
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (m_listener >= 0)
            ::close(m_listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FakeTdsServer::~FakeTdsServer() {
    m_stopping = true;
    // Shutting the listener down makes a blocked accept fail, so serve returns. Shutting each
    // client down ends the recv that converse waits in. Only after both can the join finish.
    shutdown(m_listener, SHUT_RDWR);
    {
        std::lock_guard lock(m_mutex);
        for (int client : m_clients)
            shutdown(client, SHUT_RDWR);
    }
    m_thread.join();
    for (int client : m_clients)
        ::close(client);
    ::close(m_listener);
}

std::optional<FakeTdsServer::Login> FakeTdsServer::login() const {
    std::lock_guard lock(m_mutex);
    return m_login;
}

std::vector<FakeTdsServer::Request> FakeTdsServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeTdsServer::serve() {
    while (!m_stopping) {
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        {
            std::lock_guard lock(m_mutex);
            m_clients.push_back(client);
            // Checked under the same mutex as the destructor's sweep, so a client accepted during
            // shutdown is shut down either there or here.
            if (m_stopping)
                shutdown(client, SHUT_RDWR);
        }
        converse(client);
    }
}

void FakeTdsServer::converse(int socket) {
    // A driver that never gives up still gets its test back after two minutes.
    const timeval patience{120, 0};
    // With SO_RCVTIMEO, a recv that waits 120 seconds with nothing to read fails, and every read
    // loop below treats that as the peer being gone.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (m_mode != Mode::Silent) {
        conversation(socket);
    } else {
        char buffer[512];
        while (recv(socket, buffer, sizeof buffer, 0) > 0) {
        }
    }
    shutdown(socket, SHUT_RDWR);
}

bool FakeTdsServer::handshake(int socket) {
    char type = 0;
    QByteArray payload;
    if (!readMessage(socket, type, payload) || type != PreLogin)
        return false;
    // VERSION and ENCRYPTION (not supported), then the terminator.
    sendMessage(socket, Reply,
                QByteArray("\x00\x00\x0b\x00\x06\x01\x00\x11\x00\x01\xff"
                           "\x0f\x00\x07\xd0\x00\x00\x02",
                           18));
    if (!readMessage(socket, type, payload) || type != Login7)
        return false;
    {
        std::lock_guard lock(m_mutex);
        // Offsets 40, 44, 68 and 52 fill user, password, database and server. They are recorded
        // before the mode is looked at, so login() holds them in the refusing and silent-at-login
        // modes too.
        m_login = Login{loginField(payload, 40), loginField(payload, 44, true),
                        loginField(payload, 68), loginField(payload, 52)};
    }
    if (m_mode == Mode::SilentAtLogin) {
        while (readMessage(socket, type, payload)) {
        }
        return false;
    }
    if (m_mode == Mode::RefuseLogin) {
        // The error token and a DONE with the error bit go in one reply, and the connection ends.
        sendMessage(socket, Reply, loginFailed(m_login->user) + done(DoneError));
        return false;
    }
    const QString name = QStringLiteral("fake");
    QByteArray ack;
    ack.append(char(0x01)).append("\x73\x0b\x00\x03", 4).append(char(name.size()));
    ack.append(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    ack.append("\x10\x00\x00\x00", 4);
    QByteArray reply(1, char(0xad));
    appendLe(reply, static_cast<quint64>(ack.size()), 2);
    // The acknowledgement is one token with a two-byte length, followed by a DONE without error.
    sendMessage(socket, Reply, reply + ack + done(0));
    return true;
}

void FakeTdsServer::conversation(int socket) {
    if (!handshake(socket))
        return;
    char type = 0;
    QByteArray payload;
    while (readMessage(socket, type, payload)) {
        // A cancel is acknowledged in every mode that gets here, SilentAfterLogin included, and is
        // never recorded as a request.
        if (type == Attention) {
            m_cancelled = true;
            sendMessage(socket, Reply, done(DoneAttention));
            continue;
        }
        answer(socket, type, payload);
    }
}

void FakeTdsServer::answer(int socket, char type, const QByteArray& payload) {
    const auto holds = [&payload](const QByteArray& marker) {
        // An empty marker never matches, so markers left out of Markers have no effect.
        return !marker.isEmpty() && payload.contains(marker);
    };
    const bool refused = holds(m_refusalMarker);
    {
        std::lock_guard lock(m_mutex);
        // Every request is recorded before silence is decided, so requests() lists unanswered ones
        // too. A transaction manager request keeps its transaction kind even when it holds the
        // refusal marker, though it still gets the refusal reply.
        m_requests.push_back({type == TransactionManager ? transactionRequest(payload)
                              : refused                  ? Kind::RefusedStatement
                                                         : Kind::Statement,
                              payload});
    }
    if (m_mode == Mode::SilentAfterLogin || holds(m_silenceMarker))
        return;
    // Remote procedure calls end with the call's DONE token, batches with the batch's.
    const char end = type == RemoteCall ? DoneCall : Done;
    QByteArray reply;
    if (holds(m_informationMarker))
        reply += messageToken(0, 0, QStringLiteral("Kayıt yazıldı."));
    if (refused)
        reply +=
            messageToken(8152, 16, QStringLiteral("String or binary data would be truncated.")) +
            done(DoneError, end);
    else
        reply += done(0, end);
    sendMessage(socket, Reply, reply);
}

quint16 closedLocalPort() {
    // Binds port 0 so the system picks a port, reads it back and closes the socket, so nothing
    // listens there afterwards.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    close(s);
    return ntohs(address.sin_port);
}
