/*
 * Plays an SMTP server for a test: a background thread takes connections one at a time and walks
 * each through greeting, optional TLS, login, envelope and data. Logins and messages are collected
 * under m_mutex, from where the test's thread fetches copies. The envelope is built up in a
 * Received local to the session and stored after DATA. The counters and the stop flag are atomic,
 * so they need no lock.
 */
#include "loopback_smtp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace talvex::test {

struct LoopbackSmtpServer::Conn {
    int fd = -1;
    SSL* ssl = nullptr;
    QByteArray buffer;

    // Adds whatever has arrived, up to 4096 bytes, to buffer; that can be part of a line or
    // several lines. SSL_pending is asked first because decrypted bytes held by OpenSSL don't wake
    // poll.
    bool fill() {
        pollfd p{fd, POLLIN, 0};
        if (!ssl || SSL_pending(ssl) == 0)
            if (poll(&p, 1, 10000) <= 0)
                return false;
        char tmp[4096];
        const int n = ssl ? SSL_read(ssl, tmp, sizeof tmp) : int(::recv(fd, tmp, sizeof tmp, 0));
        if (n <= 0)
            return false;
        buffer.append(tmp, n);
        return true;
    }
    // Calls fill() until a CRLF is buffered. Bytes beyond it stay in buffer, so commands sent in
    // one packet come out one by one.
    bool readLine(QByteArray& line) {
        for (;;) {
            const qsizetype eol = buffer.indexOf("\r\n");
            if (eol >= 0) {
                line = buffer.left(eol);
                buffer.remove(0, eol + 2);
                return true;
            }
            if (!fill())
                return false;
        }
    }
    void write(const QByteArray& data) {
        if (ssl)
            SSL_write(ssl, data.constData(), int(data.size()));
        else
            ::send(fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
    }
    // Once ssl is set, reads and writes go through it. On failure the error queue is emptied,
    // since OpenSSL keeps it per thread and the next session runs on this same thread.
    bool startTls(SSL_CTX* ctx) {
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            ERR_clear_error();
            return false;
        }
        return true;
    }
    ~Conn() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        if (fd >= 0)
            ::close(fd);
    }
};

LoopbackSmtpServer::LoopbackSmtpServer(Mode mode, const QString& certFile, const QString& keyFile)
    : m_mode(mode) {
    if (mode != Mode::Plain) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_chain_file(ctx, certFile.toLocal8Bit().constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("loopback SMTP: certificate");
        m_ctx = ctx;
    }
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listen, 8) != 0)
        throw std::runtime_error("loopback SMTP: bind");
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackSmtpServer::~LoopbackSmtpServer() {
    m_stop = true;
    // Joined first, because the thread still uses the listener and the TLS context. An open
    // session sees m_stop only after its current read returns.
    m_thread.join();
    ::close(m_listen);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

void LoopbackSmtpServer::setAccepted(const QString& user, const QString& secret) {
    QMutexLocker lock(&m_mutex);
    m_user = user;
    m_secret = secret;
}

QList<LoopbackSmtpServer::Received> LoopbackSmtpServer::messages() const {
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QList<LoopbackSmtpServer::Login> LoopbackSmtpServer::logins() const {
    QMutexLocker lock(&m_mutex);
    return m_logins;
}

void LoopbackSmtpServer::serve() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Counted before the session starts, so connections turned away with 421 and failed TLS
        // handshakes count as well.
        ++m_connections;
        session(fd);
    }
}

bool LoopbackSmtpServer::checkLogin(Conn& c, const QString& mech, const QString& user,
                                    const QString& secret) {
    QMutexLocker lock(&m_mutex);
    // Logged before the comparison, so rejected attempts show up in logins() too.
    m_logins.append({mech, user, secret, c.ssl != nullptr});
    return m_user.isEmpty() || (m_user == user && m_secret == secret);
}

