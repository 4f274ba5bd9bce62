/*
 * Sets up the token routes of two banks on the simulator and, for Bradesco, the checks its other
 * requests must pass. Each check is a callback that returns the reason for a refusal, or an empty
 * string to let the request through. The fixed token texts tie the two halves together: a callback
 * accepts only what the matching token route hands out. The JWT way also rebuilds the signed text
 * from the request and verifies it with the certificate's public key.
 */
#include "rotas_bradesco_sicoob.h"

#include <QDateTime>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace talvex::test {

namespace {

bool verificarRsa(const std::string& texto, const QByteArray& assinatura, const QByteArray& certPem) {
    BIO* bio = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert)
        return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The key is borrowed from the certificate, which must therefore outlive the verification.
    // Only 1 means a match; a mismatch or an error gives another value.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, X509_get0_pubkey(cert)) == 1 &&
                    EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                     size_t(assinatura.size()),
                                     reinterpret_cast<const unsigned char*>(texto.data()), texto.size()) == 1;
    EVP_MD_CTX_free(ctx);
    X509_free(cert);
    return ok;
}

// Gives an empty string when the scheme is absent or in another letter case.
std::string bearer(const BancoRequisicao& r) {
    const std::string a = r.header("Authorization");
    return a.rfind("Bearer ", 0) == 0 ? a.substr(7) : std::string();
}

} // namespace

// The signature covers these exact bytes, so the order and the line breaks matter: a blank line
// follows the target, an empty body still keeps its own line break, and nothing follows SHA256.
std::string textoAssinadoBradesco(const BancoRequisicao& r) {
    return r.method + "\n" + r.target + "\n\n" + r.body + "\n" + bearer(r) + "\n" + r.header("X-Brad-Nonce") +
           "\n" + r.header("X-Brad-Timestamp") + "\nSHA256";
}

void simularBradescoCertificado(BancoSimulador& s, const BradescoSimulado& b) {
    BancoToken t;
    t.clientId = b.clientId;
    t.clientSecret = b.clientSecret;
    t.token = "tok-bradesco-mtls";
    s.token(QStringLiteral("/auth/server-mtls/v2/token"), t);
    s.verificar(QStringLiteral("/boleto"), [](const BancoRequisicao& r) -> std::string {
        for (const auto& h : r.headers)
            if (QString::fromStdString(h.first).startsWith(QStringLiteral("X-Brad-"), Qt::CaseInsensitive))
                return "cabeçalho " + h.first + " no modo certificado";
        return bearer(r) == "tok-bradesco-mtls" ? std::string() : "token inválido";
    });
}

void simularBradescoJwt(BancoSimulador& s, const BradescoSimulado& b, const QString& hostToken) {
    for (const char* versao : {"1.1", "1.2"}) {
        const QString caminho = QStringLiteral("/auth/server/v%1/token").arg(QLatin1String(versao));
        BancoToken t;
        t.grant = "urn:ietf:params:oauth:grant-type:jwt-bearer";
        t.certificadoJwtPem = b.certificadoPem;
        // The host is joined as it stands, so it must come without a trailing slash.
        t.jwtAud = (hostToken + caminho).toStdString();
        t.jwtVer = versao;
        t.jwtAgora = b.agora;
        t.token = std::string("tok-bradesco-jwt-") + versao;
        s.token(caminho, t);
    }
    // The settings are captured by copy because the callback is kept after this function returns.
    s.verificar(QStringLiteral("/v1/"), [b](const BancoRequisicao& r) -> std::string {
        if (!r.clientSubject.empty())
            return "certificado do cliente apresentado no modo JWT";
        if (r.header("X-Brad-Algorithm") != "SHA256")
            return "X-Brad-Algorithm";
        if (r.header("acess-token") != b.clientId || r.header("cpf-cnpj") != b.cpfCnpj)
            return "acess-token ou cpf-cnpj";
        // The prefix accepts the token of either version.
        if (bearer(r).rfind("tok-bradesco-jwt-", 0) != 0)
            return "token inválido";
        // The nonce is the timestamp's instant in milliseconds.
        const QDateTime ts =
            QDateTime::fromString(QString::fromStdString(r.header("X-Brad-Timestamp")), Qt::ISODate);
        // Fractions of a second are dropped: 1970-01-01T00:01:00Z is 60 seconds, so the nonce must
        // be "60000".
        if (!ts.isValid() || std::to_string(ts.toSecsSinceEpoch() * 1000) != r.header("X-Brad-Nonce"))
            return "X-Brad-Nonce ou X-Brad-Timestamp";
        // The signature comes in the URL alphabet, with - and _ in place of + and /.
        const QByteArray assinatura = QByteArray::fromBase64(
            QByteArray::fromStdString(r.header("X-Brad-Signature")), QByteArray::Base64UrlEncoding);
        return verificarRsa(textoAssinadoBradesco(r), assinatura, b.certificadoPem)
                   ? std::string()
                   : "assinatura X-Brad inválida";
    });
}

// The secret stays empty and the grant keeps its default, client_credentials.
void simularSicoob(BancoSimulador& s, const std::string& clientId, const std::string& escopo) {
    BancoToken t;
    t.clientId = clientId;
    t.escopo = escopo;
    t.token = "tok-sicoob";
    s.token(QStringLiteral("/auth/realms/cooperado/protocol/openid-connect/token"), t);
}

} // namespace talvex::test
