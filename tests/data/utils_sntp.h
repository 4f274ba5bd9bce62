/*
 * Gives the time tests a local SNTP server and the packets it sends. The responder binds a UDP
 * socket in its own thread, records the size and mode of one request, sends the prepared answer
 * and ends; sntpAnswer() builds that answer, complete or deliberately short.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QUdpSocket>
#include <QtEndian>
#include <atomic>
#include <future>
#include <thread>

namespace talvex::test {

// A one-shot SNTP responder on loopback: answers the first request with `answer`.
class SntpResponder {
public:
    explicit SntpResponder(QByteArray answer) : m_answer(std::move(answer)) {
        std::promise<quint16> bound;
        auto port = bound.get_future();
        m_thread = std::thread([this, &bound] {
            QUdpSocket socket;
            socket.bind(QHostAddress::LocalHost, 0);
            bound.set_value(socket.localPort());
            if (!socket.waitForReadyRead(5000))
                return;
            QByteArray request(int(socket.pendingDatagramSize()), '\0');
            QHostAddress from;
            quint16 fromPort = 0;
            socket.readDatagram(request.data(), request.size(), &from, &fromPort);
            m_requestSize = request.size();
            // The low three bits of the first byte are the mode, so 0x23 gives 3, a client; -1
            // marks an empty datagram.
            m_requestMode = request.isEmpty() ? -1 : (uchar(request.at(0)) & 0x07);
            socket.writeDatagram(m_answer, from, fromPort);
        });
        // Waits until the thread has bound its socket, so server() knows the port the system
        // chose.
        m_port = port.get();
    }
    // Without a request, the join can take the full five seconds of the wait.
    ~SntpResponder() { m_thread.join(); }
    QString server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    std::atomic<int> m_requestSize{0};
    std::atomic<int> m_requestMode{0};

private:
    QByteArray m_answer;
    quint16 m_port = 0;
    std::thread m_thread;
};

inline QByteArray sntpAnswer(const QDateTime& utc, int size = 48) {
    QByteArray a(size, '\0');
    a[0] = 0x1C; // version 3, server
    const quint32 seconds = quint32(quint64(utc.toSecsSinceEpoch()) + 2208988800ULL);
    // A shorter packet has no room for the transmit time at bytes 40 to 47.
    if (size >= 48) {
        qToBigEndian<quint32>(seconds, reinterpret_cast<uchar*>(a.data()) + 40);
        qToBigEndian<quint32>(0x80000000u, reinterpret_cast<uchar*>(a.data()) + 44); // half a second
    }
    return a;
}

} // namespace talvex::test