void LoopbackSmtpServer::session(int fd) {
    Conn c;
    c.fd = fd;
    // With implicit TLS the handshake comes before the greeting, so even the 421 below travels
    // encrypted.
    if (m_mode == Mode::ImplicitTls && !c.startTls(static_cast<SSL_CTX*>(m_ctx)))
        return;
    if (m_refuse > 0) {
        --m_refuse;
        c.write("421 4.3.2 Service not available, try later\r\n");
        return;
    }
    c.write("220 loopback ESMTP ready\r\n");
    Received msg;
    QByteArray line;
    while (!m_stop && c.readLine(line)) {
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("EHLO") || upper.startsWith("HELO")) {
            // A hyphen after the code announces more lines and a space ends the reply, so the
            // 8BITMIME line must stay last. STARTTLS is offered only until the connection is
            // encrypted.
            QByteArray caps = "250-loopback\r\n";
            if (m_mode == Mode::StartTls && !c.ssl)
                caps += "250-STARTTLS\r\n";
            caps += "250-AUTH PLAIN LOGIN XOAUTH2\r\n250 8BITMIME\r\n";
            c.write(caps);
        } else if (upper == "STARTTLS" && m_mode == Mode::StartTls && !c.ssl) {
            c.write("220 2.0.0 Ready to start TLS\r\n");
            if (!c.startTls(static_cast<SSL_CTX*>(m_ctx)))
                return;
        } else if (upper.startsWith("AUTH ")) {
            const QList<QByteArray> parts = line.split(' ');
            const QByteArray mech = parts.value(1).toUpper();
            // value() yields an empty array for a missing word, so initial is empty when the
            // client sends no response along with the command; the mechanism then asks for it with
            // a 334.
            QByteArray initial = parts.value(2);
            QString user, secret;
            if (mech == "PLAIN") {
                if (initial.isEmpty()) {
                    c.write("334 \r\n");
                    if (!c.readLine(initial))
                        return;
                }
                // The decoded form is three fields split by zero bytes: an empty field, "ana" and
                // "x" give user "ana" and secret "x". The first field, an identity to act for, is
                // ignored.
                const QList<QByteArray> f = QByteArray::fromBase64(initial).split('\0');
                user = QString::fromUtf8(f.value(1));
                secret = QString::fromUtf8(f.value(2));
            } else if (mech == "LOGIN") {
                QByteArray u = initial, p;
                if (u.isEmpty()) {
                    c.write("334 VXNlcm5hbWU6\r\n");
                    if (!c.readLine(u))
                        return;
                }
                c.write("334 UGFzc3dvcmQ6\r\n");
                if (!c.readLine(p))
                    return;
                user = QString::fromUtf8(QByteArray::fromBase64(u));
                secret = QString::fromUtf8(QByteArray::fromBase64(p));
            } else if (mech == "XOAUTH2") {
                if (initial.isEmpty()) {
                    c.write("334 \r\n");
                    if (!c.readLine(initial))
                        return;
                }
                // Fields are separated by byte 1. From "user=ana" and "auth=Bearer t1" the
                // prefixes of 5 and 12 characters are cut off, leaving "ana" and "t1"; other
                // fields are skipped.
                for (const QByteArray& kv : QByteArray::fromBase64(initial).split('\x01')) {
                    if (kv.startsWith("user="))
                        user = QString::fromUtf8(kv.mid(5));
                    else if (kv.startsWith("auth=Bearer "))
                        secret = QString::fromUtf8(kv.mid(12));
                }
            } else {
                c.write("504 5.5.4 Unrecognized authentication type\r\n");
                // Skips checkLogin(), so an unknown mechanism is not listed in logins().
                continue;
            }
            if (checkLogin(c, QString::fromLatin1(mech), user, secret))
                c.write("235 2.7.0 Authentication successful\r\n");
            else
                c.write("535 5.7.8 Authentication credentials invalid\r\n");
        } else if (upper.startsWith("MAIL FROM:")) {
            // A new sender starts a new envelope and drops the recipients gathered before.
            msg = Received();
            msg.mailFrom = QString::fromUtf8(line.mid(10).trimmed()).remove('<').remove('>');
            c.write("250 2.1.0 Ok\r\n");
        } else if (upper.startsWith("RCPT TO:")) {
            const QString rcpt = QString::fromUtf8(line.mid(8).trimmed()).remove('<').remove('>');
            bool recusado = false;
            {
                // The inner block ends the lock before the reply is written. A refused recipient
                // doesn't join rcptTo, while those accepted earlier stay.
                QMutexLocker l(&m_mutex);
                recusado = m_refusedRcpt.contains(rcpt);
            }
            if (recusado) {
                c.write("550 5.1.1 Mailbox unknown\r\n");
            } else {
                msg.rcptTo << rcpt;
                c.write("250 2.1.5 Ok\r\n");
            }
        } else if (upper == "DATA") {
            c.write("354 End data with <CR><LF>.<CR><LF>\r\n");
            QByteArray data, l;
            // A line with a lone dot ends the message. Clients double a leading dot, so "..x" is
            // stored as ".x".
            while (c.readLine(l) && l != ".")
                data += (l.startsWith("..") ? l.mid(1) : l) + "\r\n";
            msg.data = data;
            msg.overTls = c.ssl != nullptr;
            {
                // Stored before the 250 goes out, so a client that has its confirmation finds the
                // message in messages().
                QMutexLocker lock(&m_mutex);
                m_messages.append(msg);
            }
            c.write("250 2.0.0 Ok: queued\r\n");
        } else if (upper == "RSET" || upper == "NOOP") {
            c.write("250 2.0.0 Ok\r\n");
        } else if (upper == "QUIT") {
            c.write("221 2.0.0 Bye\r\n");
            return;
        } else {
            c.write("502 5.5.2 Command not recognized\r\n");
        }
    }
}

} // namespace talvex::test
