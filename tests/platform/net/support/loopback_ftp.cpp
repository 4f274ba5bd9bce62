/*
 * Runs an FTP server inside the test process: a background thread accepts control connections on a
 * loopback port and handles them one after the other. Each session reads commands through Conn,
 * which hides whether the socket is plain or TLS, and answers from a map of files in memory. The
 * test's thread may change that map and the credentials while the server runs, so m_mutex guards
 * them and the command list.
 */
#include "loopback_ftp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace talvex::test {

namespace {

// Binds with port 0 left in addr, so the system picks a free port and parallel test runs don't
// collide. getsockname then reads the chosen port back for the caller, who owns the returned
// descriptor.
int listenLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
        throw std::runtime_error("loopback FTP: bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

// Owns one socket and, once TLS is set up, its SSL object. The destructor releases both, so every
// way out of a session closes the connection.
struct LoopbackFtpServer::Conn {
    int fd = -1;
    SSL* ssl = nullptr;
    QByteArray buffer;

    // Returns one line without its CRLF and keeps later bytes for the next call: after "USER
    // a\r\nPA" the line is "USER a" and "PA" waits for more. False means a closed connection, an
    // error or ten seconds of silence.
    bool readLine(QByteArray& line) {
        for (;;) {
            const qsizetype eol = buffer.indexOf("\r\n");
            if (eol >= 0) {
                line = buffer.left(eol);
                buffer.remove(0, eol + 2);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            // Bytes that OpenSSL has already decrypted no longer show on the socket, so poll is
            // skipped while SSL_pending reports some; otherwise a finished command could sit
            // unread until the timeout.
            if ((!ssl || SSL_pending(ssl) == 0) && poll(&p, 1, 10000) <= 0)
                return false;
            char tmp[2048];
            const int n = ssl ? SSL_read(ssl, tmp, sizeof tmp) : int(::recv(fd, tmp, sizeof tmp, 0));
            if (n <= 0)
                return false;
            buffer.append(tmp, n);
        }
    }
    void write(const QByteArray& data) {
        if (ssl)
            SSL_write(ssl, data.constData(), int(data.size()));
        else
            ::send(fd, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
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

LoopbackFtpServer::LoopbackFtpServer(bool offerTls, const QString& certFile, const QString& keyFile)
    : m_offerTls(offerTls) {
    if (offerTls) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (SSL_CTX_use_certificate_chain_file(ctx, certFile.toLocal8Bit().constData()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("loopback FTP: certificate");
        m_ctx = ctx;
    }
    m_listen = listenLoopback(m_port);
    // The listener and m_ctx must be in place before the thread starts, since serve() and
    // session() read them without a lock.
    m_thread = std::thread([this] { serve(); });
}

LoopbackFtpServer::~LoopbackFtpServer() {
    m_stop = true;
    // The thread polls m_listen and uses m_ctx, so it is joined before either is released.
    // SSL_CTX_free accepts null, the case without TLS.
    m_thread.join();
    ::close(m_listen);
    SSL_CTX_free(static_cast<SSL_CTX*>(m_ctx));
}

void LoopbackFtpServer::addFile(const QString& path, const QByteArray& data) {
    QMutexLocker lock(&m_mutex);
    m_files.insert(path, data);
}

void LoopbackFtpServer::setAccepted(const QString& user, const QString& password) {
    QMutexLocker lock(&m_mutex);
    m_user = user;
    m_password = password;
}

QStringList LoopbackFtpServer::commands() const {
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

void LoopbackFtpServer::record(const QString& command) {
    QMutexLocker lock(&m_mutex);
    m_commands << command;
}

void LoopbackFtpServer::serve() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd >= 0)
            session(fd);
    }
}

void LoopbackFtpServer::session(int fd) {
    Conn c;
    c.fd = fd;
    c.write("220 loopback FTP\r\n");
    QString cwd = "/";
    QString user;
    bool loggedIn = false, protectData = false;
    int dataListen = -1;
    QByteArray line;
    while (!m_stop && c.readLine(line)) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
        const QString arg = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1));
        // Recorded before the reply goes out, so a client that has its answer finds the command in
        // the list. The verb is upper-cased first, so "pass x" is masked too.
        record(verb == "PASS" ? QStringLiteral("PASS ***") : QString::fromUtf8(line));
        if (verb == "AUTH" && m_offerTls && !c.ssl) {
            // This reply must go out while c.ssl is still null; from SSL_new on, write() would try
            // to encrypt it.
            c.write("234 Proceed with negotiation.\r\n");
            c.ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
            SSL_set_fd(c.ssl, fd);
            if (SSL_accept(c.ssl) != 1) {
                ERR_clear_error();
                return;
            }
        } else if (verb == "AUTH") {
            c.write("502 AUTH not supported\r\n");
        } else if (verb == "PBSZ") {
            c.write("200 PBSZ=0\r\n");
        } else if (verb == "PROT") {
            protectData = arg.trimmed().toUpper() == "P";
            c.write("200 Protection set\r\n");
        } else if (verb == "USER") {
            user = arg;
            c.write("331 Password required\r\n");
        } else if (verb == "PASS") {
            if (!c.ssl)
                m_clearPass = true;
            QMutexLocker lock(&m_mutex);
            loggedIn = m_user.isEmpty() || (m_user == user && m_password == arg);
            // Dropped before the reply, so that no socket write happens while holding the mutex.
            lock.unlock();
            c.write(loggedIn ? "230 Logged in\r\n" : "530 Login incorrect\r\n");
        } else if (!loggedIn) {
            c.write("530 Please login\r\n");
        } else if (verb == "PWD") {
            c.write("257 \"" + cwd.toUtf8() + "\"\r\n");
        } else if (verb == "CWD") {
            // From "/", "CWD pub" gives "/pub" and "CWD in" then gives "/pub/in"; an argument
            // starting with a slash replaces the whole path. The folder isn't checked against
            // m_files.
            cwd = arg.startsWith('/') ? arg : (cwd.endsWith('/') ? cwd : cwd + '/') + arg;
            c.write("250 OK\r\n");
        } else if (verb == "TYPE") {
            c.write("200 Type set\r\n");
        } else if (verb == "EPSV" || verb == "PASV") {
            if (dataListen >= 0)
                ::close(dataListen);
            int dataPort = 0;
            dataListen = listenLoopback(dataPort);
            // EPSV sends the port as one number, PASV as two bytes: 50000 becomes 195,80, as 195 *
            // 256 + 80 = 50000.
            if (verb == "EPSV")
                c.write("229 Entering Extended Passive Mode (|||" + QByteArray::number(dataPort) + "|)\r\n");
            else
                c.write("227 Entering Passive Mode (127,0,0,1," + QByteArray::number(dataPort / 256) + "," +
                        QByteArray::number(dataPort % 256) + ")\r\n");
        } else if (verb == "SIZE" || verb == "RETR" || verb == "MDTM") {
            const QString path = (cwd.endsWith('/') ? cwd : cwd + '/') + arg;
            QMutexLocker lock(&m_mutex);
            const bool found = m_files.contains(path);
            const QByteArray data = m_files.value(path);
            lock.unlock();
            if (!found) {
                c.write("550 No such file\r\n");
            } else if (verb == "SIZE") {
                c.write("213 " + QByteArray::number(data.size()) + "\r\n");
            } else if (verb == "MDTM") {
                c.write("213 20261201120000\r\n");
            } else {
                c.write("150 Opening data connection\r\n");
                // If no passive listener was opened, the descriptor is -1, which poll ignores; the
                // wait then runs out after five seconds and the client gets 425.
                pollfd p{dataListen, POLLIN, 0};
                const int dfd = poll(&p, 1, 5000) > 0 ? ::accept(dataListen, nullptr, nullptr) : -1;
                // Closes the data connection at the end of this block; in FTP's stream mode that
                // close marks the end of the file.
                Conn d;
                d.fd = dfd;
                bool ok = dfd >= 0;
                if (ok && protectData) {
                    d.ssl = SSL_new(static_cast<SSL_CTX*>(m_ctx));
                    SSL_set_fd(d.ssl, dfd);
                    ok = SSL_accept(d.ssl) == 1;
                }
                if (ok)
                    d.write(data);
                c.write(ok ? "226 Transfer complete\r\n" : "425 Data connection failed\r\n");
            }
        } else if (verb == "QUIT") {
            c.write("221 Bye\r\n");
            break;
        } else {
            c.write("502 Not implemented\r\n");
        }
    }
    if (dataListen >= 0)
        ::close(dataListen);
}

} // namespace talvex::test
