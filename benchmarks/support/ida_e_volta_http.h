#pragma once

// The floor of a send road: the requests the program has just made to a loopback authority (tax authority
// or city), sent again as they were (the same address, headers and bytes) by a bare HTTPS client to the
// same server, each on a new connection made with the same client certificate, the answer read whole. The
// server does for them what it did for the program (checks, schema, the answer), so that the factor is
// what the program's own work (the document made, signed, validated, its answer read and joined) adds to
// the round trips.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace talvex::test {
class SefazSimulador;
class NFSeSimulador;
struct TestPki;
} // namespace talvex::test

namespace talvex::bench {

struct PedidoHttp {
    std::string alvo; // path and query
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string contentType, body;
};

// The requests the tax authority received from number `desde` on, each addressed to the service of
// `servicos` whose name (or its part after a family prefix such as "MDFe_") its SOAP action holds, the
// longest such name; empty, with the reason on standard error, when one names none of them.
std::vector<PedidoHttp> pedidosDesde(const talvex::test::SefazSimulador& servidor, size_t desde,
                                     const QStringList& servicos);
// The requests the city received from number `desde` on, as they came.
std::vector<PedidoHttp> pedidosDesde(const talvex::test::NFSeSimulador& servidor, size_t desde);

class IdaEVoltaHttp {
public:
    // `endereco`: any address of the server (its host and port are taken).
    IdaEVoltaHttp(const QString& endereco, const talvex::test::TestPki& pki);

    // Sends the requests in turn; the seconds taken, or a negative number when one fails.
    double segundos(const std::vector<PedidoHttp>& pedidos) const;

private:
    QTemporaryDir m_pasta;
    std::string m_host, m_ca, m_cert, m_chave;
    int m_porta = 0;
};

} // namespace talvex::bench
