/*
 * Runs HttpClient against cpp-httplib servers on loopback ports, so requests, TLS handshakes and
 * failures are real without an outside network. A test registers its handlers on a server, hands
 * it to Running, which serves it from another thread, then fills an HttpRequest and checks the
 * HttpResponse. The fixture creates one set of certificates for the whole suite in a temporary
 * directory. Some handlers write to locals of the test; those are declared before the Running
 * object, so that the server stops before they go away. Several tests reuse one request and change
 * a field at a time, so earlier settings carry over to later calls.
 */
#include <httplib.h>

#include "platform/net/http_client.h"
#include "test_pki.h"

#include "qstring_print.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <curl/curl.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <thread>

using namespace talvex::net;

namespace {

// Runs a cpp-httplib server on a free loopback port for the life of the object.
struct Running {
    // The port is bound before the thread starts, so it is known as soon as the constructor
    // returns. The wait then makes sure the server is accepting requests, and that a destructor
    // called right away finds a running server to stop. The thread holds this, which stays valid
    // because the class can be neither copied nor moved: it has a unique_ptr and its own
    // destructor.
    explicit Running(std::unique_ptr<httplib::Server> s) : server(std::move(s)) {
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // stop() makes listen_after_bind() return, which lets join() finish. The thread must be joined
    // before the members go: it uses the server, and destroying a joinable std::thread ends the
    // program.
    ~Running() {
        server->stop();
        thread.join();
    }
    QString url(const char* path, bool tls = false) const {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(tls ? "https" : "http").arg(port).arg(path);
    }
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeTestPki(dir->path()));
    }
    // The directory goes last, since deleting it removes the certificate files that pki names.
    static void TearDownTestSuite() {
        delete pki;
        delete dir;
    }
    // Passing an authority file makes the server demand a client certificate signed by it; a null
    // pointer leaves clients anonymous. The temporary byte arrays live until the end of the full
    // expression, long enough for the constructor to read the paths.
    std::unique_ptr<httplib::Server> tlsServer(bool requireClientCert = false) {
        return std::make_unique<httplib::SSLServer>(
            pki->serverCertFile.toLocal8Bit().constData(), pki->serverKeyFile.toLocal8Bit().constData(),
            requireClientCert ? pki->caFile.toLocal8Bit().constData() : nullptr);
    }
    static QTemporaryDir* dir;
    static talvex::test::TestPki* pki;
};
QTemporaryDir* HttpTest::dir = nullptr;
talvex::test::TestPki* HttpTest::pki = nullptr;

} // namespace

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    auto s = std::make_unique<httplib::Server>();
    // Filled by the handler on a server thread and read by the test once execute() has returned.
    // Each request overwrites them, so they describe the latest one.
    std::string seenMethod, seenType, seenBody, seenAction, injected;
    auto handler = [&](const httplib::Request& req, httplib::Response& res) {
        seenMethod = req.method;
        seenType = req.get_header_value("Content-Type");
        seenAction = req.get_header_value("SOAPAction");
        injected = req.get_header_value("X-Injected");
        seenBody = req.body;
        res.status = 201;
        res.set_header("X-Answer", "sim");
        res.set_content("<ok>ção</ok>", "application/xml");
    };
    s->Post("/ws", handler);
    s->Put("/ws", handler);
    Running srv(std::move(s));

    HttpRequest req;
    req.method = "POST";
    req.url = srv.url("/ws");
    req.contentType = "application/soap+xml; charset=utf-8";
    req.headers = {{"SOAPAction", "urn:consulta"}, {"X-Evil", "a\r\nX-Injected: yes"}};
    // The explicit length keeps what follows the zero byte; built from the bare literal, the array
    // would end there. The comparison with seenBody passes a size for the same reason.
    req.body = QByteArray("<env>\0binário</env>", 19);
    HttpClient http;
    HttpResponse r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.httpCode, 201);
    EXPECT_EQ(r.body, QByteArray("<ok>ção</ok>"));
    // The server set X-Answer, so this lookup also shows that header names match without regard to
    // case.
    EXPECT_EQ(r.header("x-answer"), QByteArray("sim"));
    EXPECT_EQ(seenMethod, "POST");
    EXPECT_EQ(seenType, "application/soap+xml; charset=utf-8");
    EXPECT_EQ(seenAction, "urn:consulta");
    EXPECT_EQ(seenBody, std::string(req.body.constData(), size_t(req.body.size())));
    EXPECT_TRUE(injected.empty()); // a header with a line break is not sent

    req.method = "PUT";
    r = http.execute(req);
    EXPECT_EQ(r.httpCode, 201);
    EXPECT_EQ(seenMethod, "PUT");

    req.url = srv.url("/missing");
    r = http.execute(req);
    EXPECT_TRUE(r.transportOk()); // an HTTP error is an answer, not a transport failure
    EXPECT_EQ(r.httpCode, 404);
}

