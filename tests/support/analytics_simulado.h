/*
 * Runs a small HTTP server on its own thread and keeps the raw body of each post to /collect. The
 * constructor returns once the server is listening, so url can be used at once. Handlers write the
 * bodies under a mutex, and corpos and hits work on copies taken under it.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace talvex::test {

// The analytics service's collection endpoint on loopback: records every hit's form fields in order, and
// may answer late.
class AnalyticsSimulado {
public:
    using Hit = QList<QPair<QString, QString>>;

    AnalyticsSimulado() {
        m_ws.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock is released before the delay below, so a test can already see a hit
                // whose answer is still pending.
                std::lock_guard<std::mutex> l(m_mutex);
                m_corpos.push_back(QByteArray::fromStdString(req.body));
            }
            // Waits in steps of 10 ms, so 250 gives 25 steps and anything below 10 gives none. The
            // flag is read at each step so that closing the server does not wait out a long delay.
            for (int i = 0; i < atrasoMs / 10 && !m_parando; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("GIF89a", "image/gif");
        });
        m_porta = m_ws.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_ws.listen_after_bind(); });
        // The port is bound before the thread starts, but requests are served only once the loop
        // runs.
        while (!m_ws.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~AnalyticsSimulado() {
        // Set before stop and join, because join waits for handlers still in their delay.
        m_parando = true;
        m_ws.stop();
        m_thread.join();
    }
    AnalyticsSimulado(const AnalyticsSimulado&) = delete;
    AnalyticsSimulado& operator=(const AnalyticsSimulado&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/collect").arg(m_porta); }
    std::vector<QByteArray> corpos() {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_corpos;
    }
    // Each body read as the form it is (Windows-1252 text).
    std::vector<Hit> hits() {
        std::vector<Hit> r;
        for (const QByteArray& c : corpos()) {
            Hit h;
            for (const QByteArray& par : c.split('&')) {
                // Splits at the first equals sign, so a value may contain others: a=b=c gives a
                // and b=c.
                const int igual = par.indexOf('=');
                const auto texto = [](const QByteArray& b) {
                    // Escapes become bytes first and each byte then one character, so %E7 reads as
                    // ç. A plus sign stays a plus.
                    return QString::fromLatin1(QByteArray::fromPercentEncoding(b));
                };
                h.append({texto(par.left(igual)), texto(par.mid(igual + 1))});
            }
            r.push_back(h);
        }
        return r;
    }

    // Atomic because a test may change it while a handler on a server thread reads it.
    std::atomic<int> atrasoMs{0};

private:
    httplib::Server m_ws;
    int m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<QByteArray> m_corpos;
    std::atomic<bool> m_parando{false};
};

} // namespace talvex::test
