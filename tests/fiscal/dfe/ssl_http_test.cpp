#include "fiscal/dfe/xmlsign.h"
#include "platform/crypto/certificate.h"
#include "platform/net/ssl.h"
#include "ssl_test_pki.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <thread>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace ssl_http_test {

using talvex::test::CertPki;

namespace {

// Catches ERUVeDFeException alone: another exception type leaves the function and fails the test
// rather than passing as a message. When nothing is thrown the placeholder comes back, which
// matches none of the expected texts.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeDFeException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// The tax authority's side: HTTPS on loopback that demands a client certificate of the test authority.
struct Loopback {
    Loopback(const CertPki& pki, bool requireClient) {
        // The three local arrays keep the 8-bit paths alive until the server has been built;
        // constData() of a temporary would point to freed memory.
        const QByteArray cert = pki.server.certFile.toLocal8Bit(), key = pki.server.keyFile.toLocal8Bit(),
                         ca = pki.ca.certFile.toLocal8Bit();
        // With an authority file httplib demands a client certificate signed by it and breaks the
        // handshake otherwise; a null pointer asks for none.
        server = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData(),
                                                      requireClient ? ca.constData() : nullptr);
        server->Post("/ws", [this](const httplib::Request& req, httplib::Response& res) {
            // Recording comes before the wait, so the request is known even when the client gives
            // up during the delay.
            record(req);
            const int wait = delayMs.load();
            if (wait > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            res.status = status.load();
            res.set_header("X-Resposta", "sim");
            // The body is echoed whatever the status is, so one comparison shows that the bytes
            // went out and came back unaltered, and an error answer also has a text to report.
            res.set_content("<retorno>" + req.body + "</retorno>", "application/soap+xml");
        });
        server->Get("/cert.pfx", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // Counts before the status is applied, so a download answered with an error counts
            // too.
            ++downloads;
            res.status = status.load();
            // The size is passed explicitly because PKCS#12 is binary: a string built from the
            // pointer alone would end at the first zero byte.
            res.set_content(std::string(pfx.constData(), size_t(pfx.size())), "application/x-pkcs12");
        });
        // Binding happens before the thread starts, so the free port picked by the system is
        // already known when url() is first called.
        port = server->bind_to_any_port("127.0.0.1");
        // listen_after_bind() blocks until stop(), hence the separate thread. The loop after it
        // holds the constructor back until the server runs, so a test can send at once.
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~Loopback() {
        // stop() must precede join(), since the thread ends only when listening does. A handler
        // that is still sleeping is waited for here, so tests that measure time do it before the
        // server goes out of scope.
        server->stop();
        thread.join();
    }
    QString url(const char* path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(path);
    }

    // Runs on httplib's worker threads, and the lock keeps overlapping requests from mixing their
    // fields. Each request overwrites the one before it.
    void record(const httplib::Request& req) {
        std::lock_guard g(mutex);
        soapAction = req.get_header_value("SOAPAction");
        contentType = req.get_header_value("Content-Type");
        authorization = req.get_header_value("Authorization");
        body = req.body;
        // Cleared first, so that a request without a certificate does not show the subject of an
        // earlier client.
        clientSubject.clear();
        if (req.ssl)
            if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                char buf[512];
                // Writes the subject as one line, cut to fit the buffer with its terminator; the
                // tests therefore search for a part of it. SSL_get1_peer_certificate handed over a
                // reference, which is why the certificate is freed below.
                X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                clientSubject = buf;
                X509_free(peer);
            }
    }

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    // The switches are atomic because the test thread changes them while the server's workers read
    // them.
    std::atomic<int> status{200};
    std::atomic<int> delayMs{0};
    std::atomic<int> downloads{0};
    // Content served by /cert.pfx. It has no lock of its own, and the tests assign it between
    // requests.
    QByteArray pfx;
    std::mutex mutex;
    std::string soapAction, contentType, authorization, body, clientSubject;
};

