#include "platform/net/http_client.h"

#include "platform/net/curl_support.h"

#include <memory>

namespace talvex::net {

QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

namespace {

struct Transfer {
    HttpResponse* response;
    std::atomic<bool>* abort;
    const HttpRequest* request;
    qint64 maxBody;
};

size_t onBody(char* data, size_t size, size_t count, void* userdata) {
    Transfer* t = static_cast<Transfer*>(userdata);
    const qint64 n = qint64(size * count);
    if (t->response->body.size() + n > t->maxBody) {
        t->response->bodyTooLarge = true;
        return 0; // curl ends the transfer with a write error
    }
    t->response->body.append(data, qsizetype(n));
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* userdata) {
    HttpResponse* r = static_cast<Transfer*>(userdata)->response;
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // A new status line (after 100-continue or a proxy's CONNECT answer) starts a new header set.
    if (line.startsWith("HTTP/")) {
        r->headers.clear();
        // "HTTP/1.1 404 Not Found": version, code, reason phrase (optional, absent in HTTP/2).
        const QList<QByteArray> parts = line.split(' ');
        r->protocol = parts.value(0).mid(5);
        const int reason = line.indexOf(' ', line.indexOf(' ') + 1);
        r->statusText = reason > 0 ? line.mid(reason + 1).trimmed() : QByteArray();
    } else if (const int colon = line.indexOf(':'); colon > 0) {
        r->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

int onProgress(void* userdata, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(userdata);
    if (t->request->progress && dlnow > 0)
        t->request->progress(qint64(dlnow), qint64(dltotal));
    return t->abort->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

HttpResponse HttpClient::execute(const HttpRequest& request) {
    detail::ensureCurl();
    m_abort = false;
    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.curlCode = CURLE_FAILED_INIT;
        response.errorText = detail::errorText(CURLE_FAILED_INIT, nullptr);
        return response;
    }
    CURL* c = curl.get();
    const qint64 maxBody =
        request.maxResponseBytes > 0 ? request.maxResponseBytes : HttpRequest::DefaultMaxResponseBytes;
    Transfer transfer{&response, &m_abort, &request, maxBody};
    char errbuf[CURL_ERROR_SIZE] = {};

    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a caller that wants the new address reads it from the answer and decides.
    // Should one ever be followed, it never leaves https: an encrypted request is never downgraded.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // An announced length past the limit fails before any of the body is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBody));
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    detail::applyTls(c, request.tls);

    const QByteArray method = request.method.toUpper();
    if (method == "GET" && request.body.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        if (method != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto addHeader = [&](const QByteArray& line) {
        headers.reset(curl_slist_append(headers.release(), line.constData()));
    };
    addHeader("Expect:");
    if (!request.contentType.isEmpty())
        addHeader("Content-Type: " + request.contentType);
    for (const auto& h : request.headers) {
        // A header carrying a line break would smuggle further headers into the request.
        if (h.first.contains('\r') || h.first.contains('\n') || h.second.contains('\r') ||
            h.second.contains('\n'))
            continue;
        // "Name:" would tell curl to drop the header; "Name;" sends it with an empty value (an empty SOAP
        // action is still sent as an empty SOAPAction header).
        addHeader(h.second.isEmpty() ? h.first + ';' : h.first + ": " + h.second);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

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
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
        }
    } else {
        curl_easy_setopt(c, CURLOPT_PROXY, ""); // no proxy from the environment either
    }

    const CURLcode rc = curl_easy_perform(c);
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    response.httpCode = int(code);
    response.curlCode = int(rc);
    response.errorText = detail::errorText(c, rc, errbuf);
    if (rc == CURLE_FILESIZE_EXCEEDED || (rc == CURLE_WRITE_ERROR && response.bodyTooLarge)) {
        response.bodyTooLarge = true;
        response.body.clear();
        response.errorText =
            QStringLiteral("A resposta do servidor passou do limite de %1 bytes e foi descartada.")
                .arg(maxBody);
    }
    return response;
}

} // namespace talvex::net
