/*
 * Plays the device end of a connection for tests, once as a TCP printer on the loopback address
 * and once as the master side of a pseudo-terminal. Background threads read what the program
 * sends, answer and strip status requests, and append the rest to a buffer shared with the test
 * under a mutex. The threads poll with short timeouts so that they notice m_stop, and the
 * destructors join them before closing the descriptors they use.
 */
#include "device_support.h"

#include <QElapsedTimer>
#include <QThread>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Drops every status request from what a printer keeps, answering each one.
QByteArray takeStatusRequests(QByteArray data, int fd, int answer) {
    const QByteArray request("\x10\x04\x01", 3);
    qsizetype at;
    while ((at = data.indexOf(request)) >= 0) {
        data.remove(at, request.size());
        // A negative answer keeps the printer silent, but the request is still removed from the
        // data.
        if (answer >= 0) {
            const char a = char(answer);
            (void)::write(fd, &a, 1);
        }
    }
    return data;
}

} // namespace

LoopbackPrinter::LoopbackPrinter(int statusAnswer) : m_statusAnswer(statusAnswer) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    a.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 4) != 0)
        throw std::runtime_error("loopback printer: bind");
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    // Started last, when the port is known and the socket already listens. A client may connect at
    // once and waits in the backlog until accept.
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0)
                continue;
            char buf[4096];
            // Connections are served one at a time. The next is accepted once this peer has closed
            // or a read has failed.
            while (!m_stop) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 50) <= 0)
                    continue;
                const ssize_t r = ::read(c, buf, sizeof buf);
                if (r <= 0)
                    break;
                const QByteArray kept = takeStatusRequests(QByteArray(buf, r), c, m_statusAnswer);
                std::lock_guard<std::mutex> g(m_mutex);
                m_bytes.append(kept);
            }
            ::close(c);
        }
    });
}

LoopbackPrinter::~LoopbackPrinter() {
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

// Returns everything recorded since construction, not just n bytes, because m_bytes is not
// cleared. After a timeout the result may be shorter than n.
QByteArray LoopbackPrinter::waitFor(qsizetype n, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (m_bytes.size() >= n)
                return m_bytes;
        }
        QThread::msleep(10);
    }
    std::lock_guard<std::mutex> g(m_mutex);
    return m_bytes;
}

PtyPair::PtyPair() {
    char name[256] = {};
    termios tio{};
    // Raw mode stops the terminal layer from echoing or translating bytes, such as turning a line
    // feed into CR LF.
    cfmakeraw(&tio);
    if (::openpty(&m_master, &m_slave, name, &tio, nullptr) != 0)
        throw std::runtime_error("openpty");
    m_slavePath = QString::fromLatin1(name);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    m_stop = true;
    if (m_server.joinable())
        m_server.join();
    ::close(m_slave);
    ::close(m_master);
}

// The master is non-blocking, so a full buffer can cut a write short; that throws just like an
// error.
void PtyPair::writeMaster(const QByteArray& bytes) {
    if (::write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("pty write");
}

// Call it at most once per object: assigning to a std::thread that is still joinable terminates
// the program.
void PtyPair::servePrinterStatus(char answer) {
    m_server = std::thread([this, answer] {
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buf[4096];
            const ssize_t r = ::read(m_master, buf, sizeof buf);
            if (r <= 0)
                continue;
            // Without the uchar cast an answer of 0x80 or above could turn negative and be taken
            // for "no answer".
            const QByteArray kept = takeStatusRequests(QByteArray(buf, r), m_master, uchar(answer));
            std::lock_guard<std::mutex> g(m_mutex);
            m_received += kept;
        }
    });
}

QByteArray PtyPair::readMaster(qsizetype n, int timeoutMs) {
    QByteArray out;
    QElapsedTimer t;
    t.start();
    // With the server thread running, that thread is the one reader of the master, so the data
    // comes from its buffer.
    if (m_server.joinable()) {
        while (t.elapsed() < timeoutMs) {
            {
                std::lock_guard<std::mutex> g(m_mutex);
                if (m_received.size() >= n)
                    break;
            }
            QThread::msleep(10);
        }
        std::lock_guard<std::mutex> g(m_mutex);
        out = m_received;
        // Clearing makes the next call return new bytes only.
        m_received.clear();
        return out;
    }
    // Without the thread the master is read directly. Status requests stay in the data, and one
    // read may bring more than n bytes.
    while (out.size() < n && t.elapsed() < timeoutMs) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            char buf[4096];
            const ssize_t r = ::read(m_master, buf, sizeof buf);
            if (r > 0)
                out.append(buf, r);
        }
    }
    return out;
}