// A server that is not there (a loopback port just closed) is named in a Portuguese text that says what to
// check, not in the transport's English.
TEST_F(HttpTest, AnUnreachableServerIsNamedInPortuguese) {
    int porta = 0;
    {
        // A real bind supplies the number, and the end of the block stops the server and joins its
        // thread. The request then meets a port that was free a moment ago, with nobody listening.
        Running srv(std::make_unique<httplib::Server>());
        porta = srv.port;
    }
    HttpClient http;
    HttpRequest req;
    req.url = QStringLiteral("http://127.0.0.1:%1/ws").arg(porta);
    req.timeoutMs = 5000;
    const HttpResponse r = http.execute(req);
    EXPECT_EQ(r.curlCode, CURLE_COULDNT_CONNECT);
    EXPECT_TRUE(r.errorText.startsWith(QStringLiteral("Não foi possível conectar ao servidor \"127.0.0.1\"")))
        << r.errorText.toStdString();
}

TEST_F(HttpTest, ServerCertificateIsAlwaysVerified) {
    auto s = tlsServer();
    s->Get("/ping",
           [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
    Running srv(std::move(s));

    HttpClient http;
    HttpRequest req;
    req.url = srv.url("/ping", true);
    HttpResponse r = http.execute(req); // only the system store: our test authority is unknown
    EXPECT_EQ(r.curlCode, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_FALSE(r.errorText.isEmpty());

    // An authority that is well formed but did not sign the server's certificate must fail just
    // like an unknown one.
    req.tls.caFile = pki->otherCaFile;
    EXPECT_EQ(http.execute(req).curlCode, CURLE_PEER_FAILED_VERIFICATION);

    req.tls.caFile = pki->caFile;
    r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("pong"));

    req.url = QStringLiteral("https://localhost:%1/ping").arg(srv.port); // name in the certificate too
    EXPECT_TRUE(http.execute(req).transportOk());

    // A missing authority file has an error of its own; it must not lead to a quiet return to the
    // system store.
    req.tls.caFile = dir->filePath("no-such-ca.pem");
    EXPECT_EQ(http.execute(req).curlCode, CURLE_SSL_CACERT_BADFILE);
}

// A redirect is the caller's to read, never followed: above all not from https to plain http, where the
// request's credentials would travel in the clear.
TEST_F(HttpTest, RedirectIsNotFollowedAndNeverDowngraded) {
    // The plain server starts first because its port goes into the Location header of the TLS one.
    auto claro = std::make_unique<httplib::Server>();
    std::atomic<int> recebidos{0};
    // The pattern matches any path, so a followed redirect would be counted whatever address it
    // ended up with. The counter is atomic because a server thread raises it while the test thread
    // reads it.
    claro->Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        ++recebidos;
        res.set_content("roubado", "text/plain");
    });
    Running http(std::move(claro));
    auto s = tlsServer();
    const std::string destino = http.url("/roubo").toStdString();
    s->Post("/ws", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307; // a 307 repeats the POST with its body
        res.set_header("Location", destino);
    });
    Running srv(std::move(s));

    HttpClient cliente;
    HttpRequest req;
    req.method = "POST";
    req.url = srv.url("/ws", true);
    req.tls.caFile = pki->caFile;
    req.headers.append({QByteArray("Authorization"), QByteArray("Basic c2VncmVkbw==")});
    req.body = "<Senha>segredo</Senha>";
    const HttpResponse r = cliente.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.httpCode, 307);
    EXPECT_EQ(r.header("Location"), QByteArray::fromStdString(destino));
    EXPECT_EQ(recebidos.load(), 0);
}

