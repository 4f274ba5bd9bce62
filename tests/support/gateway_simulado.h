/*
 * Serves three HTTP routes on its own thread, records each request they get and answers with what
 * the test has set. The server's handlers and the test meet in shared state: the request list and
 * the /status and /enviar answers are guarded by one mutex, the ping status and the hang switch
 * are atomics. The constructor returns once the server is running, so porta() is usable at once.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talvex::test {

// The company's WhatsApp gateway on loopback: /ping, /status and /enviar as the real program answers them.
// Each answer is set by the test; every request is recorded.
class GatewaySimulado {
public:
    struct Pedido {
        std::string metodo, caminho, corpo, contentType;
    };

    GatewaySimulado() {
        m_ws.Get("/ping", [this](const httplib::Request& req, httplib::Response& res) {
            registrar(req);
            res.status = pingStatus;
            res.set_content("pong", "text/plain");
        });
        m_ws.Get("/status", [this](const httplib::Request& req, httplib::Response& res) {
            // Called before the lock below is taken: registrar() locks the same mutex, which is
            // not recursive.
            registrar(req);
            std::lock_guard<std::mutex> l(m_mutex);
            res.status = statusCodigo;
            res.set_content(statusCorpo, "application/json");
        });
        m_ws.Post("/enviar", [this](const httplib::Request& req, httplib::Response& res) {
            // Recorded before the possible hang, so a test can see the request while its answer is
            // still held. The hold lasts at most 1000 turns of 10 ms, about 10 s.
            registrar(req);
            // A hung gateway: holds the answer until the client gives up or the simulation ends.
            for (int i = 0; travarEnvio && !m_parando && i < 1000; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Locked after the hold, so pedidos() and the setters stay usable during it.
            std::lock_guard<std::mutex> l(m_mutex);
            res.status = envioStatus;
            res.set_content(envioCorpo, "application/json");
        });
        m_porta = m_ws.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_ws.listen_after_bind(); });
        while (!m_ws.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~GatewaySimulado() {
        // Set before stop() so that a held /enviar leaves its loop at the next 10 ms turn instead
        // of delaying the join.
        m_parando = true;
        m_ws.stop();
        m_thread.join();
    }
    GatewaySimulado(const GatewaySimulado&) = delete;
    GatewaySimulado& operator=(const GatewaySimulado&) = delete;

    QString porta() const { return QString::number(m_porta); }
    std::vector<Pedido> pedidos() {
        // The copy is made under the lock, so the caller can walk it while new requests arrive.
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos;
    }
    void definirStatus(int codigo, const std::string& corpo) {
        std::lock_guard<std::mutex> l(m_mutex);
        statusCodigo = codigo;
        statusCorpo = corpo;
    }
    void definirEnvio(int codigo, const std::string& corpo) {
        std::lock_guard<std::mutex> l(m_mutex);
        envioStatus = codigo;
        envioCorpo = corpo;
    }

    // Tests write these two directly and handlers read them without the mutex, hence the atomics.
    std::atomic<int> pingStatus{200};
    std::atomic<bool> travarEnvio{false};

private:
    void registrar(const httplib::Request& req) {
        std::lock_guard<std::mutex> l(m_mutex);
        m_pedidos.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type")});
    }

    httplib::Server m_ws;
    int m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Pedido> m_pedidos;
    int statusCodigo = 200;
    std::string statusCorpo = R"({"status":"DESCONECTADO"})";
    int envioStatus = 200;
    std::string envioCorpo = R"({"info":"conectado"})";
    std::atomic<bool> m_parando{false};
};

} // namespace talvex::test
