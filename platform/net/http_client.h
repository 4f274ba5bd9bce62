#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>

// OpenSSL's certificate and key objects, named without pulling in its headers.
struct x509_st;
struct evp_pkey_st;

namespace talvex::net {

enum class TlsVersion { Tls10, Tls11, Tls12, Tls13 };

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// TLS material shared by every protocol. The server certificate is always verified against the system
// store plus the authorities of caFile.
struct TlsSettings {
    QString caFile;               // PEM file of extra authorities, added to the system store
    QByteArray clientPkcs12;      // client certificate and key as PKCS#12 bytes ...
    QString clientPkcs12Password; // ... and their password
    QByteArray clientCertPem;     // or as PEM (certificate, then optional chain) or one DER certificate
    QByteArray clientKeyPem;      // PEM (may be encrypted with clientKeyPassword) or DER private key
    QString clientKeyPassword;
    // or as loaded objects: a key that never leaves its hardware token is only reachable this way. The
    // owner keeps both alive for as long as the request may run.
    x509_st* clientCert = nullptr;
    evp_pkey_st* clientKey = nullptr;
    std::shared_ptr<const void> clientHandleOwner;
    TlsVersion minVersion = TlsVersion::Tls12;
};

struct ProxySettings {
    QString host; // empty: no proxy
    int port = 0;
    QString user;
    QString password;
};

struct HttpRequest {
    // Any method by name; a GET with a body sends the body (some bank APIs query that way).
    QByteArray method = "GET";
    QString url;
    HeaderList headers;
    QByteArray body;
    QByteArray contentType;
    int timeoutMs = 30000;
    // Largest answer body accepted; a longer one ends the call with an error instead of filling memory.
    qint64 maxResponseBytes = DefaultMaxResponseBytes;
    ProxySettings proxy;
    TlsSettings tls;
    // Called as the answer arrives, with the bytes received and the total announced (0 when unknown).
    std::function<void(qint64 received, qint64 total)> progress;

    static constexpr qint64 DefaultMaxResponseBytes = 256LL * 1024 * 1024;
};

struct HttpResponse {
    int httpCode = 0;
    HeaderList headers;
    QByteArray body;
    QByteArray statusText;     // reason phrase of the status line ("Not Found"); empty when none came
    QByteArray protocol;       // HTTP version of the status line ("1.1", "2")
    int curlCode = 0;          // 0 when the exchange completed (whatever the HTTP code)
    QString errorText;         // curl's error text, empty on success
    bool bodyTooLarge = false; // the answer passed maxResponseBytes (curlCode is then set too)

    bool transportOk() const { return curlCode == 0; }
    // First header of that name (case-insensitive), empty when absent.
    QByteArray header(const QByteArray& name) const;
};

// Synchronous HTTP(S). One request at a time per object; abort() may be called from another thread and makes
// the running request return with curl's "aborted by callback" error.
class HttpClient {
public:
    HttpResponse execute(const HttpRequest& request);
    void abort() { m_abort = true; }

private:
    std::atomic<bool> m_abort{false};
};

} // namespace talvex::net
