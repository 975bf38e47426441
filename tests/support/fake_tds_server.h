#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A TCP listener on 127.0.0.1 that plays a SQL Server to the ODBC driver, on its own
// thread since the driver blocks the test's thread.
//  - Silent: accepts and never answers.
// Either drops a connection that has been silent for two minutes.
//  - Tds: completes a login, answers each request with an empty DONE, never answers a
//    request whose text holds the silence marker, refuses one whose text holds the
//    refusal marker with SQL Server's error 8152, acknowledges a cancel, and records
//    every request after the login.
//  - RefuseLogin: answers the login with SQL Server's error 18456, "Login failed".
// Listens on the port given, or on a free one that it picks. Fails by throwing
// std::runtime_error when it cannot listen.
class FakeTdsServer {
  public:
    enum class Mode { Silent, Tds, RefuseLogin };
    struct Login {
        QString user;
        QString password;
        QString database;
        QString server; // the server name as the client gives it
    };

    // The requests after the login: statements (SQL batches and calls) and transaction
    // manager requests.
    enum class Request { Statement, RefusedStatement, Begin, Commit, Rollback, OtherTransaction };

    explicit FakeTdsServer(Mode mode, QString silenceMarker = {}, quint16 port = 0,
                           QString refusalMarker = {});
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
    void conversation(int socket);

    Mode m_mode;
    QByteArray m_marker; // UTF-16LE, as the requests carry text
    QByteArray m_refusalMarker;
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
