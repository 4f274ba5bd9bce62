#include "nfse_simulador.h"

#include <QFile>
#include <chrono>
#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace talvex::test {

NFSeSimulador::NFSeSimulador(const TestPki& pki) : FPki(pki) {
    iniciar(FComCertificado, true);
    iniciar(FSemCertificado, false);
}

void NFSeSimulador::iniciar(Servidor& s, bool exigeCertificado) {
    const QByteArray cert = QFile::encodeName(FPki.serverCertFile),
                     key = QFile::encodeName(FPki.serverKeyFile), ca = QFile::encodeName(FPki.caFile);
    // With the authority given, the server demands a client certificate it issued.
    s.server = exigeCertificado
                   ? std::make_unique<httplib::SSLServer>(cert.constData(), key.constData(), ca.constData())
                   : std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
    auto tratar = [this](const httplib::Request& req, httplib::Response& res, const std::string& corpo,
                         std::vector<NFSeParte> partes) {
        NFSeRequisicao r;
        r.method = req.method;
        r.path = req.path;
        r.contentType = req.get_header_value("Content-Type");
        r.soapAction = req.get_header_value("SOAPAction");
        r.authorization = req.get_header_value("Authorization");
        r.body = corpo;
        r.partes = std::move(partes);
        if (req.ssl)
            if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                char buf[512];
                X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                r.clientSubject = buf;
                X509_free(peer);
            }
        NFSeResposta resposta;
        resposta.status = 404;
        resposta.contentType = "text/plain";
        resposta.body = "sem resposta";
        {
            std::lock_guard g(FMutex);
            FRequisicoes.push_back(r);
            auto it = FRespostas.find(req.path);
            if (it != FRespostas.end() && !it->second.empty()) {
                resposta = it->second.front();
                if (it->second.size() > 1)
                    it->second.pop_front();
            }
        }
        if (resposta.atrasoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(resposta.atrasoMs));
        res.status = resposta.status;
        res.set_content(resposta.body, resposta.contentType);
    };
    // The body is read raw, multipart bodies too, so that the tests see the bytes as sent.
    auto comCorpo = [tratar](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& leitor) {
        std::string corpo;
        std::vector<NFSeParte> partes;
        if (req.is_multipart_form_data())
            leitor(
                [&partes](const httplib::MultipartFormData& f) {
                    partes.push_back({f.name, f.filename, f.content_type, {}});
                    return true;
                },
                [&partes](const char* d, size_t n) {
                    partes.back().content.append(d, n);
                    return true;
                });
        else
            leitor([&corpo](const char* d, size_t n) {
                corpo.append(d, n);
                return true;
            });
        tratar(req, res, corpo, std::move(partes));
    };
    s.server->Post(R"(/.*)", comCorpo);
    s.server->Put(R"(/.*)", comCorpo);
    s.server->Get(R"(/.*)", [tratar](const httplib::Request& req, httplib::Response& res) {
        tratar(req, res, {}, {});
    });
    s.port = s.server->bind_to_any_port("127.0.0.1");
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    while (!s.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

NFSeSimulador::~NFSeSimulador() {
    for (Servidor* s : {&FComCertificado, &FSemCertificado}) {
        s->server->stop();
        s->thread.join();
    }
}

QString NFSeSimulador::url(const QString& path, bool exigeCertificado) const {
    return QStringLiteral("https://127.0.0.1:%1%2")
        .arg(exigeCertificado ? FComCertificado.port : FSemCertificado.port)
        .arg(path);
}

void NFSeSimulador::responder(const QString& path, const NFSeResposta& resposta) {
    std::lock_guard g(FMutex);
    FRespostas[path.toStdString()].push_back(resposta);
}

std::vector<NFSeRequisicao> NFSeSimulador::requisicoes() const {
    std::lock_guard g(FMutex);
    return FRequisicoes;
}

} // namespace talvex::test
