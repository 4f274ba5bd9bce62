/*
 * Imitates the HTTPS side of several banks with four loopback servers that differ only in the
 * client certificate they ask for. Tests fill shared tables with token rules, SOAP rules, demands,
 * checks and queued replies, all keyed by path or path prefix. Every request passes through one
 * handler, which tries the token rules first, then the SOAP rules, the demands and the checks, and
 * at last the queued replies. Each request is recorded with the reason it was refused, if any, so
 * a test can look at what the client sent. The tables and the record are guarded by FMutex, since
 * each server has its own threads.
 */
#include "banco_simulador.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <chrono>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <zlib.h>

namespace talvex::test {

namespace {

// Reads a form body into a map. With a repeated name the first value stays, so a=1&a=2 gives 1.
std::map<std::string, std::string> lerForm(const std::string& texto) {
    std::map<std::string, std::string> r;
    const QUrlQuery q(QString::fromStdString(texto));
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
        r.emplace(k.toStdString(), v.toStdString());
    return r;
}

QByteArray base64Url(const std::string& s) {
    // Accepts input without trailing padding, which is how the parts of a JWT are written. Invalid
    // characters are skipped rather than reported.
    return QByteArray::fromBase64(QByteArray::fromStdString(s), QByteArray::Base64UrlEncoding);
}

// The assertion's signature against the certificate's public key, and its header's algorithm.
std::string verificarJwt(const std::string& jwt, const QByteArray& certPem) {
    // Looks for the first and the last dot. With a single dot both searches give the same place,
    // so such a text is refused like one without dots.
    const size_t a = jwt.find('.'), b = jwt.rfind('.');
    if (a == std::string::npos || b == a)
        return "assertion sem três partes";
    const QJsonObject cab = QJsonDocument::fromJson(base64Url(jwt.substr(0, a))).object();
    // The algorithm is fixed, so an assertion that announces another one is refused before any
    // signature work.
    if (cab.value(QStringLiteral("alg")).toString() != QStringLiteral("RS256"))
        return "alg não é RS256";
    // The BIO reads the bytes of certPem in place, so the array has to stay unchanged until the
    // BIO is freed.
    BIO* bio = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert)
        return "certificado do JWT ausente";
    // The key is borrowed from the certificate and must not be freed here; it is valid until
    // X509_free below.
    EVP_PKEY* pub = X509_get0_pubkey(cert);
    const QByteArray sig = base64Url(jwt.substr(b + 1));
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The signature covers the header and the claims with the dot between them, which is the first
    // b characters. In hh.pp.ss b is 5, so hh.pp is verified. Anything but 1 counts as a failure,
    // since the library also returns negative values for errors.
    const bool ok =
        EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, pub) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(sig.constData()), size_t(sig.size()),
                         reinterpret_cast<const unsigned char*>(jwt.data()), b) == 1;
    EVP_MD_CTX_free(ctx);
    X509_free(cert);
    // Here and in the checks below, empty text means accepted and any other text is the reason for
    // refusal.
    return ok ? std::string() : "assinatura RS256 inválida";
}

// The claims a bank checks in the assertion: audience, version and the validity window.
std::string checarClaims(const std::string& jwt, const BancoToken& t) {
    // Relies on verificarJwt having accepted the text, so both dots exist. In hh.pp.ss a is 2 and
    // b is 5, and the two characters from position 3 are the claims.
    const size_t a = jwt.find('.'), b = jwt.rfind('.');
    const QJsonObject c = QJsonDocument::fromJson(base64Url(jwt.substr(a + 1, b - a - 1))).object();
    if (c.value(QStringLiteral("aud")).toString().toStdString() != t.jwtAud)
        return "aud inesperado";
    if (c.value(QStringLiteral("ver")).toString().toStdString() != t.jwtVer)
        return "ver inesperado";
    // A fixed jwtAgora lets a test judge an assertion at a chosen moment; with 0 the system clock
    // decides.
    const long long agora = t.jwtAgora != 0 ? t.jwtAgora : QDateTime::currentSecsSinceEpoch();
    const auto iat = c.value(QStringLiteral("iat")).toInteger(),
               exp = c.value(QStringLiteral("exp")).toInteger();
    // The assertion must be issued already, not expired, and valid for at most 7200 seconds. At
    // moment 10000, iat 9000 with exp 12600 passes, while exp 17000 fails because it spans 8000. A
    // missing exp reads as 0 and counts as expired.
    if (iat > agora || exp < agora || exp - iat > 7200)
        return "iat/exp fora da janela";
    return std::string();
}

