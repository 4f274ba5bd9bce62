#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

namespace talvex::test {

// A small SMTP server on 127.0.0.1 for the mail tests: plain, STARTTLS-capable or implicit TLS. It records
// every message it takes and every login it sees.
class LoopbackSmtpServer {
public:
    enum class Mode { Plain, StartTls, ImplicitTls };

    struct Received {
        QString mailFrom;
        QStringList rcptTo;
        QByteArray data; // the message as sent, dot-stuffing removed
        bool overTls = false;
    };
    struct Login {
        QString mechanism;
        QString user;
        QString secret; // password or bearer token
        bool overTls = false;
    };

    LoopbackSmtpServer(Mode mode, const QString& certFile = QString(), const QString& keyFile = QString());
    ~LoopbackSmtpServer();

    int port() const { return m_port; }
    // Credentials that the server accepts; empty accepts any login.
    void setAccepted(const QString& user, const QString& secret);

    // The next n connections are turned away with "421" (a busy server), to exercise retries.
    void refuseNext(int n) { m_refuse = n; }
    // RCPT of this address is answered "550" (an unknown mailbox).
    void refuseRecipient(const QString& address) {
        QMutexLocker l(&m_mutex);
        m_refusedRcpt << address;
    }

    QList<Received> messages() const;
    QList<Login> logins() const;
    int connections() const { return m_connections; }

private:
    struct Conn;
    void serve();
    void session(int fd);
    bool checkLogin(Conn& c, const QString& mech, const QString& user, const QString& secret);

    Mode m_mode;
    void* m_ctx = nullptr; // SSL_CTX
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_refuse{0};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QList<Received> m_messages;
    QList<Login> m_logins;
    QString m_user, m_secret;
    QStringList m_refusedRcpt;
};

} // namespace talvex::test
