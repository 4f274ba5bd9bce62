#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <atomic>
#include <thread>

namespace talvex::test {

// A small passive-mode FTP server on 127.0.0.1 serving files from memory, optionally with explicit TLS
// (AUTH TLS, protected data channel). It records the commands it receives, passwords masked.
class LoopbackFtpServer {
public:
    LoopbackFtpServer(bool offerTls, const QString& certFile = QString(), const QString& keyFile = QString());
    ~LoopbackFtpServer();

    int port() const { return m_port; }
    void addFile(const QString& path, const QByteArray& data);
    void setAccepted(const QString& user, const QString& password);

    QStringList commands() const;
    bool passwordSentInClear() const { return m_clearPass; }

private:
    struct Conn;
    void serve();
    void session(int fd);
    void record(const QString& command);

    bool m_offerTls;
    void* m_ctx = nullptr;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_clearPass{false};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QMap<QString, QByteArray> m_files;
    QStringList m_commands;
    QString m_user, m_password;
};

} // namespace talvex::test