// Compares a token request with the rule of its path and returns the first mismatch. The order of
// the checks decides which reason a test sees when several things are wrong.
std::string checarToken(const BancoToken& t, const BancoRequisicao& r) {
    const auto grant = r.form.find("grant_type");
    if (grant == r.form.end() || grant->second != t.grant)
        return "grant_type inesperado";
    // For this grant the assertion is the whole credential: the function returns from this block,
    // so the Basic, header and scope rules below do not apply.
    if (t.grant.find("jwt-bearer") != std::string::npos) {
        const auto a = r.form.find("assertion");
        if (a == r.form.end())
            return "assertion ausente";
        const std::string assinatura = verificarJwt(a->second, t.certificadoJwtPem);
        // The claims are looked at only after a good signature, and only when the rule names an
        // audience.
        return assinatura.empty() && !t.jwtAud.empty() ? checarClaims(a->second, t) : assinatura;
    }
    const std::string basic =
        "Basic " + QByteArray::fromStdString(t.clientId + ":" + t.clientSecret).toBase64().toStdString();
    // With semBasic the header must be absent; otherwise it must equal the encoded id and secret
    // exactly.
    if (t.semBasic ? !r.header("Authorization").empty() : r.header("Authorization") != basic)
        return t.semBasic ? "Authorization inesperado" : "Basic inválido";
    for (const auto& [k, v] : t.cabecalhos)
        if (r.header(k) != v)
            return "cabeçalho " + k;
    // The count comes before at, which would throw for a missing scope.
    if (!t.escopo.empty() && (r.form.count("scope") == 0 || r.form.at("scope") != t.escopo))
        return "scope inesperado";
    // When the rule wants Basic only, credentials repeated in the form are refused even if they
    // are correct.
    if (t.somenteBasic && (r.form.count("client_id") || r.form.count("client_secret")))
        return "credenciais fora do Basic";
    if (t.grant == "password") {
        const auto u = r.form.find("username"), p = r.form.find("password");
        if (u == r.form.end() || p == r.form.end() || u->second != t.usuario || p->second != t.senha)
            return "usuário ou senha inválidos";
    }
    return std::string();
}

// The first demand of the path's prefix the request does not meet; empty when it meets them all.
std::string faltaExigencia(const std::map<std::string, BancoExigencia>& exigencias,
                           const BancoRequisicao& r) {
    for (const auto& [prefixo, e] : exigencias) {
        // True when the path does not begin with the prefix. Several prefixes can apply to one
        // path, such as /a and /a/b, and then the demands of each must be met.
        if (r.path.rfind(prefixo, 0) != 0)
            continue;
        // The parameters are looked up in the merged form, so one sent in the body of a form post
        // counts as well as one in the address.
        for (const auto& [k, v] : e.query)
            if (auto it = r.form.find(k); it == r.form.end() || it->second != v)
                return "parâmetro " + k;
        for (const auto& [k, v] : e.headers)
            if (r.header(k) != v)
                return "cabeçalho " + k;
    }
    return std::string();
}

} // namespace

std::string BancoRequisicao::header(const std::string& nome) const {
    // Names are compared without regard to case, as HTTP requires, and the first match wins. A
    // missing header and an empty one both give empty text.
    for (const auto& h : headers)
        if (QString::fromStdString(h.first).compare(QString::fromStdString(nome), Qt::CaseInsensitive) == 0)
            return h.second;
    return std::string();
}