// Presents the same client certificate as a PKCS#12 bundle, as PEM text and as loaded OpenSSL
// objects. The server answers with the common name it saw, which proves that the certificate
// arrived and not merely that the connection opened.
TEST_F(HttpTest, ClientCertificateFromPkcs12OrPem) {
    auto s = tlsServer(true);
    s->Get("/who", [](const httplib::Request& req, httplib::Response& res) {
        // This call adds a reference, so the handler must release it below; X509_free accepts
        // null. Without a certificate, cn stays an empty string.
        X509* peer = SSL_get1_peer_certificate(req.ssl);
        char cn[128] = {};
        if (peer)
            X509_NAME_get_text_by_NID(X509_get_subject_name(peer), NID_commonName, cn, sizeof cn);
        X509_free(peer);
        res.set_content(cn, "text/plain");
    });
    Running srv(std::move(s));

    HttpClient http;
    HttpRequest req;
    req.url = srv.url("/who", true);
    req.tls.caFile = pki->caFile;
    EXPECT_FALSE(http.execute(req).transportOk()); // the server demands a certificate

    req.tls.clientPkcs12 = pki->clientPkcs12;
    req.tls.clientPkcs12Password = pki->clientPkcs12Password;
    HttpResponse r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("Talvex Test Client"));

    // A wrong password must fail while the bundle is opened, with a text the user can act on, and
    // not as a general connection error.
    req.tls.clientPkcs12Password = "wrong";
    r = http.execute(req);
    EXPECT_EQ(r.curlCode, CURLE_SSL_CERTPROBLEM);
    EXPECT_EQ(r.errorText, "Senha do certificado digital incorreta.");
    req.tls.clientPkcs12Password = pki->clientPkcs12Password;

    // The previous form is cleared before the next is set, so that a success can only come from
    // the new one.
    req.tls.clientPkcs12.clear();
    req.tls.clientCertPem = pki->clientCertPem;
    req.tls.clientKeyPem = pki->clientKeyPem;
    r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("Talvex Test Client"));

    // Loaded objects, the only way to a key kept in a hardware token.
    BIO* certBio = BIO_new_mem_buf(pki->clientCertPem.constData(), int(pki->clientCertPem.size()));
    BIO* keyBio = BIO_new_mem_buf(pki->clientKeyPem.constData(), int(pki->clientKeyPem.size()));
    // The memory BIOs only read the PEM bytes in place, while the certificate and key are objects
    // of their own. That is why the BIOs can be freed before the objects are used.
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO_free(keyBio);
    ASSERT_TRUE(cert && key);
    req.tls.clientCertPem.clear();
    req.tls.clientKeyPem.clear();
    req.tls.clientCert = cert;
    req.tls.clientKey = key;
    r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("Talvex Test Client"));
    EVP_PKEY* otherKey = EVP_EC_gen("P-256"); // a key that does not belong to the certificate
    req.tls.clientKey = otherKey;
    r = http.execute(req);
    EXPECT_EQ(r.curlCode, CURLE_SSL_CERTPROBLEM);
    EXPECT_EQ(r.errorText, "A chave privada não corresponde ao certificado digital.");
    // The test owns these objects and frees them after the last execute(). Freed any earlier, the
    // pointers in req.tls would dangle.
    EVP_PKEY_free(otherKey);
    EVP_PKEY_free(key);
    X509_free(cert);
}

TEST_F(HttpTest, MinimumTlsVersion) {
    // Built by hand because the server must be capped at TLS 1.2, which tlsServer() does not
    // offer. Returning true tells cpp-httplib that the context is ready.
    auto s = std::make_unique<httplib::SSLServer>([&](SSL_CTX& ctx) {
        SSL_CTX_use_certificate_chain_file(&ctx, pki->serverCertFile.toLocal8Bit().constData());
        SSL_CTX_use_PrivateKey_file(&ctx, pki->serverKeyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        SSL_CTX_set_max_proto_version(&ctx, TLS1_2_VERSION);
        return true;
    });
    s->Get("/v",
           [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    Running srv(std::move(s));

    HttpClient http;
    HttpRequest req;
    req.url = srv.url("/v", true);
    req.tls.caFile = pki->caFile;
    EXPECT_TRUE(http.execute(req).transportOk()); // 1.2 is the default minimum
    // The client now accepts 1.3 at the least and the server 1.2 at the most, so they share no
    // version and the handshake has to fail.
    req.tls.minVersion = TlsVersion::Tls13;
    const HttpResponse recusada = http.execute(req);
    EXPECT_FALSE(recusada.transportOk());
    // The refused handshake is told in Portuguese, naming the server.
    EXPECT_TRUE(recusada.errorText.startsWith(
        QStringLiteral("Não foi possível abrir a conexão segura com o servidor \"127.0.0.1\"")))
        << recusada.errorText.toStdString();
}

TEST_F(HttpTest, TimeOutInMillisecondsAndAbortFromAnotherThread) {
    auto s = std::make_unique<httplib::Server>();
    s->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    s->Get("/slower", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4000));
        res.set_content("later", "text/plain");
    });
    Running srv(std::move(s));

    HttpClient http;
    HttpRequest req;
    req.url = srv.url("/slow");
    req.timeoutMs = 300; // well under a second: must not be rounded to whole seconds
    QElapsedTimer t;
    t.start();
    HttpResponse r = http.execute(req);
    EXPECT_EQ(r.curlCode, CURLE_OPERATION_TIMEDOUT);
    // The bound lies between the 300 ms limit and the 1500 ms answer. A limit rounded up to one
    // second would break it as well.
    EXPECT_LT(t.elapsed(), 1000);

    // The transfer looks at the abort flag at least once a second while it waits: well before the answer.
    req.url = srv.url("/slower");
    // The limit is longer than the 4000 ms answer, so only the abort can end this call early.
    req.timeoutMs = 10000;
    // The pause lets execute() get under way first. With a look at the flag each second, the call
    // should end about 1.2 s after the start, well inside the 3000 ms allowed below.
    std::thread aborter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        http.abort();
    });
    t.restart();
    r = http.execute(req);
    // Joined before the checks, since a std::thread that is still joinable must not be destroyed.
    aborter.join();
    EXPECT_EQ(r.curlCode, CURLE_ABORTED_BY_CALLBACK);
    EXPECT_LT(t.elapsed(), 3000) << t.elapsed();
}

