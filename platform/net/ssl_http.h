#pragma once

#include "platform/net/ssl.h"

#include <QMutex>

namespace talvex::net {
class HttpClient;
}

// The HTTP engine of every HTTP library setting: one libcurl request with proxy, client certificate, TLS
// version and time-out. The server certificate is always verified (system authorities plus ArquivoCA).
class TDFeHttpCurl : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpCurl(TDFeSSL* ADFeSSL);
    ~TDFeHttpCurl() override;

    QString ClassName() const override { return QStringLiteral("TDFeHttpCurl"); }
    std::unique_ptr<TDFeSSLHttpClass> NovaInstancia(TDFeSSL* ADFeSSL) const override;
    void ConfigurarConexao() override;
    QString GetLastErrorDesc() const override;
    void Execute() override;
    void Abortar() override;

private:
    std::unique_ptr<talvex::net::HttpClient> m_client;
    struct Request;
    std::unique_ptr<Request> m_request;
    mutable QMutex m_errorMutex;
    QString m_lastError;
};
