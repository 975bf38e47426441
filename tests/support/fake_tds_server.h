#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A TCP listener on 127.0.0.1 that plays a SQL Server to the ODBC driver, on its own
// thread since the driver blocks the test's thread. One connection at a time.
//  - Silent: accepts and never answers.
//  - SilentAtLogin: answers the pre-login, then never answers the login.
//  - SilentAfterLogin: completes a login, then records the requests as Tds does and
//    answers nothing but a cancel.
// Each drops a connection that has been silent for two minutes.
//  - Tds: completes a login and records every request after it, with its text. It
//    acknowledges a cancel, and answers a request whose text holds
//     - the silence marker: never;
//     - the information marker: with an informational message first, as of a PRINT;
//     - the refusal marker: with SQL Server's error 8152, and the request ends there,
//       as a batch under NOCOUNT and XACT_ABORT whose statement is refused;
//     - otherwise: with an empty DONE.
//  - RefuseLogin: answers the login with SQL Server's error 18456, "Login failed".
// Listens on the port given, or on a free one that it picks. Fails by throwing
// std::runtime_error when it cannot listen.
class FakeTdsServer {
  public:
    enum class Mode { Silent, SilentAtLogin, SilentAfterLogin, Tds, RefuseLogin };
    struct Markers {
        QString silence{};
        QString refusal{};
        QString information{};
    };
    struct Login {
        QString user;
        QString password;
        QString database;
        QString server; // the server name as the client gives it
    };

    // The requests after the login: statements (SQL batches and calls) and transaction
    // manager requests.
    enum class Kind { Statement, RefusedStatement, Begin, Commit, Rollback, OtherTransaction };
    struct Request {
        Kind kind;
        QByteArray payload; // without the packet headers
        bool holds(const QString& text) const;
    };

    explicit FakeTdsServer(Mode mode) : FakeTdsServer(mode, Markers{}) {}
    FakeTdsServer(Mode mode, const Markers& markers, quint16 port = 0);
    ~FakeTdsServer();
    FakeTdsServer(const FakeTdsServer&) = delete;
    FakeTdsServer& operator=(const FakeTdsServer&) = delete;

    quint16 port() const { return m_port; }
    std::optional<Login> login() const;
    bool cancelled() const { return m_cancelled; }
    std::vector<Request> requests() const;

  private:
    void serve();
    void converse(int socket);
    bool handshake(int socket); // false when the conversation ends there
    void conversation(int socket);
    void answer(int socket, char type, const QByteArray& payload);

    Mode m_mode;
    // UTF-16LE, as the requests carry text
    QByteArray m_silenceMarker;
    QByteArray m_refusalMarker;
    QByteArray m_informationMarker;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_cancelled{false};
    mutable std::mutex m_mutex;
    std::vector<int> m_clients;
    std::optional<Login> m_login;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

// A port on 127.0.0.1 that was free a moment ago and has no listener now.
quint16 closedLocalPort();
