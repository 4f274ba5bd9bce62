#pragma once

// A state tax authority on loopback for the tests of the fiscal families: HTTPS that demands a client
// certificate of the test authority, SOAP 1.2 envelopes checked (content type, envelope, body, schema of
// the data message, signature by our verifier and by xmlsec1) and answers per service, scripted (the
// authority's documents with their status codes and texts, SOAP faults, HTTP errors, slow answers and wrong
// content types) or built from the request by a service's builder.

#include "test_pki.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
} // namespace httplib

namespace talvex::test {

struct SefazResposta {
    int status = 200;
    std::string contentType = "application/soap+xml; charset=utf-8";
    std::string body;
    int atrasoMs = 0;
};

// What a service checks in the data message (the element inside the body wrapper).
struct SefazServico {
    QString schema;           // XSD file, "{versao}" standing for the message's versao; empty: no check
    QString elementoAssinado; // element carrying the signed Id (e.g. "infNFe"); empty: unsigned
    QString namespaceAssinado = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    bool cabecalhoObrigatorio = false; // the service refuses a request without the nfeCabecMsg header
    bool compactado = false;           // the body wrapper holds the message as Base64 of its gzip
    // The schema file for the message's versao, when the versions live in packages of their own.
    std::function<QString(const QString& versao)> schemaDaVersao;
};

struct SefazRequisicao {
    std::string soapAction, contentType, authorization, body, clientSubject;
    QString dados;           // the data message, serialised
    QString cabecalho;       // the element inside the SOAP header, serialised; empty when none was sent
    bool compactada = false; // the data message came as Base64 of its gzip inside the body wrapper
    QString erro;            // what the authority refused; empty when accepted
    QString
        autorizador; // the "autorizador" parameter of the address (the service-table section it came from)
};

// Builds the authority's answer from an accepted request, when no scripted answer is queued.
using SefazGerador = std::function<SefazResposta(const SefazRequisicao&)>;

// An RSA authority, server and client (as the certificates of taxpayers are), made with the openssl tool in
// the test's temporary folder; the client's PKCS#12 carries a password of the moment.
TestPki makeSefazPki(const QString& folder);
// A client PKCS#12 of the same authority (made by makeSefazPki in that folder) whose validity ended 30 days
// ago; empty when it could not be made.
QByteArray makeSefazExpiredPkcs12(const QString& folder, const QString& password);

// Every element of that name in the text (each document of a batch on its own) signed and valid by our
// verifier, and the whole text by xmlsec1, both trusting only the given authority; empty when they hold,
// otherwise what failed. The element is a path or a bare name, its Id attribute named by idAttr.
QString verificarAssinaturas(const QString& dados, const QString& elementoAssinado, const QString& ns,
                             const QString& caFile, const QString& idAttr = QStringLiteral("Id"));

class SefazSimulador {
public:
    explicit SefazSimulador(const TestPki& pki);
    ~SefazSimulador();
    SefazSimulador(const SefazSimulador&) = delete;
    SefazSimulador& operator=(const SefazSimulador&) = delete;

    // Address of a service: https://<host>:<port>/ws/<servico>; the host is 127.0.0.1 or localhost.
    QString url(const QString& servico, const QString& host = QStringLiteral("127.0.0.1")) const;
    void configurar(const QString& servico, const SefazServico& regras);
    // Queued answers of a service; the last one is repeated.
    void responder(const QString& servico, const SefazResposta& resposta);
    // Drops the queued answers of a service, so that its builder answers again.
    void esquecerRespostas(const QString& servico);
    // The answer built from each request while none is queued.
    void gerar(const QString& servico, SefazGerador gerador);
    std::vector<SefazRequisicao> requisicoes() const;

    // The authority's answer: the data part inside a SOAP 1.2 body, with the result wrapper of the service.
    static std::string envelope(const QString& wsdl, const QString& conteudo,
                                const QString& resultado = QStringLiteral("nfeResultMsg"));
    static std::string fault(const QString& codigo, const QString& motivo);
    static SefazResposta status(int cStat, const QString& xMotivo, const QString& wsdl, int cUF = 43);
    // What the schema file finds wrong with a document; empty when it is valid.
    static QString validar(const QString& schema, const QString& xml);
    // The authority's own signature on a document it returns (protocols, event registrations), with the
    // server certificate of the test authority.
    QString assinar(const QString& xml, const QString& docElement, const QString& infElement) const;

private:
    void tratar(const std::string& servico, const httplib::Request& req, httplib::Response& res);
    QString verificar(const SefazServico& regras, const std::string& body, QString& dados, QString& cabecalho,
                      bool& compactada) const;

    TestPki FPki;
    std::unique_ptr<httplib::SSLServer> FServer;
    std::thread FThread;
    int FPort = 0;
    mutable std::mutex FMutex;
    std::map<std::string, SefazServico> FRegras;
    std::map<std::string, std::deque<SefazResposta>> FRespostas;
    std::map<std::string, SefazGerador> FGeradores;
    std::vector<SefazRequisicao> FRequisicoes;
};

} // namespace talvex::test
