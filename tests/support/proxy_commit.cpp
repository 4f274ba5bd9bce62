#include "proxy_commit.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace talvex::test {

namespace {

constexpr int kEspera = 100; // ms between looks at the stop flag

quint32 inteiro(const char* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return ntohl(v);
}

bool enviarTudo(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::send(fd, p, n, MSG_NOSIGNAL);
        if (k <= 0) {
            if (k < 0 && errno == EINTR)
                continue;
            return false;
        }
        p += k;
        n -= size_t(k);
    }
    return true;
}

// Reads what is there into `buf`; false at the end of the stream or on error.
bool ler(int fd, std::vector<char>& buf) {
    char tmp[16384];
    const ssize_t k = ::recv(fd, tmp, sizeof tmp, 0);
    if (k <= 0)
        return k < 0 && errno == EINTR;
    buf.insert(buf.end(), tmp, tmp + k);
    return true;
}

} // namespace

struct ProxyCommit::Estado {
    QString host;
    int destino = 0;
    int escuta = -1;
    int porta = 0;
    std::atomic<bool> parar{false};
    std::atomic<int> armado{0}; // 1: lose the answer, 2: lose the COMMIT
    std::atomic<int> perdidas{0};
    std::mutex mutex;
    std::vector<std::thread> ligacoes;
    std::thread aceitar;

    int conectarAoServidor() const {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(destino));
        ::inet_pton(AF_INET, host.toLatin1().constData(), &a.sin_addr);
        if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(s);
            return -1;
        }
        return s;
    }

    // Waits for `fd` to be readable, a bounded while at a time, until the relay stops.
    bool esperar(pollfd* fds, int n) {
        while (!parar) {
            const int r = ::poll(fds, nfds_t(n), kEspera);
            if (r > 0)
                return true;
            if (r < 0 && errno != EINTR)
                return false;
        }
        return false;
    }

    void ligacao(int cliente) {
        const int servidor = conectarAoServidor();
        if (servidor >= 0)
            relayar(cliente, servidor);
        ::close(cliente);
        if (servidor >= 0)
            ::close(servidor);
    }

    void relayar(int cliente, int servidor) {
        std::vector<char> doCliente, doServidor;
        // The start: a request for TLS or GSS encryption is declined here (the relay reads the messages),
        // and the start-up message goes on to the server.
        for (;;) {
            pollfd p{cliente, POLLIN, 0};
            if (!esperar(&p, 1) || !ler(cliente, doCliente))
                return;
            if (doCliente.size() < 8 || doCliente.size() < inteiro(doCliente.data()))
                continue;
            const quint32 tamanho = inteiro(doCliente.data()), codigo = inteiro(doCliente.data() + 4);
            if (codigo == 80877103 || codigo == 80877104) {
                doCliente.erase(doCliente.begin(), doCliente.begin() + tamanho);
                if (!enviarTudo(cliente, "N", 1))
                    return;
                continue;
            }
            if (!enviarTudo(servidor, doCliente.data(), tamanho))
                return;
            doCliente.erase(doCliente.begin(), doCliente.begin() + tamanho);
            break;
        }
        bool perdendo = false;
        for (;;) {
            pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            if (!esperar(p, 2))
                return;
            if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!ler(cliente, doCliente))
                    return;
                // Whole messages only: a COMMIT is told by its own message.
                while (doCliente.size() >= 5 && doCliente.size() >= 1 + inteiro(doCliente.data() + 1)) {
                    const size_t n = 1 + inteiro(doCliente.data() + 1);
                    if (doCliente[0] == 'Q') {
                        const QString sql =
                            QString::fromUtf8(doCliente.data() + 5, int(n) - 6).trimmed().toUpper();
                        if (sql.startsWith(QLatin1String("COMMIT"))) {
                            const int modo = armado.exchange(0);
                            if (modo == 2) {
                                ++perdidas;
                                return;
                            }
                            perdendo = modo == 1;
                        }
                    }
                    if (!enviarTudo(servidor, doCliente.data(), n))
                        return;
                    doCliente.erase(doCliente.begin(), doCliente.begin() + long(n));
                }
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                if (!ler(servidor, doServidor))
                    return;
                if (!perdendo) {
                    if (!enviarTudo(cliente, doServidor.data(), doServidor.size()))
                        return;
                    doServidor.clear();
                    continue;
                }
                // The server's answer to the COMMIT, up to its ReadyForQuery, is kept from the client.
                for (size_t i = 0; i + 5 <= doServidor.size();) {
                    const size_t n = 1 + inteiro(doServidor.data() + i + 1);
                    if (i + n > doServidor.size())
                        break;
                    if (doServidor[i] == 'Z') {
                        ++perdidas;
                        return;
                    }
                    i += n;
                }
            }
        }
    }

    void aceitarLigacoes() {
        while (!parar) {
            pollfd p{escuta, POLLIN, 0};
            if (::poll(&p, 1, kEspera) <= 0)
                continue;
            const int c = ::accept(escuta, nullptr, nullptr);
            if (c < 0)
                continue;
            const std::lock_guard trava(mutex);
            ligacoes.emplace_back([this, c] { ligacao(c); });
        }
    }
};

ProxyCommit::ProxyCommit(const QString& host, int port) : m_estado(std::make_unique<Estado>()) {
    Estado& e = *m_estado;
    e.host = host;
    e.destino = port;
    e.escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(e.escuta, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(e.escuta, 16) != 0 ||
        ::getsockname(e.escuta, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return;
    e.porta = ntohs(a.sin_port);
    e.aceitar = std::thread([&e] { e.aceitarLigacoes(); });
}

ProxyCommit::~ProxyCommit() {
    Estado& e = *m_estado;
    e.parar = true;
    if (e.aceitar.joinable())
        e.aceitar.join();
    for (std::thread& t : e.ligacoes)
        t.join();
    if (e.escuta >= 0)
        ::close(e.escuta);
}

int ProxyCommit::port() const {
    return m_estado->porta;
}

void ProxyCommit::perderRespostaDoProximoCommit() {
    m_estado->armado = 1;
}

void ProxyCommit::perderProximoCommit() {
    m_estado->armado = 2;
}

int ProxyCommit::respostasPerdidas() const {
    return m_estado->perdidas;
}

} // namespace talvex::test