// Holds the costly part, the certificates, in static members shared by the suite. The facade is an
// ordinary member, so a time-out or authority file changed by one test does not reach the next
// one.
class SslHttp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new CertPki(talvex::test::makeCertPki(dir->path() + "/pki"));
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir afterwards also removes the folder with the keys and
        // certificates made in it.
        delete pki;
        delete dir;
    }
    void SetUp() override {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        ssl.SetDadosPFX(pki->company.pkcs12);
        ssl.SetSenha(CertPki::password);
        // The test authority has to be named here: without it the loopback servers are refused
        // with code 60, as a test below checks.
        ssl.ArquivoCA = pki->ca.certFile;
    }
    static QTemporaryDir* dir;
    static CertPki* pki;
    TDFeSSL ssl;
};
QTemporaryDir* SslHttp::dir = nullptr;
CertPki* SslHttp::pki = nullptr;

} // namespace

TEST_F(SslHttp, SendsWithTheClientCertificateAndReadsTheAnswer) {
    Loopback server(*pki, true);
    // The accented letters take two bytes each in UTF-8, so a re-encoding on the way would show in
    // the echoed answer.
    QByteArray xml = "<consStatServ>ação</consStatServ>";
    const QByteArray answer = ssl.Enviar(
        xml, server.url("/ws"), "http://www.portalfiscal.inf.br/nfe/wsdl/Status", QString(), "Bearer abc");
    EXPECT_EQ(answer, "<retorno>" + xml + "</retorno>");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    EXPECT_EQ(ssl.InternalErrorCode(), 0);
    // The action was passed bare; the double quotes are part of the header value that goes out.
    EXPECT_EQ(server.soapAction, "\"http://www.portalfiscal.inf.br/nfe/wsdl/Status\"");
    EXPECT_EQ(server.contentType, "application/soap+xml; charset=utf-8");
    EXPECT_EQ(server.authorization, "Bearer abc");
    // The subject is read on the server's side of the handshake, which proves that the certificate
    // was really presented.
    EXPECT_NE(server.clientSubject.find("EMPRESA TESTE LTDA"), std::string::npos) << server.clientSubject;
    bool header = false;
    for (const auto& h : ssl.SSLHttpClass().HeaderResp)
        header = header || (h.first == "X-Resposta" && h.second == "sim");
    EXPECT_TRUE(header);

    // HTTP errors carry both codes, the address and the answer.
    server.status = 500;
    // The transport itself worked, so the internal code is 0 and the HTTP code alone tells of the
    // failure. The answer's body closes the message.
    const QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); });
    EXPECT_TRUE(msg.startsWith("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + server.url("/ws") + "\r\n"))
        << msg.toStdString();
    EXPECT_TRUE(msg.endsWith("</retorno>"));
    // The last argument false turns the exception off: the same 500 now returns its body to the
    // caller.
    EXPECT_EQ(ssl.Enviar(xml, server.url("/ws"), "a", QString(), QString(), false),
              "<retorno>" + xml + "</retorno>");

    server.status = 200;
    EXPECT_EQ(ssl.HTTPPost("x=1", server.url("/ws")), "<retorno>x=1</retorno>");
}

// Checks refusal in both directions: the server rejects a client without a certificate, then the
// client rejects a server whose authority it does not know.
TEST_F(SslHttp, RefusesWithoutClientCertificateOrTrustedServer) {
    Loopback server(*pki, true);
    QByteArray xml = "<a/>";
    ssl.UseCertificateHTTP = false;
    QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); });
    EXPECT_TRUE(msg.startsWith("Erro Interno: ")) << msg.toStdString();
    // Only a non-zero code is asked for. In TLS 1.3 a client can finish its side of the handshake
    // before the server refuses the missing certificate, so the step that fails may differ. No
    // HTTP answer was read, hence the result code 0.
    EXPECT_NE(ssl.InternalErrorCode(), 0);
    EXPECT_EQ(ssl.HTTPResultCode(), 0);

    // A server whose authority is not trusted is refused by the client.
    ssl.UseCertificateHTTP = true;
    ssl.ArquivoCA.clear(); // the test authority is not among the system's
    msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); });
    EXPECT_TRUE(msg.startsWith("Erro Interno: 60\r\n")) << msg.toStdString(); // peer certificate not trusted
    // A readable file with the wrong authority must end in the same code as naming no file at all.
    ssl.ArquivoCA = pki->untrustedCaFile;
    EXPECT_TRUE(
        messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); }).startsWith("Erro Interno: 60\r\n"));
}

