#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A printer on 127.0.0.1 that records every byte of every connection. It answers the ESC/POS status request
// with statusAnswer (none when it is negative) and does not record the request.
class LoopbackPrinter {
public:
    explicit LoopbackPrinter(int statusAnswer = 0x12);
    ~LoopbackPrinter();
    quint16 port() const { return m_port; }
    // Waits up to timeoutMs for at least n bytes, then returns what arrived.
    QByteArray waitFor(qsizetype n, int timeoutMs = 3000);

private:
    int m_statusAnswer;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_bytes;
    std::thread m_thread;
};

// A pseudo-terminal: the program opens slavePath() as its serial port, the test plays the device on the
// master.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    QString slavePath() const { return m_slavePath; }
    void writeMaster(const QByteArray& bytes);
    QByteArray readMaster(qsizetype n, int timeoutMs = 3000);
    // From now on a thread plays a printer: it answers the ESC/POS status request and keeps the rest for
    // readMaster.
    void servePrinterStatus(char answer = 0x12);

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QByteArray m_received;
    std::thread m_server;
};
