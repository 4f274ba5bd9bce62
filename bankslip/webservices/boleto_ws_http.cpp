/*
 * Sends one HTTP request from the state held in THTTPSend and writes the answer back into the same
 * members. HTTPMethod takes the body and header lines out, refuses any address that is not https,
 * fills a request for the platform client and executes it. Callers must therefore set Headers and
 * Document again before each request, while TLS material, proxy and timeout carry over.
 */
#include "bankslip/webservices/boleto_ws_http.h"

#include "platform/net/http_client.h"

#include <QFile>
#include <QUrl>

namespace talvex::bankslip::ws {

QByteArray LerArquivo(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace {

// Why no answer came, in the operator's words; the transport's own text follows for the support desk.
QString motivo(const net::HttpResponse& a, int timeoutMs) {
    if (a.bodyTooLarge)
        return a.errorText;
    switch (a.curlCode) {
    case 28:
        return QStringLiteral("Tempo limite de %1 ms esgotado sem resposta completa do servidor (%2)")
            .arg(timeoutMs)
            .arg(a.errorText);
    // In libcurl's numbering 6 is a host name that did not resolve and 7 a failed connection; the
    // operator gets one text for both.
    case 6:
    case 7:
        return QStringLiteral("Não foi possível conectar ao servidor (%1)").arg(a.errorText);
    case 61:
        return QStringLiteral("Resposta compactada inválida (%1)").arg(a.errorText);
    default:
        return QStringLiteral("Falha na comunicação com o servidor (%1)").arg(a.errorText);
    }
}

} // namespace

void THTTPSend::Clear() {
    Headers.clear();
    Cookies.clear();
    MimeType.clear();
    Document.clear();
    ResultCode = 0;
    ResultString.clear();
    LastErrorCode = 0;
    LastErrorDesc.clear();
}

void THTTPSend::ClearTls() {
    PFX.clear();
    PFXFile.clear();
    PrivateKey.clear();
    PrivateKeyFile.clear();
    Certificate.clear();
    CertificateFile.clear();
}

bool THTTPSend::HTTPMethod(const QString& metodo, const QString& url) {
    ResultCode = 0;
    ResultString.clear();
    LastErrorCode = 0;
    LastErrorDesc.clear();
    // Taken out before the first possible failure, so that after a refused address neither the
    // request body nor its headers can be mistaken for an answer.
    const QByteArray corpo = Document;
    Document.clear();
    Cookies.clear();
    const QStringList linhas = Headers;
    Headers.clear();

    // Credentials travel only over verified TLS.
    if (QUrl(url).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0) {
        ResultCode = 500;
        LastErrorCode = 500;
        LastErrorDesc = QStringLiteral("Endereço recusado, somente https é aceito: %1").arg(url);
        return false;
    }

    net::HttpRequest r;
    r.method = metodo.toLatin1();
    r.url = url;
    r.body = corpo;
    r.contentType = MimeType;
    r.timeoutMs = Timeout > 0 ? Timeout : 30000;
    r.maxResponseBytes = MaxResponseBytes;
    for (const QString& l : linhas) {
        // Only the first colon splits, so a value may contain more of them; a line with no colon
        // or no name is dropped.
        const qsizetype c = l.indexOf(QLatin1Char(':'));
        if (c > 0)
            r.headers.append({l.left(c).trimmed().toUtf8(), l.mid(c + 1).trimmed().toUtf8()});
    }
    r.tls.caFile = CAFile;
    // PKCS#12 wins over PEM, and bytes win over a file. A PFX file that cannot be read gives empty
    // bytes, so the PEM settings are tried next.
    r.tls.clientPkcs12 = !PFX.isEmpty() ? PFX : PFXFile.isEmpty() ? QByteArray() : LerArquivo(PFXFile);
    if (r.tls.clientPkcs12.isEmpty()) {
        r.tls.clientCertPem = !Certificate.isEmpty() ? Certificate : LerArquivo(CertificateFile);
        r.tls.clientKeyPem = !PrivateKey.isEmpty() ? PrivateKey : LerArquivo(PrivateKeyFile);
        if (r.tls.clientCertPem.isEmpty())
            r.tls.clientKeyPem.clear(); // a key alone only signs (JWT); no client certificate then
        r.tls.clientKeyPassword = QString::fromUtf8(KeyPassword);
    } else {
        r.tls.clientPkcs12Password = QString::fromUtf8(KeyPassword);
    }
    if (!ProxyHost.isEmpty()) {
        r.proxy.host = ProxyHost;
        r.proxy.port = ProxyPort.toInt();
        r.proxy.user = ProxyUser;
        r.proxy.password = ProxyPass;
    }

    net::HttpClient client;
    const net::HttpResponse a = client.execute(r);
    for (const auto& h : a.headers) {
        Headers.append(QString::fromLatin1(h.first) + QStringLiteral(": ") + QString::fromLatin1(h.second));
        // Attributes after the first ";" are cut: "SID=abc; Path=/" is kept as "SID=abc".
        if (h.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            Cookies.append(QString::fromLatin1(
                h.second.left(h.second.indexOf(';') < 0 ? h.second.size() : h.second.indexOf(';'))));
    }
    if (!a.protocol.isEmpty())
        Protocol = QString::fromLatin1(a.protocol);
    if (!a.transportOk()) {
        // No (complete) answer: the code callers read as "the host could not be reached".
        ResultCode = 500;
        LastErrorCode = a.curlCode;
        LastErrorDesc = motivo(a, r.timeoutMs);
        return false;
    }
    // An HTTP error status also ends in true, since an answer came; callers must look at
    // ResultCode.
    ResultCode = a.httpCode;
    ResultString = QString::fromLatin1(a.statusText);
    Document = a.body;
    return true;
}

} // namespace talvex::bankslip::ws
