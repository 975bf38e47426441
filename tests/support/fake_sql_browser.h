#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A UDP listener on 127.0.0.1, port 1434, that plays SQL Server Browser to the ODBC
// driver on its own thread: it answers every request for an instance's port with the
// TCP port given, whatever the instance, and records the instance names asked for.
// Fails by throwing std::runtime_error when it cannot listen.
class FakeSqlBrowser {
  public:
    static constexpr quint16 Port = 1434;

    explicit FakeSqlBrowser(quint16 instancePort);
    ~FakeSqlBrowser();
    FakeSqlBrowser(const FakeSqlBrowser&) = delete;
    FakeSqlBrowser& operator=(const FakeSqlBrowser&) = delete;

    std::vector<QString> instancesAsked() const;

  private:
    void serve();

    quint16 m_instancePort;
    int m_socket = -1;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<QString> m_asked;
    std::thread m_thread;
};
