#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace talvex::bankslip::ws {

inline const QString kCRLF = QStringLiteral("\r\n");

// The file's bytes; empty when it cannot be read.
QByteArray LerArquivo(const QString& nome);

// The HTTP client a writer shares with its token client: one request at a time over the certificate-bearing
// transport of platform/net, its state kept for the log after the request. Only https addresses are sent;
// the server is verified, redirects are not followed and answers are bounded.
class THTTPSend {
public:
    // Request header lines ("Name: value") in order; after a request, the answer's lines.
    QStringList Headers;
    QStringList Cookies; // "name=value" of the answer's Set-Cookie lines
    QByteArray MimeType;
    QByteArray Document; // request body before the request, answer body after it
    QString Protocol = QStringLiteral("1.1");
    int Timeout = 5000;
    qint64 MaxResponseBytes = 8LL * 1024 * 1024;

    int ResultCode = 0;
    QString ResultString;
    int LastErrorCode = 0; // transport error of the last request; 0 when an answer came
    QString LastErrorDesc;

    // TLS material: PKCS#12 (bytes or file) or PEM/DER key and certificate (bytes or files).
    QByteArray KeyPassword;
    QByteArray PFX;
    QString PFXFile;
    QByteArray PrivateKey;
    QString PrivateKeyFile;
    QByteArray Certificate;
    QString CertificateFile;
    QString CAFile;

    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;

    // Headers, cookies, body, MIME type and results; the TLS material and proxy stay.
    void Clear();
    void ClearTls();
    // Sends the request; false (with ResultCode 500 and LastErrorDesc) when no answer came.
    bool HTTPMethod(const QString& metodo, const QString& url);
};

} // namespace talvex::bankslip::ws
