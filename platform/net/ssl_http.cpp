/*
 * Carries out the HTTP exchange of the base class with HttpClient. Execute has ConfigurarConexao
 * turn the object's request fields and the owner's settings into one HttpRequest, runs it and
 * copies the result back into the response fields. The request is rebuilt for each Execute, so
 * nothing carries over from the one before. The last error text is kept under a mutex, which its
 * readers and writers both take.
 */
#include "platform/net/ssl_http.h"

#include "platform/crypto/certificate.h"
#include "platform/net/http_client.h"

#include <curl/curl.h>

namespace net = talvex::net;

struct TDFeHttpCurl::Request {
    net::HttpRequest http;
};

TDFeHttpCurl::TDFeHttpCurl(TDFeSSL* ADFeSSL)
    : TDFeSSLHttpClass(ADFeSSL), m_client(std::make_unique<net::HttpClient>()),
      m_request(std::make_unique<Request>()) {}

// Defined here, where HttpClient and Request are complete types, as unique_ptr needs that to
// delete them.
TDFeHttpCurl::~TDFeHttpCurl() = default;

std::unique_ptr<TDFeSSLHttpClass> TDFeHttpCurl::NovaInstancia(TDFeSSL* ADFeSSL) const {
    return std::make_unique<TDFeHttpCurl>(ADFeSSL);
}

namespace {

net::TlsVersion minimumTls(TSSLType type) {
    // Versions below 1.2 only when the setting names them; "all" and the obsolete values get the default.
    switch (type) {
    case TSSLType::LT_TLSv1:
        return net::TlsVersion::Tls10;
    case TSSLType::LT_TLSv1_1:
        return net::TlsVersion::Tls11;
    case TSSLType::LT_TLSv1_3:
        return net::TlsVersion::Tls13;
    default:
        return net::TlsVersion::Tls12;
    }
}

} // namespace

void TDFeHttpCurl::ConfigurarConexao() {
    // The base class clears the old response first, so a throw further down cannot leave a former
    // result code for Enviar to report.
    TDFeSSLHttpClass::ConfigurarConexao();
    {
        QMutexLocker g(&m_errorMutex);
        m_lastError.clear();
    }
    const TDFeSSLHttpSettings& s = Settings();
    net::HttpRequest r;
    r.method = Method.toLatin1();
    r.url = URL;
    r.contentType = MimeType.toLatin1();
    if (!SoapAction.isEmpty())
        r.headers.append({QByteArrayLiteral("SOAPAction"), '"' + SoapAction.toLatin1() + '"'});
    for (const auto& h : HeaderReq)
        r.headers.append(h);
    r.body = DataReq;
    r.timeoutMs = s.TimeOut;
    if (LimiteResposta > 0)
        r.maxResponseBytes = LimiteResposta;
    r.proxy.host = s.ProxyHost;
    r.proxy.port = s.ProxyPort.toInt();
    r.proxy.user = s.ProxyUser;
    r.proxy.password = s.ProxyPass;
    r.tls.caFile = s.ArquivoCA;
    r.tls.minVersion = minimumTls(s.SSLType);
    if (s.UseCertificateHTTP && s.Certificado) {
        const talvex::crypto::Certificate& c = *s.Certificado;
        // PKCS#12 bytes are preferred; a hardware certificate with a key is passed by its handles
        // instead. One that has no such bytes and is not hardware is left out, and the request
        // goes without a client certificate.
        if (!c.pkcs12.isEmpty()) {
            r.tls.clientPkcs12 = c.pkcs12;
            r.tls.clientPkcs12Password = QString::fromUtf8(c.pkcs12Password); // the bytes as typed, UTF-8
        } else if (c.isHardware() && c.hasPrivateKey()) {
            // The token's key signs the handshake inside the token.
            r.tls.clientCert = c.x509();
            r.tls.clientKey = c.privateKey();
            r.tls.clientHandleOwner = s.Certificado;
        } else if (c.isHardware()) {
            // The text is stored before the throw because Enviar discards the exception's own
            // message and reports LastErrorDesc().
            const QString msg =
                QStringLiteral("O certificado A3 não pode ser apresentado pelo transporte HTTP");
            {
                QMutexLocker g(&m_errorMutex);
                m_lastError = msg;
            }
            throw ERUVeDFeException(msg);
        }
    }
    m_request->http = std::move(r);
}

void TDFeHttpCurl::Execute() {
    ConfigurarConexao();
    const net::HttpResponse resp = m_client->execute(m_request->http);
    DataResp = resp.body;
    HeaderResp = resp.headers;
    HTTPResultCode = resp.httpCode;
    // Time-outs get the facade's own CodigoTimeOut, so callers need not know curl's number; other
    // curl codes pass unchanged.
    InternalErrorCode = resp.curlCode == CURLE_OPERATION_TIMEDOUT ? CodigoTimeOut : resp.curlCode;
    {
        QMutexLocker g(&m_errorMutex);
        m_lastError = resp.errorText;
    }
    // Credentials do not stay in memory longer than the request.
    m_request->http = net::HttpRequest();
}

QString TDFeHttpCurl::GetLastErrorDesc() const {
    QMutexLocker g(&m_errorMutex);
    return m_lastError;
}

void TDFeHttpCurl::Abortar() {
    m_client->abort();
}
