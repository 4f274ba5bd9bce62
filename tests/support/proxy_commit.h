#pragma once

// A TCP relay on 127.0.0.1 between the program and the test cluster that can lose the server's answer to a
// COMMIT: once armed, the next COMMIT a client sends reaches the server, and when the server's answer comes
// back the relay closes both sides without passing it on. The server committed; the client never hears of
// it, as when a network fails at that instant. Armed the other way, it loses the COMMIT itself on its way to
// the server, which then rolls the unit back. Everything it runs ends with the object, every wait bounded.

#include <QString>
#include <atomic>
#include <memory>

namespace talvex::test {

class ProxyCommit {
public:
    // Relays to the server at host:port; port() is where clients connect.
    ProxyCommit(const QString& host, int port);
    ~ProxyCommit();
    ProxyCommit(const ProxyCommit&) = delete;
    ProxyCommit& operator=(const ProxyCommit&) = delete;

    int port() const;
    bool isValid() const { return port() > 0; }
    // The answer to the next COMMIT that passes is lost.
    void perderRespostaDoProximoCommit();
    // The next COMMIT that passes is lost before the server reads it.
    void perderProximoCommit();
    // How many answers or COMMITs were lost so far.
    int respostasPerdidas() const;

private:
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

} // namespace talvex::test
