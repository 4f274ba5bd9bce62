/*
 * Serves a login and five catalogue resources over HTTPS on a thread of its own, and logs the
 * requests these routes receive. A test reads the port from base or porta, lets the client talk to
 * the server, and then checks the log through pedidos. The log, the fixed reply and the id counter
 * are shared between the test and the handler threads under one mutex.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talvex::test {

// The ordering app's REST server on loopback over HTTPS: a login that hands out a token, the catalogue
// resources under /v1/, and its own banner for any other path. Requests without the token are refused.
class AppPedidosSimulado {
public:
    // A request as it arrived. The field chave is the x-api-key header, empty when the client sent
    // none.
    struct Pedido {
        std::string metodo, caminho, corpo, chave;
    };

    AppPedidosSimulado(const QString& certificado, const QString& chave) {
        m_ws = std::make_unique<httplib::SSLServer>(certificado.toLocal8Bit().constData(),
                                                    chave.toLocal8Bit().constData());
        m_ws->Post("/v1/authorization", [this](const httplib::Request& req, httplib::Response& res) {
            // Logged before the credentials are checked, so failed logins appear in pedidos too.
            registrar(req);
            // A body that is not a JSON object gives an empty one, whose missing fields read as
            // empty text and fail the comparison.
            const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            if (o.value(QStringLiteral("usuario")).toString() == QStringLiteral("loja") &&
                o.value(QStringLiteral("senha")).toString() == QStringLiteral("s3nh@"))
                res.set_content(R"({"sucesso":true,"content":{"token":"tok-123"}})", "application/json");
            else
                res.set_content(R"({"sucesso":false,"mensagem":"Usuário ou senha inválidos"})",
                                "application/json");
        });
        // One handler serves the four methods of all resources. It logs first and locks later:
        // registrar takes the same mutex, which is not recursive, so calling it under the lock
        // below would hang.
        const auto recurso = [this](const httplib::Request& req, httplib::Response& res) {
            registrar(req);
            // The header is compared whole, so the client has to send the word Bearer in front of
            // the token here as well.
            if (req.get_header_value("x-api-key") != "Bearer tok-123") {
                res.status = 401;
                res.set_content(R"({"sucesso":false,"mensagem":"Token inválido"})", "application/json");
                return;
            }
            std::lock_guard<std::mutex> l(m_mutex);
            const std::string nome = req.matches[1];
            // A reply set through responder takes the place of the normal one for every resource
            // and method until it is set to empty again. The login is not affected.
            if (!resposta.empty()) {
                res.set_content(resposta, "application/json");
                return;
            }
            // A first post to /v1/produto answers {"sucesso":true,"content":{"id_produto":101}}.
            // The resource name comes from the path, and the counter is shared by all resources,
            // so a post to grupo next gets 102. Other methods answer success alone.
            res.set_content(req.method == "POST" ? R"({"sucesso":true,"content":{"id_)" + nome + R"(":)" +
                                                       std::to_string(++m_id) + "}}"
                                                 : std::string(R"({"sucesso":true})"),
                            "application/json");
        };
        // The pattern has to cover the whole path: /v1/mesa and /v1/mesa/7 match, /v1/mesa/7/x
        // does not. No GET route is registered, so a GET ends in the handler below.
        const char* rota = R"(/v1/(grupo|produto|mesa|precificacao|produto_precificacao)(/[^/]*)?)";
        m_ws->Post(rota, recurso);
        m_ws->Put(rota, recurso);
        m_ws->Patch(rota, recurso);
        m_ws->Delete(rota, recurso);
        // For a path without a route, the library's 404 becomes a 200 with plain text, so a client
        // cannot recognise a wrong address by the status and has to look at the content.
        m_ws->set_error_handler([](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("WK Server - 1.0", "text/plain");
        });
        m_porta = m_ws->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_ws->listen_after_bind(); });
        // Waits for the loop to run, so a client can connect as soon as the constructor returns.
        while (!m_ws->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~AppPedidosSimulado() {
        // Stopping ends the listening loop, without which join would never return.
        m_ws->stop();
        m_thread.join();
    }
    AppPedidosSimulado(const AppPedidosSimulado&) = delete;
    AppPedidosSimulado& operator=(const AppPedidosSimulado&) = delete;

    // Ends in a slash, so a resource name can be appended directly.
    QString base() const { return QStringLiteral("https://127.0.0.1:%1/v1/").arg(m_porta); }
    int porta() const { return m_porta; }
    std::vector<Pedido> pedidos() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos;
    }
    void responder(const std::string& json) {
        std::lock_guard<std::mutex> l(m_mutex);
        resposta = json;
    }

private:
    // Takes the mutex itself, so callers must not hold it. The path is logged without its query
    // string.
    void registrar(const httplib::Request& req) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_pedidos.push_back({req.method, req.path, req.body, req.get_header_value("x-api-key")});
    }

    std::unique_ptr<httplib::SSLServer> m_ws;
    int m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Pedido> m_pedidos;
    std::string resposta;
    int m_id = 100;
};

} // namespace talvex::test