// The TLS version setting is the lowest version offered: a server that stops at 1.2 is refused when 1.3 is
// asked, and served by the default.
TEST_F(SslHttp, TlsVersionSettingIsTheMinimumOffered) {
    const QByteArray cert = pki->server.certFile.toLocal8Bit(), key = pki->server.keyFile.toLocal8Bit();
    // Built by hand because Loopback offers no way to limit the protocol. The callback fills the
    // context itself, and returning true tells httplib to go on with it.
    httplib::SSLServer server([&](SSL_CTX& ctx) {
        SSL_CTX_use_certificate_file(&ctx, cert.constData(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(&ctx, key.constData(), SSL_FILETYPE_PEM);
        SSL_CTX_set_max_proto_version(&ctx, TLS1_2_VERSION);
        return true;
    });
    server.Post("/ws",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const QString url = QStringLiteral("https://127.0.0.1:%1/ws").arg(port);
    // This server asks for no client certificate, so the protocol version is what differs between
    // the two sends.
    ssl.UseCertificateHTTP = false;
    QByteArray xml = "<a/>";
    EXPECT_EQ(ssl.Enviar(xml, url, "a"), "ok");
    // Changed on the object that has just sent successfully, so the new minimum has to take effect
    // on the next request.
    ssl.SSLType = TSSLType::LT_TLSv1_3;
    EXPECT_TRUE(
        messageOf([&] { ssl.Enviar(xml, url, "a"); }).startsWith("Erro Interno: 35\r\n")); // handshake
    // The checks above are EXPECTs, which carry on after a failure. Leaving early would destroy a
    // joinable std::thread and end the process.
    server.stop();
    t.join();
}

TEST_F(SslHttp, DirectSendTimesOut) {
    Loopback server(*pki, true);
    server.delayMs = 1500;
    ssl.TimeOut = 300;
    QByteArray xml = "<a/>";
    const auto start = std::chrono::steady_clock::now();
    const QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); });
    // The answer would take 1500 ms and the limit is 300 ms. Finishing under 1200 ms shows that
    // the limit ended the wait, not the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
    EXPECT_TRUE(msg.startsWith("Erro Interno: 10060\r\n")) << msg.toStdString();
    EXPECT_EQ(ssl.InternalErrorCode(), 10060);
}

