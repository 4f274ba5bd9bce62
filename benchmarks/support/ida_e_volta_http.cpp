/*
 * Turns requests recorded by a simulator into plain HTTP posts and times sending them again over
 * TLS. Each pedidosDesde overload skips the first `desde` records and keeps the order of the rest;
 * segundos posts such a list one by one, with the client certificate and key that the constructor
 * wrote to files. An empty list or a failed post gives -1, which Alternar reports as a peer
 * failure.
 */
#include "ida_e_volta_http.h"

#include "nfse_simulador.h"
#include "sefaz_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <cstdio>
#include <httplib.h>

namespace talvex::bench {

namespace {

std::string gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(caminho));
    return QFile::encodeName(caminho).toStdString();
}

} // namespace

std::vector<PedidoHttp> pedidosDesde(const talvex::test::SefazSimulador& servidor, size_t desde,
                                     const QStringList& servicos) {
    const std::vector<talvex::test::SefazRequisicao> todas = servidor.requisicoes();
    std::vector<PedidoHttp> r;
    for (size_t i = desde; i < todas.size(); ++i) {
        const auto& q = todas[i];
        // SOAP 1.2 carries the action inside the Content-Type instead of a SOAPAction header, so
        // both are searched.
        const QString acao = QString::fromStdString(q.soapAction + ' ' + q.contentType);
        // The name as the address has it, or its part after the family prefix ("MDFe_").
        QString servico;
        qsizetype achado = 0;
        for (const QString& s : servicos) {
            const QString nome = s.section(QLatin1Char('_'), -1);
            // The longest name wins whatever the list's order: an action with "RecepcaoLote" also
            // contains "Recepcao", but 12 letters beat 8.
            if (acao.contains(nome, Qt::CaseInsensitive) && nome.size() > achado) {
                servico = s;
                achado = nome.size();
            }
        }
        if (servico.isEmpty()) {
            std::fprintf(stderr, "no service named in the action %s\n", qPrintable(acao));
            // One unmatched request empties the whole result, so segundos returns -1 rather than
            // timing a shorter list.
            return {};
        }
        PedidoHttp p;
        p.alvo = "/ws/" + servico.toStdString();
        if (!q.autorizador.isEmpty())
            p.alvo += "?autorizador=" + QUrl::toPercentEncoding(q.autorizador).toStdString();
        if (!q.soapAction.empty())
            p.cabecalhos.emplace_back("SOAPAction", q.soapAction);
        p.contentType = q.contentType;
        p.body = q.body;
        r.push_back(std::move(p));
    }
    return r;
}

std::vector<PedidoHttp> pedidosDesde(const talvex::test::NFSeSimulador& servidor, size_t desde) {
    const std::vector<talvex::test::NFSeRequisicao> todas = servidor.requisicoes();
    std::vector<PedidoHttp> r;
    for (size_t i = desde; i < todas.size(); ++i) {
        const auto& q = todas[i];
        PedidoHttp p;
        p.alvo = q.alvo;
        // Goes by presence, not by text, so a header that was sent empty is sent empty again.
        if (q.temSoapAction)
            p.cabecalhos.emplace_back("SOAPAction", q.soapAction);
        if (!q.authorization.empty())
            p.cabecalhos.emplace_back("Authorization", q.authorization);
        p.contentType = q.contentType;
        p.body = q.body;
        r.push_back(std::move(p));
    }
    return r;
}

IdaEVoltaHttp::IdaEVoltaHttp(const QString& endereco, const talvex::test::TestPki& pki) {
    const QUrl url(endereco);
    m_host = url.host().toStdString();
    // QUrl gives -1 when the address names no port, so `endereco` must include one.
    m_porta = url.port();
    m_ca = QFile::encodeName(pki.caFile).toStdString();
    m_cert = gravar(m_pasta.filePath(QStringLiteral("cliente.pem")), pki.clientCertPem);
    m_chave = gravar(m_pasta.filePath(QStringLiteral("cliente.key")), pki.clientKeyPem);
}

double IdaEVoltaHttp::segundos(const std::vector<PedidoHttp>& pedidos) const {
    if (pedidos.empty())
        return -1;
    QElapsedTimer t;
    t.start();
    for (const PedidoHttp& p : pedidos) {
        // A new client for each request makes each one pay for its own connection and TLS
        // handshake, and for loading the certificate and key.
        httplib::SSLClient cliente(m_host, m_porta, m_cert, m_chave);
        cliente.set_ca_cert_path(m_ca.c_str());
        cliente.enable_server_certificate_verification(true);
        cliente.set_connection_timeout(10);
        cliente.set_read_timeout(60);
        const httplib::Headers cabecalhos(p.cabecalhos.begin(), p.cabecalhos.end());
        const auto resposta = cliente.Post(p.alvo, cabecalhos, p.body, p.contentType);
        // An answer counts only with status 200 and a body; the first that falls short discards
        // the time of the whole list.
        if (!resposta || resposta->status != 200 || resposta->body.empty()) {
            std::fprintf(stderr, "bare HTTPS round trip to %s failed (%s)\n", p.alvo.c_str(),
                         resposta ? std::to_string(resposta->status).c_str()
                                  : httplib::to_string(resposta.error()).c_str());
            return -1;
        }
    }
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace talvex::bench
