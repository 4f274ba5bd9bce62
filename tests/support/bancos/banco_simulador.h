#pragma once

// A bank's registration API on loopback: HTTPS on three ports, one demanding a client certificate of the test
// authority, one demanding any client certificate (the supplied PKCS#12 files, whatever their issuer) and one
// not. Token routes check what a bank's token endpoint checks (the Basic header, the form
// body, the RS256 assertion against a public key) and answer a token with its lifetime, a 401 JSON or a 502
// text; other routes answer from scripted cases (status, headers, body, compression, delay), the last one
// repeated. Every request is recorded as it arrived.

#include "test_pki.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace talvex::test {

enum class BancoCompressao { Nenhuma, Gzip, Zlib, Zip };

struct BancoResposta {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    BancoCompressao compressao = BancoCompressao::Nenhuma;
    int atrasoMs = 0;
};

// A token endpoint. The grant decides what is checked: "client_credentials" the Basic header (client id and
// secret), "password" also the username and password form fields, "urn:ietf:params:oauth:grant-type:jwt-
// bearer" the assertion's RS256 signature with the public key of `certificadoJwtPem`.
struct BancoToken {
    std::string grant = "client_credentials";
    std::string clientId, clientSecret;
    std::string usuario, senha;
    QByteArray certificadoJwtPem;
    std::string token = "tok-simulado";
    int expiresIn = 3600;      // negative: no expires_in member
    int status = 200;          // 401: the refusal as JSON; 502: "Bad Gateway" as text; others: body below
    std::string body;          // used instead of the token answer when not empty
    std::string escopo;        // when set, the form's scope must be this one
    bool somenteBasic = false; // the client id and secret must travel only in the Basic header
    // JWT bearer: when jwtAud is set, the assertion's claims must name it as "aud" and jwtVer as "ver", and
    // its "iat"/"exp" window (at most two hours) must hold jwtAgora (Unix seconds; 0: the machine's clock).
    std::string jwtAud, jwtVer;
    long long jwtAgora = 0;
    bool semBasic = false; // no Authorization header at all: the form's username and password are the login
    std::vector<std::pair<std::string, std::string>> cabecalhos; // header lines demanded with their values
};

// What the routes under a path demand before they answer (a bank's own checks): query parameters and header
// lines with their values. A request that lacks one is refused with 401 naming what it lacked.
struct BancoExigencia {
    std::vector<std::pair<std::string, std::string>> query, headers;
};

struct BancoRequisicao {
    std::string method, path, query, body, clientSubject;
    std::string target; // the request line's path and query as they were sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::map<std::string, std::string> form; // the parameters of the query string and a form body
    std::string erro;                        // what a token route refused; empty when it answered a token
    std::string header(const std::string& nome) const;
};

// A SOAP service of a bank: what it checks before it answers from the scripted cases of its path. A request
// that breaks a check is answered with HTTP 500 and a SOAP fault saying what was wrong (also kept in `erro`).
struct BancoSoapGrupo {
    std::string elemento;                  // local name of the element whose children are checked
    std::vector<std::string> ordem;        // the local names its children may have, in the schema's order
    std::vector<std::string> obrigatorios; // those that must be there
};
struct BancoSoap {
    std::string soapAction;  // compared without its quotes
    std::string contentType; // compared whole, letter case and blanks ignored
    std::vector<std::pair<std::string, std::string>> namespaces; // prefix and URI the request must declare
    std::string bearer; // when set, "Authorization: Bearer <bearer>" is demanded
    std::vector<BancoSoapGrupo> grupos;
};
// What the request breaks of the service's checks; empty when it passes.
std::string checarSoap(const BancoSoap& s, const BancoRequisicao& r);
// A SOAP 1.1 fault envelope with that text.
std::string falhaSoap(const std::string& texto);

class BancoSimulador {
public:
    explicit BancoSimulador(const TestPki& pki);
    ~BancoSimulador();
    BancoSimulador(const BancoSimulador&) = delete;
    BancoSimulador& operator=(const BancoSimulador&) = delete;

    QString url(const QString& path, bool exigeCertificado = false) const;
    // The port that demands a client certificate of any issuer.
    QString urlQualquerCertificado(const QString& path) const;
    void token(const QString& path, const BancoToken& t);
    void responder(const QString& path, const BancoResposta& r);
    void soap(const QString& path, const BancoSoap& s);
    void exigir(const QString& prefixo, const BancoExigencia& e);
    // A bank's own check of the requests under a path prefix (a signature, headers that must be absent): a
    // non-empty answer refuses the request with 401 and that text.
    void verificar(const QString& prefixo, std::function<std::string(const BancoRequisicao&)> v);
    // The port that asks for a client certificate without demanding one (what a client presents is recorded).
    QString urlCertificadoOpcional(const QString& path) const;
    std::vector<BancoRequisicao> requisicoes() const;
    // Forgets the scripted answers and the recorded requests (the token routes stay).
    void reiniciar();
    std::vector<BancoRequisicao> requisicoes(const std::string& path) const;

    static std::string gzip(const std::string& claro, BancoCompressao modo);

private:
    struct Servidor {
        std::unique_ptr<httplib::SSLServer> server;
        std::thread thread;
        int port = 0;
    };
    enum class Exige { Nada, DaAutoridade, Qualquer, Opcional };
    void iniciar(Servidor& s, Exige exige);

    TestPki FPki;
    Servidor FComCertificado, FSemCertificado, FQualquerCertificado, FCertificadoOpcional;
    mutable std::mutex FMutex;
    std::map<std::string, BancoToken> FTokens;
    std::map<std::string, BancoSoap> FSoap;
    std::map<std::string, std::deque<BancoResposta>> FRespostas;
    std::map<std::string, BancoExigencia> FExigencias;
    std::map<std::string, std::function<std::string(const BancoRequisicao&)>> FVerificacoes;
    std::vector<BancoRequisicao> FRequisicoes;
};

} // namespace talvex::test