// Covers the mode in which a worker thread sends while the caller waits; the body, the headers and
// both codes must still reach the caller.
TEST_F(SslHttp, ThreadedSendHonoursMillisecondsHeadersAndCodes) {
    Loopback server(*pki, true);
    ssl.TimeOutPorThread = true;
    QByteArray xml = "<a/>";

    // 1999 ms is just under 2 s, not 1 s: an answer after 1.1 s arrives in time (the margin leaves room for
    // the handshake on a loaded machine).
    ssl.TimeOut = 1999;
    server.delayMs = 1100;
    EXPECT_EQ(ssl.Enviar(xml, server.url("/ws"), "acao", QString(), "Basic dXNlcjpwdw=="),
              "<retorno><a/></retorno>");
    EXPECT_EQ(server.authorization, "Basic dXNlcjpwdw==");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);

    // Under one second still works.
    ssl.TimeOut = 800;
    // 800 ms cut to whole seconds would be 0, so this send shows that the limit is kept in
    // milliseconds.
    server.delayMs = 0;
    EXPECT_EQ(ssl.Enviar(xml, server.url("/ws"), "acao"), "<retorno><a/></retorno>");

    // A failing request reports the worker's message and frees the lock for the next send.
    server.status = 404;
    const QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "acao"); });
    // The worker's text is the one a direct send gives, behind a prefix that names the thread.
    EXPECT_TRUE(msg.startsWith("Erro na thread de envio: Erro Interno: 0\r\nErro HTTP: 404"))
        << msg.toStdString();
    EXPECT_EQ(ssl.HTTPResultCode(), 404);
    server.status = 200;
    EXPECT_EQ(ssl.Enviar(xml, server.url("/ws"), "acao"), "<retorno><a/></retorno>");

    // An empty message is refused with an error about the parameters, not with a transport code.
    QByteArray empty;
    EXPECT_EQ(messageOf([&] { ssl.Enviar(empty, server.url("/ws"), "acao"); }),
              "TDFeSendThread, parâmetros inválidos");
}

TEST_F(SslHttp, ThreadedSendGivesUpAtTheDeadlineAndAborts) {
    Loopback server(*pki, true);
    ssl.TimeOutPorThread = true;
    ssl.TimeOut = 400;
    server.delayMs = 3000;
    QByteArray xml = "<a/>";
    const auto start = std::chrono::steady_clock::now();
    const QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "acao"); });
    // Half of the server's 3000 ms delay, so waiting for the answer cannot pass. The time is taken
    // before the server's destructor waits for its sleeping handler.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // The worker's own time-out and the caller's deadline fall together; both end the send with an error.
    EXPECT_TRUE(msg == "Timeout - Não foi possível obter a resposta do servidor" ||
                msg.startsWith("Erro na thread de envio: Erro Interno: 10060"))
        << msg.toStdString();
    // Whichever of the two ends first, the caller's object must hold the same time-out code.
    EXPECT_EQ(ssl.InternalErrorCode(), 10060);
}

// The 10000 ms limit is far beyond the server's 3000 ms delay, and the test must end within 2000
// ms, so neither a time-out nor the answer can be what stops the request.
TEST_F(SslHttp, AbortStopsARunningRequestFromAnotherThread) {
    Loopback server(*pki, true);
    server.delayMs = 3000;
    ssl.TimeOut = 10000;
    QByteArray xml = "<a/>";
    std::thread aborter([this] {
        // The pause lets the request reach the server first, so that the abort meets a transfer
        // under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ssl.SSLHttpClass().Abortar();
    });
    const auto start = std::chrono::steady_clock::now();
    const QString msg = messageOf([&] { ssl.Enviar(xml, server.url("/ws"), "a"); });
    // Joined before the checks, so the thread that uses ssl is over before the fixture can be
    // destroyed.
    aborter.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_TRUE(msg.startsWith("Erro Interno: 42\r\n")) << msg.toStdString(); // aborted by callback
}

TEST_F(SslHttp, GoesThroughTheProxyWithItsCredentials) {
    httplib::Server proxy;
    std::string seenTarget, seenAuth;
    // A client talking to a proxy sends the whole address as its target, so the pattern takes any
    // text. The proxy answers by itself, and the host in the address never has to exist.
    proxy.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        // Without credentials the answer is 407 with a Basic challenge. This serves a client that
        // sends them at once as well as one that waits to be asked, and the target is noted only
        // once they came.
        if (!req.has_header("Proxy-Authorization")) {
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
            return;
        }
        seenTarget = req.target;
        seenAuth = req.get_header_value("Proxy-Authorization");
        res.set_content("via proxy", "text/plain");
    });
    const int port = proxy.bind_to_any_port("127.0.0.1");
    std::thread t([&] { proxy.listen_after_bind(); });
    while (!proxy.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ssl.ProxyHost = "127.0.0.1";
    ssl.ProxyPort = QString::number(port);
    ssl.ProxyUser = "usuario";
    ssl.ProxyPass = "segredo";
    ssl.UseCertificateHTTP = false;
    EXPECT_EQ(ssl.HTTPGet("http://sefaz.exemplo/ws?x=1"), "via proxy");
    // The two strings are written on the proxy's thread; joining it makes them readable here
    // without a lock.
    proxy.stop();
    t.join();
    EXPECT_EQ(seenTarget, "http://sefaz.exemplo/ws?x=1");
    EXPECT_EQ(seenAuth, "Basic " + QByteArray("usuario:segredo").toBase64().toStdString());
}

