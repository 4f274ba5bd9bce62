#pragma once

// A municipality's NFS-e service on loopback: HTTPS on two ports, one demanding a client certificate of the
// test authority and one that asks for an optional one (a client that presents a certificate there is noted,
// so that a call sending one against its provider's setting is seen), any method and path. A path may be
// given a service: its kind (SOAP 1.1 or 1.2, plain XML, JSON, multipart) tells where the data message
// travels, which is found (also when the wrapper carries it as escaped text or CDATA, or a JSON member as
// Base64 of its gzip), checked against the service's schema and its signed elements (our verifier and
// xmlsec1), and refused as the city would. Answers are queued per path (status, content type, raw bytes or a
// fixture file, delay), the last one repeated; "{{Name}}" in an echoing answer is filled from the request's
// message. Every request is recorded as it arrived, with what was found in it.

#include "test_pki.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace talvex::test {

struct NFSeResposta {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    int atrasoMs = 0;
    // "{{Name}}" replaced by the text of the request message's first element (or JSON member) of that name.
    bool ecoar = false;
};

enum class NFSeTipoServico { Livre, Soap11, Soap12, Xml, Json, Multipart };

struct NFSeServico {
    NFSeTipoServico tipo = NFSeTipoServico::Livre;
    // The element that carries the data message inside the operation wrapper (its first element child, or
    // its text when that is XML); empty: the wrapper's first child is the message.
    QString elementoDados;
    QString campoJson = QStringLiteral("xml"); // the JSON member holding the message
    bool jsonCompactado = false;               // that member is Base64 of the gzip of the message
    QString schema;                            // XSD file of the message; empty: not checked
    QString elementoAssinado;                  // local name of each signed element; empty: unsigned
    QString namespaceAssinado;                 // its namespace (empty: none)
    QString idAttr = QStringLiteral("Id");     // "Id" or "ID"
    // SOAP kinds: the action the city expects, compared exactly (1.1: the "SOAPAction" header, which must be
    // there unless the action is empty; 1.2: the content type's "action" parameter, at most once). Unset: not
    // checked; empty: no action.
    std::optional<QString> acao;
    // SOAP kinds: the operation element, the first element under the Body, by local name and namespace
    // (empty: none). An empty name is not checked.
    QString elementoCorpo, namespaceCorpo;
    QString operacao; // the operation's name in the records (NFSeRequisicao::operacao)
};

struct NFSeParte {
    std::string name, filename, contentType, content;
};

// A multipart body is read as a server parses it: its parts, and no raw body.
struct NFSeRequisicao {
    std::string method, path, contentType, soapAction, authorization, body, clientSubject;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<NFSeParte> partes;
    QString dados;              // the data message found by the path's service
    QString cabecalho;          // the element inside the SOAP header, serialised
    QString erro;               // what the city refused; empty when accepted (or no service was given)
    std::string query;          // the address's query string, without "?"
    std::string alvo;           // the address as sent, percent-encoding and query included
    bool temSoapAction = false; // the "SOAPAction" header was sent (perhaps empty)
    QString operacao;           // the operation of the service that took the request
};

// Builds the answer of a route from its request, also when the route's service refused it (erro set); it
// may refuse it itself by setting erro.
using NFSeGerador = std::function<NFSeResposta(NFSeRequisicao&)>;

class NFSeSimulador {
public:
    explicit NFSeSimulador(const TestPki& pki);
    ~NFSeSimulador();
    NFSeSimulador(const NFSeSimulador&) = delete;
    NFSeSimulador& operator=(const NFSeSimulador&) = delete;

    // https://127.0.0.1:<port><path>; the port that demands the client certificate unless told otherwise.
    QString url(const QString& path, bool exigeCertificado = true) const;
    void configurar(const QString& path, const NFSeServico& servico);
    void responder(const QString& path, const NFSeResposta& resposta);
    // The answer read from a fixture file (the test's own folder).
    void responderArquivo(const QString& path, const QString& arquivo, int status = 200,
                          const std::string& contentType = "text/xml; charset=utf-8", bool ecoar = false);
    std::vector<NFSeRequisicao> requisicoes() const;
    // A route: requests of that method whose path matches the pattern (a whole-path regular expression)
    // and that have no service or queued answer of their own are checked by the service and answered by
    // the builder. Of several routes on a path, a SOAP request goes to the one whose operation element and
    // action it carries, else the one of its element, else the one of its action, else the first given
    // (whose checks then refuse it), as a server dispatches operations on one address.
    void rota(const std::string& metodo, const std::string& padrao, const NFSeServico& servico,
              NFSeGerador gerador);
    // The path's queued answers dropped, so that the next one given is the next one served.
    void esquecerRespostas(const QString& path);

    static std::string faultSoap11(const QString& codigo, const QString& texto);
    static std::string faultSoap12(const QString& codigo, const QString& texto);
    // The first request from `desde` on whose client certificate is not as its provider's setting says (one
    // presented exactly when `exigido`), named; empty when every one agrees.
    static QString certificadoContraConfiguracao(const std::vector<NFSeRequisicao>& requisicoes, size_t desde,
                                                 bool exigido);
    // The refusal of a request to a SOAP service: the fault of the sender in the service's kind, at 500.
    static NFSeResposta recusa(const NFSeServico& servico, const QString& erro);
    // What a service finds in a body, as the server does: the message, the SOAP header, or the refusal.
    static QString extrair(const NFSeServico& servico, const std::string& body,
                           const std::string& contentType, const std::vector<NFSeParte>& partes,
                           QString& dados, QString& cabecalho);

private:
    struct Servidor {
        std::unique_ptr<httplib::SSLServer> server;
        std::thread thread;
        int port = 0;
    };
    void iniciar(Servidor& s, bool exigeCertificado);
    QString verificar(const NFSeServico& servico, NFSeRequisicao& r) const;
    struct Rota;
    static const Rota* escolher(const std::vector<const Rota*>& candidatas, const NFSeRequisicao& r);

    TestPki FPki;
    Servidor FComCertificado, FSemCertificado;
    mutable std::mutex FMutex;
    std::map<std::string, NFSeServico> FServicos;
    std::map<std::string, std::deque<NFSeResposta>> FRespostas;
    std::vector<NFSeRequisicao> FRequisicoes;
    struct Rota {
        std::string metodo, padrao;
        NFSeServico servico;
        NFSeGerador gerador;
    };
    std::vector<Rota> FRotas;
};

} // namespace talvex::test
