#pragma once

#include "platform/net/http_client.h"

namespace talvex::net {

struct FtpRequest {
    QString url; // ftp://host[:port]/path/file
    QString user;
    QString password;
    bool requireTls = false; // explicit FTPS; always required when a password is sent
    int timeoutMs = 60000;
    ProxySettings proxy;
    TlsSettings tls;
};

struct FtpResult {
    int curlCode = 0;
    int ftpCode = 0;
    QString errorText;
    QByteArray data;
    bool ok() const { return curlCode == 0; }
};

// Downloads one file, into memory or, with a target path, into that file (written to a temporary name
// first and renamed when complete, so that a failed download leaves no partial file behind).
class FtpClient {
public:
    FtpResult download(const FtpRequest& request, const QString& targetPath = QString());
    void abort() { m_abort = true; }

private:
    std::atomic<bool> m_abort{false};
};

} // namespace talvex::net