TEST_F(SslHttp, CertificateFromAnAddressIsCheckedAndCached) {
    // No client certificate is demanded, because the download is what first provides one.
    Loopback server(*pki, false);
    // The folders cache/sub do not exist yet, so the first load has to create them.
    const QString cache = dir->path() + "/cache/sub/empresa.pfx";
    // A new facade for each step: nothing loaded in memory carries over, and the cache file is the
    // one link between the steps.
    auto fresh = [&](const QString& url) {
        auto s = std::make_unique<TDFeSSL>();
        s->SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        s->SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        s->ArquivoCA = pki->ca.certFile;
        s->SetSenha(CertPki::password);
        s->SetArquivoPFX(cache);
        s->SetURLPFX(url);
        return s;
    };

    // Only verified HTTPS.
    EXPECT_EQ(messageOf([&] { fresh("http://127.0.0.1/cert.pfx")->CarregarCertificado(); }),
              "Endereço do Certificado deve usar https: http://127.0.0.1/cert.pfx");

    // First download: cached readable by the owner only.
    server.pfx = pki->expiring.pkcs12;
    auto s = fresh(server.url("/cert.pfx"));
    s->CarregarCertificado();
    // The serial number tells which of the test certificates was loaded.
    EXPECT_EQ(s->CertNumeroSerie(), "88");
    EXPECT_EQ(server.downloads, 1);
    EXPECT_TRUE(server.clientSubject.empty()); // no client certificate for this download
    ASSERT_TRUE(QFileInfo::exists(cache));
    EXPECT_EQ(QFileInfo(cache).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // Cached today and 10 days left: no new download.
    fresh(server.url("/cert.pfx"))->CarregarCertificado();
    // An unchanged count is the proof that the cache was used, since the server would have counted
    // a request.
    EXPECT_EQ(server.downloads, 1);

    // Written yesterday with 10 days left: downloaded once more and rewritten.
    {
        QFile f(cache);
        // ReadWrite opens the file without truncating it, and changing the time needs it open. The
        // block closes it before the next load reads it.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    server.pfx = pki->company.pkcs12;
    s = fresh(server.url("/cert.pfx"));
    s->CarregarCertificado();
    EXPECT_EQ(server.downloads, 2);
    EXPECT_EQ(s->CertNumeroSerie(), "1A2B3C4D5E6F");
    QFile f(cache);
    f.open(QIODevice::ReadOnly);
    // The cache must hold the served bytes exactly, so it can be opened with the same password.
    EXPECT_EQ(f.readAll(), pki->company.pkcs12);
    f.close();

    // More than 15 days left: the cache is used whatever its age.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime);
    f.close();
    fresh(server.url("/cert.pfx"))->CarregarCertificado();
    EXPECT_EQ(server.downloads, 2);

    // A certificate of another company never replaces the cached one.
    QFile::remove(cache);
    QFile expiring(cache);
    expiring.open(QIODevice::WriteOnly);
    expiring.write(pki->expiring.pkcs12);
    // Flushed before the time is set: bytes written later, on closing, would set the modification
    // time back to now.
    expiring.flush();
    expiring.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    expiring.close();
    server.pfx = pki->other.pkcs12;
    s = fresh(server.url("/cert.pfx"));
    EXPECT_EQ(messageOf([&] { s->CarregarCertificado(); }),
              "CNPJ do Certificado obtido de " + server.url("/cert.pfx") + " é diferente do CNPJ atual");
    // After the refusal the object must not be left holding the other company's certificate.
    EXPECT_FALSE(s->CertificadoLido());
    expiring.open(QIODevice::ReadOnly);
    EXPECT_EQ(expiring.readAll(), pki->expiring.pkcs12);
    expiring.close();

    server.pfx = "lixo";
    // With no cached certificate there is no CNPJ to compare, so the unreadable content itself has
    // to be the reason for the refusal.
    QFile::remove(cache);
    EXPECT_EQ(messageOf([&] { fresh(server.url("/cert.pfx"))->CarregarCertificado(); }),
              "Certificado obtido de " + server.url("/cert.pfx") + " é inválido");
    server.status = 404;
    EXPECT_EQ(messageOf([&] { fresh(server.url("/cert.pfx"))->CarregarCertificado(); }),
              "Http erro 404, baixando Certificado de " + server.url("/cert.pfx"));
}

namespace {

// PKCS#12 of a certificate and key (PEM) under a password given as UTF-8.
QByteArray pfxDe(const QByteArray& certPem, const QByteArray& keyPem, const QByteArray& senha) {
    // The memory BIOs read straight from the arrays without copying them, so both are freed once
    // the PEM texts have been parsed.
    BIO* cb = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    BIO* kb = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    X509* cert = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
    BIO_free(cb);
    BIO_free(kb);
    // If either text cannot be parsed p12 stays null, the result is empty and the check at the end
    // reports it. The zeros select OpenSSL's default algorithms and iteration counts.
    PKCS12* p12 =
        cert && key ? PKCS12_create(senha.constData(), "teste", key, cert, nullptr, 0, 0, 0, 0, 0) : nullptr;
    QByteArray out;
    unsigned char* der = nullptr;
    if (p12) {
        // Given a null pointer, i2d_PKCS12 allocates the buffer itself. QByteArray copies the
        // bytes, so the buffer is released right after.
        const int n = i2d_PKCS12(p12, &der);
        out = QByteArray(reinterpret_cast<const char*>(der), n);
        OPENSSL_free(der);
    }
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
    EXPECT_FALSE(out.isEmpty());
    return out;
}

// A file that cannot be opened marks the test as failed and yields an empty array; the caller
// carries on.
QByteArray lerArquivo(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A certificate issued by the test authority with openssl itself: key size, subject and extensions chosen.
struct Emitido {
    // Kept both as paths, which the servers take, and as PEM contents, which pfxDe takes.
    QString certFile, keyFile;
    QByteArray certPem, keyPem;
};
// Makes a key and a request, then has the test authority sign it. The name "fraco" gives
// fraco.ext, fraco.key, fraco.csr and fraco.crt in the PKI folder, so a name used twice would
// overwrite the earlier files.
Emitido emitir(const CertPki& pki, const QString& nome, const QString& chave, const QString& subject,
               const QByteArray& extensoes) {
    const QString base = pki.folder + "/" + nome;
    QFile ext(base + ".ext");
    EXPECT_TRUE(ext.open(QIODevice::WriteOnly));
    ext.write(extensoes);
    ext.close();
    // -nodes leaves the key without a password, so that the servers and pfxDe can read it without
    // a prompt.
    talvex::test::runTool("openssl", {"req", "-newkey", chave, "-nodes", "-keyout", base + ".key", "-out",
                                      base + ".csr", "-subj", subject});
    // The extensions are given at signing time, since x509 -req does not take them from the
    // request by default.
    talvex::test::runTool("openssl", {"x509", "-req", "-in", base + ".csr", "-CA", pki.ca.certFile, "-CAkey",
                                      pki.ca.keyFile, "-set_serial", "4242", "-days", "30", "-extfile",
                                      base + ".ext", "-out", base + ".crt"});
    return {base + ".crt", base + ".key", lerArquivo(base + ".crt"), lerArquivo(base + ".key")};
}

// HTTPS on loopback with a given certificate, optionally demanding a client certificate of the authority.
struct ServidorTls {
    // An empty caCliente means that no client certificate is demanded, as the null pointer does in
    // Loopback.
    ServidorTls(const QString& cert, const QString& key, const QString& caCliente = QString()) {
        const QByteArray c = cert.toLocal8Bit(), k = key.toLocal8Bit(), ca = caCliente.toLocal8Bit();
        server = std::make_unique<httplib::SSLServer>(c.constData(), k.constData(),
                                                      caCliente.isEmpty() ? nullptr : ca.constData());
        server->Post("/ws", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.ssl)
                if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                    char buf[512];
                    X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                    std::lock_guard g(mutex);
                    clientSubject = buf;
                    X509_free(peer);
                }
            res.set_content("<ok/>", "application/soap+xml");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~ServidorTls() {
        // Stopping ends listen_after_bind(); without it the join would never return.
        server->stop();
        thread.join();
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/ws").arg(port); }
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::string clientSubject;
};

} // namespace

// A PFX password with accents is the same UTF-8 text for signing and for the TLS client certificate.
TEST_F(SslHttp, AccentedPfxPasswordSignsAndAuthenticatesTheClient) {
    RegistrarXmlSignLibXml2(); // other suites put fakes in its place
    // Seven characters but nine bytes, as ç and ã take two each. Reading the password in another
    // encoding would give other bytes, and the PKCS#12 would not open.
    const QByteArray senha = QStringLiteral("senhaçã").toUtf8();
    ssl.SetDadosPFX(pfxDe(pki->company.certPem, pki->company.keyPem, senha));
    ssl.SetSenha(senha);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);

    const QString assinado =
        ssl.Assinar("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                    "<x>ação</x></infNFe></NFe>",
                    "NFe", "infNFe");
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "NFe/infNFe")) << msg.toStdString();
    EXPECT_TRUE(ssl.AssinanteConfiavel()) << "the facade's authorities vouch for the signer";

    ServidorTls servidor(pki->server.certFile, pki->server.keyFile, pki->ca.certFile);
    QByteArray xml = "<a/>";
    // The server demands a certificate, so an answer means that the same PFX and password also
    // opened for TLS.
    EXPECT_EQ(ssl.Enviar(xml, servidor.url(), "a"), "<ok/>");
    EXPECT_NE(servidor.clientSubject.find("EMPRESA TESTE LTDA"), std::string::npos) << servidor.clientSubject;
}

// A kept document signed before its certificate expired still verifies, signer vouched for by the
// authorities.
TEST_F(SslHttp, AKeptDocumentOfAnExpiredSignerStillVerifies) {
    RegistrarXmlSignLibXml2();
    // Signed with xmlsec1 itself: the program refuses to sign with an expired certificate.
    const QString dir = pki->folder;
    QFile modelo(dir + "/expirado-modelo.xml");
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    // A template with empty digest, signature value and X509Data, which xmlsec1 fills in. The
    // Reference points to #NFe1, the Id of infNFe.
    modelo.write(QStringLiteral(
                     "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                     "<x>1</x></infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                     "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                     "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                     "<Reference URI=\"#NFe1\"><Transforms>"
                     "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                     "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                     "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/>"
                     "</Reference></SignedInfo><SignatureValue/><KeyInfo><X509Data/></KeyInfo></Signature>"
                     "</NFe>")
                     .toUtf8());
    modelo.close();
    // --id-attr declares Id as an identifier, since there is no DTD to do so and #NFe1 could not
    // be found otherwise. The certificate listed after the key is the one written into X509Data.
    talvex::test::runTool("xmlsec1",
                          {"--sign", "--privkey-pem", pki->expired.keyFile + "," + pki->expired.certFile,
                           "--id-attr:Id", "infNFe", "--output", dir + "/expirado.xml",
                           dir + "/expirado-modelo.xml"});
    const QString assinado = QString::fromUtf8(lerArquivo(dir + "/expirado.xml"));
    // Stops here if no certificate was embedded, since the checks below need the signer's.
    ASSERT_TRUE(assinado.contains(QStringLiteral("<X509Certificate>"))) << assinado.toStdString();
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.ArquivoCA = pki->ca.certFile;
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "NFe/infNFe")) << msg.toStdString();
    EXPECT_TRUE(ssl.AssinanteConfiavel());
}

