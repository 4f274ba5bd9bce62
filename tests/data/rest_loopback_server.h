/*
 * Gives the REST tests a real HTTP server that runs in its own thread and answers from a handler
 * the test can swap at any time. A request is recorded first, then checked for pooler and
 * credentials, and passed to the handler only if both match. Tests read the recorded requests back
 * to see what the client really sent. The handler and the request list are shared between the
 * server's threads and the test, so both are reached under one mutex.
 */
#pragma once

// A REST data server on loopback, speaking the pooler protocol the client uses: POST /<pooler>/<operation>
// with a JSON body, HTTP basic credentials, {"error": text} with a non-2xx status on failure.

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace talvex::test {

class LoopbackDataServer {
public:
    struct Request {
        QString Operation;
        QString Authorization;
        QJsonObject Body;
    };
    struct Answer {
        int Status = 200;
        QJsonObject Body;
        std::string Location; // sent with a redirect status
    };
    using Handler = std::function<Answer(const QString& operation, const QJsonObject& body)>;

    LoopbackDataServer(const QString& user, const QString& password, const QString& pooler)
        : m_expectedAuth(QStringLiteral("Basic ") +
                         QString::fromLatin1((user + QLatin1Char(':') + password).toUtf8().toBase64())) {
        const std::string prefix = "/" + pooler.toStdString() + "/";
        // The first group captures the pooler, the second the operation, which must be in
        // lower-case letters to match.
        m_server.Post(R"(/([^/]+)/([a-z]+))", [this, prefix](const httplib::Request& req,
                                                             httplib::Response& res) {
            Request r;
            r.Operation = QString::fromStdString(req.matches[2]);
            r.Authorization = QString::fromStdString(req.get_header_value("Authorization"));
            // A body that is not valid JSON becomes an empty object instead of an error.
            r.Body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            Handler handler;
            {
                // The request is stored before any check, so refused ones can be inspected too.
                // The handler is copied and later called without the lock; a handler that calls
                // Requests() or SetHandler() would otherwise deadlock.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.append(r);
                handler = m_handler;
            }
            Answer a;
            // The order decides the answer: an unknown pooler gives 404 even with bad credentials,
            // and "connect" succeeds without ever reaching the handler.
            if ("/" + std::string(req.matches[1]) + "/" != prefix) {
                a = {404, QJsonObject{{QStringLiteral("error"), QStringLiteral("pooler desconhecido")}}};
            } else if (r.Authorization != m_expectedAuth) {
                a = {401,
                     QJsonObject{{QStringLiteral("error"), QStringLiteral("Usuário ou senha inválidos")}}};
            } else if (r.Operation == QLatin1String("connect")) {
                a = {200, QJsonObject{{QStringLiteral("result"), true}}};
            } else if (handler) {
                a = handler(r.Operation, r.Body);
            } else {
                a = {500, QJsonObject{{QStringLiteral("error"), QStringLiteral("sem resposta")}}};
            }
            res.status = a.Status;
            if (!a.Location.empty())
                res.set_header("Location", a.Location);
            res.set_content(QJsonDocument(a.Body).toJson(QJsonDocument::Compact).toStdString(),
                            "application/json");
        });
        // Binding happens before the thread starts, so the port chosen by the system is known once
        // the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackDataServer() {
        // Stopping makes the listening call return, which lets join finish; destroying a thread
        // that is still joinable would terminate the process.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    int Port() const { return m_port; }
    void SetHandler(Handler handler) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handler = std::move(handler);
    }
    QList<Request> Requests() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy made under the lock, so callers can walk through it while new requests
        // arrive.
        return m_requests;
    }
    QList<Request> Requests(const QString& operation) const {
        QList<Request> out;
        for (const Request& r : Requests())
            if (r.Operation == operation)
                out.append(r);
        return out;
    }

private:
    QString m_expectedAuth;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    Handler m_handler;
};

} // namespace talvex::test
