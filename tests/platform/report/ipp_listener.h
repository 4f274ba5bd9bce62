/*
 * Runs an HTTP server on its own thread and records the print requests it receives, so that a test
 * can inspect what was sent. A POST is parsed into a Job, stored under the mutex and answered with
 * the request's own id. The object is ready when the constructor returns; a test then prints to
 * address() and reads jobs().
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace reporttest {

// A print server on loopback that takes one IPP request per POST, keeps its operation, attributes and
// document bytes, and answers "successful-ok" with a job id, as a CUPS queue does.
class IppListener {
public:
    struct Job {
        int operation = 0;
        QString resource;
        QString contentType;
        QMap<QString, QString> attributes; // first value of each, as text
        QByteArray document;
    };

    IppListener() {
        // The handler runs on the server's threads while the test reads from its own, hence the
        // lock around the list.
        m_server.Post(R"(/printers/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            Job job;
            job.resource = QString::fromStdString(req.path);
            job.contentType = QString::fromStdString(req.get_header_value("Content-Type"));

            const QByteArray body = QByteArray::fromStdString(req.body);
            const int requestId = parse(body, job);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Stored before the answer goes out, so a client that has its reply will find the
                // job in jobs().
                m_jobs.push_back(job);
            }
            res.set_content(answer(requestId).toStdString(), "application/ipp");
        });
        // The system picks a free port, so listeners don't collide.
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~IppListener() {
        m_server.stop();
        // The thread returns from listening only after stop(), so joining first would hang.
        m_thread.join();
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
    // Returns a copy, which later requests can't change.
    std::vector<Job> jobs() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_jobs;
    }

    int port = 0;

private:
    // The casts keep bytes from 0x80 up from turning negative where char is signed.
    static int be16(const QByteArray& b, int at) { return (quint8(b[at]) << 8) | quint8(b[at + 1]); }

    // Request: version, operation, request id, attribute groups up to the end tag 0x03, then the document.
    static int parse(const QByteArray& b, Job& job) {
        // Eight header bytes and one tag are the minimum; anything shorter is kept without an
        // operation and answered with id 0.
        if (b.size() < 9)
            return 0;
        job.operation = be16(b, 2);
        const int requestId =
            (quint8(b[4]) << 24) | (quint8(b[5]) << 16) | (quint8(b[6]) << 8) | quint8(b[7]);
        int at = 8;
        while (at < b.size()) {
            const quint8 tag = quint8(b[at++]);
            if (tag == 0x03)
                break;
            if (tag < 0x10)
                continue; // a group starts
            const int nameLen = be16(b, at);
            at += 2;
            const QString name = QString::fromUtf8(b.mid(at, nameLen));
            at += nameLen;
            const int valueLen = be16(b, at);
            at += 2;
            const QByteArray value = b.mid(at, valueLen);
            at += valueLen;
            // Further values of the same attribute arrive with an empty name and are skipped.
            if (!name.isEmpty() && !job.attributes.contains(name))
                job.attributes[name] = QString::fromUtf8(value);
        }
        job.document = b.mid(at);
        return requestId;
    }

    static QByteArray attribute(quint8 tag, const QByteArray& name, const QByteArray& value) {
        QByteArray a;
        a += char(tag);
        a += char(name.size() >> 8);
        a += char(name.size() & 0xff);
        a += name;
        a += char(value.size() >> 8);
        a += char(value.size() & 0xff);
        a += value;
        return a;
    }

    static QByteArray answer(int requestId) {
        // The explicit length keeps the zero bytes, at which a plain C string would end.
        QByteArray a("\x02\x00\x00\x00", 4);
        for (int shift : {24, 16, 8, 0})
            a += char((requestId >> shift) & 0xff);
        a += char(0x01);
        a += attribute(0x47, "attributes-charset", "utf-8");
        a += attribute(0x48, "attributes-natural-language", "en");
        a += char(0x02);
        a += attribute(0x21, "job-id", QByteArray("\x00\x00\x00\x07", 4));
        a += char(0x03);
        return a;
    }

    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Job> m_jobs;
};

} // namespace reporttest