// Compresses a reply in the chosen format in a single call; without compression the text goes back
// as it is.
std::string BancoSimulador::gzip(const std::string& claro, BancoCompressao modo) {
    if (modo == BancoCompressao::Nenhuma)
        return claro;
    const bool zip = modo == BancoCompressao::Zip;
    z_stream z{};
    // The window argument also selects the wrapper: 16 + 15 writes gzip, 15 writes zlib, and -15
    // writes bare deflate data, which is what a zip entry holds.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                 modo == BancoCompressao::Gzip ? 16 + MAX_WBITS
                 : zip                         ? -MAX_WBITS
                                               : MAX_WBITS,
                 9, Z_DEFAULT_STRATEGY);
    // The buffer is at least as large as the worst case, so one call with Z_FINISH completes the
    // stream and no loop is needed. It is cut to the real length afterwards.
    std::string out(deflateBound(&z, uLong(claro.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(claro.data()));
    z.avail_in = uInt(claro.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (!zip)
        return out;
    // One entry: local header (name "r.json"), then the deflated data.
    std::string h("PK\x03\x04", 4);
    // Zip numbers are stored low byte first: 20 becomes the bytes 14 and 00 in hexadecimal.
    auto le16 = [&h](unsigned v) { h += char(v & 0xff), h += char(v >> 8 & 0xff); };
    auto le32 = [&](unsigned long v) { le16(unsigned(v & 0xffff)), le16(unsigned(v >> 16)); };
    // Version needed 2.0, no flags, method 8 for deflate, then time and date left at zero.
    le16(20), le16(0), le16(8), le16(0), le16(0);
    // The checksum is that of the plain text, not of the compressed data.
    le32(crc32(0, reinterpret_cast<const Bytef*>(claro.data()), uInt(claro.size())));
    // Compressed size, plain size, the six characters of the name, and no extra field. The name in
    // the next line has to keep this length.
    le32(out.size()), le32(claro.size()), le16(6), le16(0);
    // No central directory follows, so the result suits a reader that works from the local header.
    return h + "r.json" + out;
}

BancoSimulador::BancoSimulador(const TestPki& pki) : FPki(pki) {
    iniciar(FComCertificado, Exige::DaAutoridade);
    iniciar(FSemCertificado, Exige::Nada);
    iniciar(FQualquerCertificado, Exige::Qualquer);
    iniciar(FCertificadoOpcional, Exige::Opcional);
}

BancoSimulador::~BancoSimulador() {
    // Each server is stopped before its thread is joined, since the thread stays in the listening
    // loop until then. The handlers use this object, so all four must have ended before its
    // members go.
    for (Servidor* s : {&FComCertificado, &FSemCertificado, &FQualquerCertificado, &FCertificadoOpcional}) {
        s->server->stop();
        s->thread.join();
    }
}

// Builds one server, sets its certificate rule, registers the shared handler and starts it. It
// returns once the server is running, so its port is known and usable.
void BancoSimulador::iniciar(Servidor& s, Exige exige) {
    const bool exigeCertificado = exige == Exige::DaAutoridade;
    const QByteArray cert = FPki.serverCertFile.toLocal8Bit(), key = FPki.serverKeyFile.toLocal8Bit(),
                     ca = FPki.caFile.toLocal8Bit();
    // Passing the authority file makes the library demand a client certificate signed by it;
    // without the file none is asked for.
    s.server = exigeCertificado
                   ? std::make_unique<httplib::SSLServer>(cert.constData(), key.constData(), ca.constData())
                   : std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
    // The handshake demands a certificate, but the callback accepts whichever one is sent, so even
    // a self-signed one gets through.
    if (exige == Exige::Qualquer)
        SSL_CTX_set_verify(s.server->ssl_context(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                           [](int, X509_STORE_CTX*) { return 1; });
    // Without the second flag a client that sends no certificate is let in too.
    if (exige == Exige::Opcional)
        SSL_CTX_set_verify(s.server->ssl_context(), SSL_VERIFY_PEER, [](int, X509_STORE_CTX*) { return 1; });
    auto tratar = [this](const httplib::Request& req, httplib::Response& res, const std::string& corpo) {
        BancoRequisicao r;
        r.method = req.method;
        r.path = req.path;
        r.target = req.target;
        r.body = corpo;
        for (const auto& h : req.headers)
            r.headers.emplace_back(h.first, h.second);
        // The query is rebuilt from the parsed parameters, which are sorted by name and encoded
        // again: ?b=2&a=1 is kept as a=1&b=2. The text as sent remains in target.
        std::string query;
        for (const auto& [k, v] : req.params)
            query += (query.empty() ? "" : "&") + k + "=" + httplib::detail::encode_query_param(v);
        r.query = query;
        // Address parameters go in before the body fields, and emplace keeps the first, so on a
        // shared name the address wins.
        for (const auto& [k, v] : req.params)
            r.form.emplace(k, v);
        if (req.get_header_value("Content-Type").find("x-www-form-urlencoded") != std::string::npos)
            for (auto& [k, v] : lerForm(corpo))
                r.form.emplace(k, v);
        if (req.ssl)
            if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
                // The subject is recorded in one line so a test can tell which certificate was
                // used. The certificate came with its own reference, hence the X509_free.
                char buf[512];
                X509_NAME_oneline(X509_get_subject_name(peer), buf, sizeof buf);
                r.clientSubject = buf;
                X509_free(peer);
            }
        // A lock that can be released early, because replies and delays must not hold up the other
        // requests.
        std::unique_lock g(FMutex);
        if (auto t = FTokens.find(req.path); t != FTokens.end()) {
            // Copied, because the rule is still read after the lock is released and a test may
            // replace it meanwhile.
            const BancoToken tok = t->second;
            r.erro = checarToken(tok, r);
            FRequisicoes.push_back(r);
            g.unlock();
            // A rule with status 502 answers so even to wrong credentials. After that come
            // refusals, then a body or status set by the test, and last the ordinary token.
            if (tok.status == 502) {
                res.status = 502;
                res.set_content("Bad Gateway", "text/plain");
            } else if (!r.erro.empty() || tok.status == 401) {
                res.status = 401;
                res.set_content(R"({"error":"invalid_client","error_description":"invalid_client"})",
                                "application/json");
            } else if (!tok.body.empty() || tok.status != 200) {
                res.status = tok.status;
                res.set_content(tok.body, "application/json");
            } else {
                std::string b = R"({"access_token":")" + tok.token + R"(","token_type":"Bearer")";
                // A negative expiresIn leaves the field out, for clients that must cope without
                // it.
                if (tok.expiresIn >= 0)
                    b += R"(,"expires_in":)" + std::to_string(tok.expiresIn);
                res.set_content(b + "}", "application/json");
            }
            return;
        }
        if (auto soap = FSoap.find(req.path); soap != FSoap.end()) {
            // A failed SOAP check is recorded and answered here with a fault. A request that
            // passes goes on to the demands and queued replies below, where it is recorded once.
            r.erro = checarSoap(soap->second, r);
            if (!r.erro.empty()) {
                FRequisicoes.push_back(r);
                g.unlock();
                res.status = 500;
                res.set_content(falhaSoap(r.erro), "text/xml; charset=utf-8");
                return;
            }
        }
        r.erro = faltaExigencia(FExigencias, r);
        // Checks run only while no reason has been found, so the first one is kept. They run with
        // FMutex held, so a check that called a locking method of this simulator, such as
        // requisicoes, would hang.
        for (const auto& [prefixo, v] : FVerificacoes)
            if (r.erro.empty() && r.path.rfind(prefixo, 0) == 0)
                r.erro = v(r);
        FRequisicoes.push_back(r);
        if (!r.erro.empty()) {
            g.unlock();
            res.status = 401;
            res.set_content(R"({"error":"unauthorized","message":"falta )" + r.erro + R"("})",
                            "application/json");
            return;
        }
        // Sent when nothing is queued for the path, which makes an unexpected call visible to the
        // test.
        BancoResposta resposta{404, "text/plain", "sem resposta"};
        if (auto it = FRespostas.find(req.path); it != FRespostas.end() && !it->second.empty()) {
            resposta = it->second.front();
            // The last reply is never removed: with A and B queued, the answers are A, B, B and so
            // on. A single reply thus serves any number of calls.
            if (it->second.size() > 1)
                it->second.pop_front();
        }
        g.unlock();
        if (resposta.atrasoMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(resposta.atrasoMs));
        res.status = resposta.status;
        for (const auto& [k, v] : resposta.headers)
            res.set_header(k.c_str(), v);
        // The body is compressed here, but no Content-Encoding is added; a test that needs the
        // header puts it in the headers of the reply.
        res.set_content(gzip(resposta.body, resposta.compressao), resposta.contentType.c_str());
    };
    // Reads the body piece by piece and then calls the common handler. It holds a copy of tratar,
    // because the server keeps calling it long after iniciar has returned.
    auto comCorpo = [tratar](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& leitor) {
        std::string corpo;
        leitor([&corpo](const char* d, size_t n) {
            corpo.append(d, n);
            return true;
        });
        tratar(req, res, corpo);
    };
    s.server->Post(R"(/.*)", comCorpo);
    s.server->Put(R"(/.*)", comCorpo);
    s.server->Patch(R"(/.*)", comCorpo);
    s.server->Delete(R"(/.*)", comCorpo);
    s.server->Get(R"(/.*)", [tratar](const httplib::Request& req, httplib::Response& res) {
        tratar(req, res, req.body);
    });
    s.port = s.server->bind_to_any_port("127.0.0.1");
    // The thread refers to s, a member of this object, which stays in place until the destructor
    // has joined the thread.
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    while (!s.server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The flag chooses between the server that demands a certificate from the authority and the one
// that asks for none.
QString BancoSimulador::url(const QString& path, bool exigeCertificado) const {
    return QStringLiteral("https://127.0.0.1:%1%2")
        .arg(exigeCertificado ? FComCertificado.port : FSemCertificado.port)
        .arg(path);
}

QString BancoSimulador::urlQualquerCertificado(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(FQualquerCertificado.port).arg(path);
}

void BancoSimulador::token(const QString& path, const BancoToken& t) {
    std::lock_guard g(FMutex);
    // A second rule for the same path replaces the first, unlike replies, which queue up.
    FTokens[path.toStdString()] = t;
}

void BancoSimulador::responder(const QString& path, const BancoResposta& r) {
    std::lock_guard g(FMutex);
    // Adds to the end of the path's queue. The path is matched exactly and without a query.
    FRespostas[path.toStdString()].push_back(r);
}

void BancoSimulador::soap(const QString& path, const BancoSoap& s) {
    std::lock_guard g(FMutex);
    FSoap[path.toStdString()] = s;
}

void BancoSimulador::exigir(const QString& prefixo, const BancoExigencia& e) {
    std::lock_guard g(FMutex);
    FExigencias[prefixo.toStdString()] = e;
}

void BancoSimulador::verificar(const QString& prefixo, std::function<std::string(const BancoRequisicao&)> v) {
    std::lock_guard g(FMutex);
    // One check is kept per prefix; setting another for the same prefix replaces it.
    FVerificacoes[prefixo.toStdString()] = std::move(v);
}

QString BancoSimulador::urlCertificadoOpcional(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(FCertificadoOpcional.port).arg(path);
}

// Drops queued replies and recorded requests only. Token rules, SOAP rules, demands and checks
// stay in force for the next part of a test.
void BancoSimulador::reiniciar() {
    std::lock_guard g(FMutex);
    FRespostas.clear();
    FRequisicoes.clear();
}

std::vector<BancoRequisicao> BancoSimulador::requisicoes() const {
    std::lock_guard g(FMutex);
    // Returns a copy made under the lock, so the caller can go through it while requests still
    // arrive.
    return FRequisicoes;
}

std::vector<BancoRequisicao> BancoSimulador::requisicoes(const std::string& path) const {
    std::vector<BancoRequisicao> r;
    // Works on the copy from the overload above, which takes the lock; taking it here as well
    // would hang.
    for (const BancoRequisicao& x : requisicoes())
        if (x.path == path)
            r.push_back(x);
    return r;
}

} // namespace talvex::test