// Each way a secure connection can fail tells the user which one it was.
TEST_F(SslHttp, EachTlsAndCertificateFailureHasItsOwnMessage) {
    // A client certificate that differs from the usual one in its 1024-bit key.
    const Emitido fraco = emitir(*pki, "fraco", "rsa:1024", "/C=BR/CN=EMPRESA TESTE LTDA:11222333000181",
                                 "extendedKeyUsage=clientAuth\n");
    const Emitido outroNome = emitir(*pki, "outronome", "rsa:2048", "/CN=sefaz.exemplo",
                                     "subjectAltName=DNS:sefaz.exemplo\nextendedKeyUsage=serverAuth\n");
    // A file that exists and can be read but has no PEM block, which must be told apart from a
    // missing file.
    const QString semPem = pki->folder + "/sem-certificados.pem";
    {
        QFile f(semPem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um certificado\n");
    }

    struct Caso {
        const char* caso;
        QString servidorCert, servidorChave;
        QByteArray pfx;
        QString ca;
        const char* trecho;
    };
    const QByteArray normal = pki->company.pkcs12;
    // Each row spoils one part of a working setup: the client's PFX, the authorities file or the
    // server's certificate. Two faults in one row would leave open which of them was reported.
    const Caso casos[] = {
        {"key too weak for the security level", pki->server.certFile, pki->server.keyFile,
         pfxDe(fraco.certPem, fraco.keyPem, CertPki::password), pki->ca.certFile, "fraca demais"},
        {"authorities file missing", pki->server.certFile, pki->server.keyFile, normal,
         pki->folder + "/nao-existe.pem", "não encontrado ou sem permissão de leitura"},
        {"authorities file without certificates", pki->server.certFile, pki->server.keyFile, normal, semPem,
         "sem nenhum certificado PEM legível"},
        {"server not trusted", pki->server.certFile, pki->server.keyFile, normal, pki->untrustedCaFile,
         "não é confiável"},
        {"name mismatch", outroNome.certFile, outroNome.keyFile, normal, pki->ca.certFile,
         "não corresponde ao endereço \"127.0.0.1\""},
        {"server certificate expired", pki->expired.certFile, pki->expired.keyFile, normal, pki->ca.certFile,
         "está vencido"},
    };
    // Collects the descriptions in a set, which drops duplicates: if two of the six cases shared a
    // text, the size would be 5 and the last check would fail.
    QSet<QString> vistas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ServidorTls servidor(c.servidorCert, c.servidorChave, pki->ca.certFile);
        TDFeSSL s;
        s.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        s.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        s.SetDadosPFX(c.pfx);
        s.SetSenha(CertPki::password);
        s.ArquivoCA = c.ca;
        QByteArray xml = "<a/>";
        const QString msg = messageOf([&] { s.Enviar(xml, servidor.url(), "a"); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.trecho))) << msg.toStdString();
        // The library's general remark about the callback must not take the place of the actual
        // reason.
        EXPECT_FALSE(msg.contains("ssl ctx callback")) << msg.toStdString();
        vistas.insert(s.SSLHttpClass().LastErrorDesc());
    }
    EXPECT_EQ(vistas.size(), int(std::size(casos))) << "one text per failure";
}

} // namespace ssl_http_test
