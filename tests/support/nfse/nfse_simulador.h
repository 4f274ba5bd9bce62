#pragma once

// A municipality's NFS-e service on loopback: HTTPS on two ports, one demanding a client certificate of the
// test authority and one not, any method and path. Answers are queued per path (status, content type, raw
// bytes, delay), the last one repeated; every request is recorded as it arrived.

#include "test_pki.h"

#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
};

struct NFSeParte {
    std::string name, filename, contentType, content;
};

// A multipart body is read as a server parses it: its parts, and no raw body.
struct NFSeRequisicao {
    std::string method, path, contentType, soapAction, authorization, body, clientSubject;
    std::vector<NFSeParte> partes;
};

class NFSeSimulador {
public:
    explicit NFSeSimulador(const TestPki& pki);
    ~NFSeSimulador();
    NFSeSimulador(const NFSeSimulador&) = delete;
    NFSeSimulador& operator=(const NFSeSimulador&) = delete;

    // https://127.0.0.1:<port><path>; the port that demands the client certificate unless told otherwise.
    QString url(const QString& path, bool exigeCertificado = true) const;
    void responder(const QString& path, const NFSeResposta& resposta);
    std::vector<NFSeRequisicao> requisicoes() const;

private:
    struct Servidor {
        std::unique_ptr<httplib::SSLServer> server;
        std::thread thread;
        int port = 0;
    };
    void iniciar(Servidor& s, bool exigeCertificado);

    TestPki FPki;
    Servidor FComCertificado, FSemCertificado;
    mutable std::mutex FMutex;
    std::map<std::string, std::deque<NFSeResposta>> FRespostas;
    std::vector<NFSeRequisicao> FRequisicoes;
};

} // namespace talvex::test
