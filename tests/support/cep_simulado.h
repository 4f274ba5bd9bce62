/*
 * Runs an HTTP server on its own thread for the life of the object and answers eight-digit lookups
 * with JSON. The constructor adds the route, binds a free loopback port, starts the thread and
 * returns once the server is running, so url() can be used straight away. The destructor stops the
 * server and joins the thread.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <httplib.h>
#include <thread>

namespace talvex::test {

// The postal-code service on loopback, answering as the public one does: 01001-000 is known, every other
// code is reported as not found.
class CepSimulado {
public:
    CepSimulado() {
        m_ws.Get(R"(/ws/(\d{8})/json/)", [](const httplib::Request& req, httplib::Response& res) {
            // The unknown code is the default and also goes out as a successful HTTP answer; a
            // client has to look at "erro".
            QJsonObject o{{"erro", true}};
            if (req.matches[1] == "01001000")
                o = QJsonObject{{"cep", "01001-000"},
                                {"logradouro", QStringLiteral("Praça da Sé")},
                                {"complemento", "lado ímpar"},
                                {"bairro", QStringLiteral("Sé")},
                                {"localidade", QStringLiteral("São Paulo")},
                                {"uf", "SP"},
                                {"ibge", "3550308"}};
            res.set_content(QJsonDocument(o).toJson().toStdString(), "application/json; charset=utf-8");
        });
        m_porta = m_ws.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_ws.listen_after_bind(); });
        while (!m_ws.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~CepSimulado() {
        // Makes listen_after_bind() return; without it the join would never end.
        m_ws.stop();
        m_thread.join();
    }
    CepSimulado(const CepSimulado&) = delete;
    CepSimulado& operator=(const CepSimulado&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/ws/").arg(m_porta); }

private:
    httplib::Server m_ws;
    int m_porta = 0;
    std::thread m_thread;
};

} // namespace talvex::test
