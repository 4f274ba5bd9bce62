/*
 * Downloads one file over FTP or FTPS in a blocking curl call. download() sets up a new handle,
 * onData collects the incoming bytes in the result, and onFtpProgress checks the flag that abort()
 * sets. The target file is written only after a complete transfer. A failed call can still leave
 * received bytes in data, so ok() decides whether they count.
 */
#include "platform/net/ftp_client.h"

#include "platform/net/curl_support.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

namespace talvex::net {

namespace {

struct FtpTransfer {
    FtpResult* result;
    std::atomic<bool>* abort;
};

// Returning the full byte count tells curl the chunk was taken; a different count would end the
// transfer with a write error.
size_t onData(char* data, size_t size, size_t count, void* userdata) {
    static_cast<FtpTransfer*>(userdata)->result->data.append(data, qsizetype(size * count));
    return size * count;
}

int onFtpProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<FtpTransfer*>(userdata)->abort->load() ? 1 : 0;
}

} // namespace

FtpResult FtpClient::download(const FtpRequest& request, const QString& targetPath) {
    detail::ensureCurl();
    // Clears a stop request left from an earlier download, which would otherwise end this one.
    m_abort = false;
    FtpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.curlCode = CURLE_FAILED_INIT;
        result.errorText = detail::errorText(CURLE_FAILED_INIT, nullptr);
        return result;
    }
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {};
    FtpTransfer transfer{&result, &m_abort};

    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    // The limit covers the whole transfer, not just idle time: with the default 60000, a download
    // still running after 60 seconds fails.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when NOPROGRESS is 0; without this line abort() would
    // have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onFtpProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    detail::applyTls(c, request.tls);

    const QByteArray user = request.user.toUtf8();
    const QByteArray pass = request.password.toUtf8();
    if (!user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
    }
    // CURLUSESSL_ALL makes the transfer fail when the server refuses TLS. An ftp: address with a
    // password gets it even when requireTls is false.
    const bool tls = request.requireTls || !pass.isEmpty() || request.url.startsWith(QLatin1String("ftps:"));
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));

    QByteArray proxyHost, proxyUser, proxyPass;
    if (!request.proxy.host.isEmpty()) {
        proxyHost = request.proxy.host.toUtf8();
        curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData());
        if (request.proxy.port > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, long(request.proxy.port));
        if (!request.proxy.user.isEmpty()) {
            proxyUser = request.proxy.user.toUtf8();
            proxyPass = request.proxy.password.toUtf8();
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPass.constData());
        }
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }

    const CURLcode rc = curl_easy_perform(c);
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    result.curlCode = int(rc);
    result.ftpCode = int(code);
    result.errorText = detail::errorText(c, rc, errbuf);

    if (result.ok() && !targetPath.isEmpty()) {
        QSaveFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(result.data) != result.data.size() ||
            !file.commit()) {
            // The transfer itself worked, so the code is replaced here to make ok() false; ftpCode
            // keeps the server's reply.
            result.curlCode = CURLE_WRITE_ERROR;
            result.errorText =
                QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(targetPath, file.errorString());
        }
    }
    return result;
}

} // namespace talvex::net