TEST_F(HttpTest, GoesThroughTheProxyWithItsCredentials) {
    // An ordinary server plays the proxy: a client sends a plain http request to its proxy with
    // the full URL as the target, and the ".*" pattern catches it.
    auto s = std::make_unique<httplib::Server>();
    std::string target, proxyAuth;
    s->Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        proxyAuth = req.get_header_value("Proxy-Authorization");
        // The challenge lets the test pass whether the client sends its credentials at once or
        // only after a 407. Both captured strings hold the values of the last request.
        if (proxyAuth.empty()) {
            res.status = 407;
            res.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
            return;
        }
        res.set_content("via proxy", "text/plain");
    });
    Running proxy(std::move(s));

    HttpClient http;
    HttpRequest req;
    // This host name needs no DNS entry, because the client connects to the proxy and leaves the
    // name to it.
    req.url = "http://servico.exemplo/consulta?x=1";
    req.proxy = {"127.0.0.1", proxy.port, "usuario", "s3nha"};
    HttpResponse r = http.execute(req);
    ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
    EXPECT_EQ(r.body, QByteArray("via proxy"));
    EXPECT_EQ(target, "http://servico.exemplo/consulta?x=1");
    EXPECT_EQ(proxyAuth, "Basic " + QByteArray("usuario:s3nha").toBase64().toStdString());
}

// An answer body past the limit ends the call with a clear error, announced length or not.
TEST_F(HttpTest, AnswerBodyLargerThanTheLimitFails) {
    auto s = std::make_unique<httplib::Server>();
    // Declared before the server because both handlers refer to it while answering.
    const std::string big(300000, 'x');
    s->Get("/grande",
           [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    s->Get("/fluxo", [&](const httplib::Request&, httplib::Response& res) {
        // Chunked answers carry no Content-Length, so the limit can only be noticed while the
        // bytes arrive. The provider is called again with a growing offset: 0, 65536 and so on up
        // to 262144, where the last 37856 bytes go out, then 300000, where done() closes the
        // answer.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, std::min<size_t>(65536, big.size() - offset));
            return true;
        });
    });
    Running srv(std::move(s));
    HttpClient http;
    HttpRequest req;
    EXPECT_GE(req.maxResponseBytes, 64LL * 1024 * 1024) << "a generous default";
    for (const char* path : {"/grande", "/fluxo"}) {
        SCOPED_TRACE(path);
        req.url = srv.url(path);
        req.maxResponseBytes = 0; // unset: the default applies
        HttpResponse r = http.execute(req);
        ASSERT_TRUE(r.transportOk()) << r.errorText.toStdString();
        EXPECT_EQ(r.body.size(), qsizetype(big.size()));

        req.maxResponseBytes = 100000;
        r = http.execute(req);
        EXPECT_FALSE(r.transportOk());
        EXPECT_TRUE(r.bodyTooLarge);
        // No cut-off part is handed over, so a caller cannot mistake the first 100000 bytes for a
        // whole answer.
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_EQ(r.errorText, "A resposta do servidor passou do limite de 100000 bytes e foi descartada.");

        req.maxResponseBytes = qint64(big.size());
        EXPECT_TRUE(http.execute(req).transportOk()) << "exactly the limit is accepted";
    }
}
