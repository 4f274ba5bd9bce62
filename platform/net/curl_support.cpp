/*
 * Prepares libcurl transfers for TLS, with extra authorities and an optional client certificate,
 * and turns failures into messages for the user. applyTls only registers a callback; curl calls it
 * during the transfer, once the OpenSSL context exists, and the certificates are loaded then. If
 * that fails, the reason waits in a thread-local text for errorText. Hence applyTls, the transfer
 * and errorText run in this order on one thread, and the settings must stay alive until the
 * transfer ends.
 */
#include "platform/net/curl_support.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstring>
#include <mutex>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace talvex::net::detail {

void ensureCurl() {
    // Threads that arrive during the first call wait for it, so none goes on with curl half set
    // up.
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Older PKCS#12 files (RC2-40) need the legacy provider next to the default one.
        OSSL_PROVIDER_load(nullptr, "default");
        // Loading a provider by name turns off OpenSSL's implicit loading of the default one,
        // which is why both are named. A missing legacy provider is passed over, and files with
        // current encryption still open.
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

namespace {

// Why the last TLS set-up on this thread failed; the context callback runs inside curl_easy_perform on the
// caller's thread, so the text is read back by errorText right after.
thread_local QString tlsSetupFailure;

void fail(const QString& text) {
    tlsSetupFailure = text;
}

// The reason of OpenSSL's most recent error, as the library and reason codes.
bool lastErrorIs(int lib, int reason) {
    // Peeking leaves the error in the queue, so several reasons can be tested in turn. An empty
    // queue gives 0 and matches nothing.
    const unsigned long e = ERR_peek_last_error();
    return e && ERR_GET_LIB(e) == lib && ERR_GET_REASON(e) == reason;
}

// Failures of putting the client certificate and key into the context, each with its own text.
void failClientCertificate(EVP_PKEY* key) {
    // Reads the newest queued error, so it must run right after the call that failed, before other
    // OpenSSL calls, with the queue cleared before that call.
    if (lastErrorIs(ERR_LIB_SSL, SSL_R_EE_KEY_TOO_SMALL)) {
        fail(QStringLiteral(
                 "A chave do certificado digital (%1 bits) é fraca demais para o nível de segurança "
                 "do TLS. Use um certificado com chave de 2048 bits ou mais.")
                 .arg(key ? EVP_PKEY_get_bits(key) : 0));
    } else if (lastErrorIs(ERR_LIB_SSL, SSL_R_CA_MD_TOO_WEAK)) {
        fail(
            QStringLiteral("O certificado digital foi assinado com um algoritmo fraco demais para o nível de "
                           "segurança do TLS."));
    } else if (lastErrorIs(ERR_LIB_X509, X509_R_KEY_VALUES_MISMATCH)) {
        fail(QStringLiteral("A chave privada não corresponde ao certificado digital."));
    } else {
        fail(QStringLiteral("O certificado digital não pôde ser usado na conexão segura."));
    }
}

struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};

// Gives OpenSSL the password by length, without a closing zero. Having a callback also keeps
// OpenSSL from asking for the password on a terminal.
int passwordCallback(char* buf, int size, int, void* userdata) {
    const QByteArray* pw = static_cast<const QByteArray*>(userdata);
    const int n = std::min<int>(size, int(pw->size()));
    memcpy(buf, pw->constData(), size_t(n));
    return n;
}

bool addAuthorities(SSL_CTX* ctx, const QString& caFile) {
    QFile f(caFile);
    if (QFileInfo(caFile).isDir() || !f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Arquivo de autoridades certificadoras (CA) não encontrado ou sem permissão de "
                            "leitura: %1")
                 .arg(caFile));
        return false;
    }
    const QByteArray pem = f.readAll();
    // The BIO reads the array's memory without copying it, so the array is declared first and
    // outlives it.
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    // This is the context's own store: it is added to, not replaced, and must not be freed here.
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        // The store takes its own reference, so ours is given back whether or not the certificate
        // was added.
        X509_free(cert);
    }
    ERR_clear_error(); // the end of the PEM data leaves a "no start line" error behind
    if (added == 0)
        fail(QStringLiteral(
                 "Arquivo de autoridades certificadoras (CA) sem nenhum certificado PEM legível: %1")
                 .arg(caFile));
    // One usable certificate is enough: of three in the file with one refused, two are added and
    // the set-up goes on.
    return added > 0;
}

bool usePkcs12(SSL_CTX* ctx, const TlsSettings& tls) {
    // The d2i functions advance the pointer they are given, so they get a copy of it.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(tls.clientPkcs12.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(tls.clientPkcs12.size()));
    if (!p12) {
        fail(QStringLiteral("O arquivo do certificado digital (PFX) está danificado ou não é um PKCS#12."));
        return false;
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // PKCS#12 passwords are UTF-8 (what every current tool writes), so an accented one works as typed.
    const QByteArray pw = tls.clientPkcs12Password.toUtf8();
    ERR_clear_error();
    // The password is checked against the file's MAC first, to tell a wrong password from
    // unreadable contents. A file without a MAC skips this check. An empty password may have been
    // written as an empty string or as no password at all, so both forms are tried.
    const bool macOk = !PKCS12_mac_present(p12) ||
                       PKCS12_verify_mac(p12, pw.constData(), int(pw.size())) == 1 ||
                       (pw.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0) == 1);
    const bool parsed = macOk && PKCS12_parse(p12, pw.constData(), &key, &cert, &chain) == 1;
    PKCS12_free(p12);
    if (!macOk)
        fail(QStringLiteral("Senha do certificado digital incorreta."));
    else if (!parsed || !cert || !key)
        fail(QStringLiteral("O certificado digital (PFX) não contém certificado e chave privada legíveis."));
    bool ok = parsed && cert && key;
    // The certificate goes in before the key, so that the key is compared with it; a mismatch then
    // gets its own message.
    if (ok && (SSL_CTX_use_certificate(ctx, cert) != 1 || SSL_CTX_use_PrivateKey(ctx, key) != 1 ||
               SSL_CTX_check_private_key(ctx) != 1)) {
        failClientCertificate(key);
        ok = false;
    }
    if (ok && chain) {
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            X509* c = sk_X509_value(chain, i);
            // On success the context takes over one reference without adding its own. The extra
            // one keeps the certificate valid after the stack is freed below, and on failure it is
            // given back here.
            X509_up_ref(c);
            if (SSL_CTX_add_extra_chain_cert(ctx, c) != 1) {
                X509_free(c);
                ok = false;
            }
        }
    }
    // The context has its own references by now. The free functions accept null, so the failures
    // above come through here as well.
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
    return ok;
}

bool usePem(SSL_CTX* ctx, const TlsSettings& tls) {
    std::unique_ptr<BIO, BioDeleter> certBio(
        BIO_new_mem_buf(tls.clientCertPem.constData(), int(tls.clientCertPem.size())));
    X509* cert = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr);
    // Remembers which form was read, because only PEM data can hold further certificates after the
    // first.
    const bool der = !cert;
    if (der) { // the same material in binary (DER) form, as some banks hand it out
        const unsigned char* p = reinterpret_cast<const unsigned char*>(tls.clientCertPem.constData());
        cert = d2i_X509(nullptr, &p, long(tls.clientCertPem.size()));
    }
    if (!cert) {
        fail(QStringLiteral("O certificado digital (PEM) está danificado ou ilegível."));
        return false;
    }
    // Drops what a failed PEM attempt left behind, so that failClientCertificate sees only errors
    // from using the certificate.
    ERR_clear_error();
    bool ok = SSL_CTX_use_certificate(ctx, cert) == 1;
    if (!ok)
        failClientCertificate(X509_get0_pubkey(cert));
    X509_free(cert);
    // The client's own certificate must be the first in the data; those after it are sent as its
    // chain. An added one then belongs to the context, so it is freed here only on failure.
    while (ok && !der) {
        X509* extra = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr);
        if (!extra)
            break;
        if (SSL_CTX_add_extra_chain_cert(ctx, extra) != 1) {
            X509_free(extra);
            ok = false;
        }
    }
    // Reaching the end of the PEM data queues an error that would hide the reason of a later
    // failure.
    ERR_clear_error();
    // Without a separate key, the key is expected in the same data as the certificate. It gets a
    // new BIO that starts from the beginning, since the other one has been read past it.
    const QByteArray& keyPem = tls.clientKeyPem.isEmpty() ? tls.clientCertPem : tls.clientKeyPem;
    std::unique_ptr<BIO, BioDeleter> keyBio(BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())));
    QByteArray pw = tls.clientKeyPassword.toUtf8();
    EVP_PKEY* key = ok ? PEM_read_bio_PrivateKey(keyBio.get(), nullptr, passwordCallback, &pw) : nullptr;
    // A key that cannot be read as PEM is tried as binary, with its type detected from the data.
    // The queue is cleared afterwards, so the key check below reports its own error.
    if (ok && !key) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(keyPem.constData());
        key = d2i_AutoPrivateKey(nullptr, &p, long(keyPem.size()));
        ERR_clear_error();
    }
    if (ok && !key) {
        fail(QStringLiteral("Senha da chave privada incorreta, ou chave privada ilegível."));
        ok = false;
    }
    if (ok && (SSL_CTX_use_PrivateKey(ctx, key) != 1 || SSL_CTX_check_private_key(ctx) != 1)) {
        failClientCertificate(key);
        ok = false;
    }
    EVP_PKEY_free(key);
    return ok;
}

// The context takes its own references to the handles, so the caller keeps ownership of both and
// nothing is freed here.
bool useHandles(SSL_CTX* ctx, const TlsSettings& tls) {
    ERR_clear_error();
    const bool ok = SSL_CTX_use_certificate(ctx, tls.clientCert) == 1 &&
                    SSL_CTX_use_PrivateKey(ctx, tls.clientKey) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    if (!ok)
        failClientCertificate(tls.clientKey);
    return ok;
}

// Runs inside the transfer; a result other than CURLE_OK ends it with that code, by which
// errorText knows to look for the stored reason.
CURLcode sslContextCallback(CURL*, void* sslctx, void* userdata) {
    SSL_CTX* ctx = static_cast<SSL_CTX*>(sslctx);
    const TlsSettings& tls = *static_cast<const TlsSettings*>(userdata);
    if (!tls.caFile.isEmpty() && !addAuthorities(ctx, tls.caFile))
        return CURLE_SSL_CACERT_BADFILE;
    // The first source that is filled wins: PKCS#12, then PEM, then handles, which count only as a
    // pair. With none of them the transfer goes on without a client certificate.
    if (!tls.clientPkcs12.isEmpty()) {
        if (!usePkcs12(ctx, tls))
            return CURLE_SSL_CERTPROBLEM;
    } else if (!tls.clientCertPem.isEmpty()) {
        if (!usePem(ctx, tls))
            return CURLE_SSL_CERTPROBLEM;
    } else if (tls.clientCert && tls.clientKey) {
        if (!useHandles(ctx, tls))
            return CURLE_SSL_CERTPROBLEM;
    }
    return CURLE_OK;
}

// curl takes these values as the lowest version allowed, so Tls12 also permits 1.3. The last
// return covers a value outside the enumeration.
long curlTlsVersion(TlsVersion v) {
    switch (v) {
    case TlsVersion::Tls10:
        return CURL_SSLVERSION_TLSv1_0;
    case TlsVersion::Tls11:
        return CURL_SSLVERSION_TLSv1_1;
    case TlsVersion::Tls12:
        return CURL_SSLVERSION_TLSv1_2;
    case TlsVersion::Tls13:
        return CURL_SSLVERSION_TLSv1_3;
    }
    return CURL_SSLVERSION_TLSv1_2;
}

} // namespace

void applyTls(CURL* curl, const TlsSettings& tls) {
    // Forgets the reason of an earlier transfer on this thread, which would otherwise be reported
    // for this one.
    tlsSetupFailure.clear();
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate names the host being contacted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, curlTlsVersion(tls.minVersion));
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, sslContextCallback);
    // curl keeps just the pointer, so a temporary must not be passed as the settings. The cast
    // satisfies curl's parameter type; the callback reads them as const.
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, const_cast<TlsSettings*>(&tls));
}

QString errorText(CURLcode code, const char* buffer) {
    if (code == CURLE_OK)
        return QString();
    // curl can return these codes for reasons of its own as well. The stored text is then empty,
    // and the search goes on with curl's buffer and last its general text for the code.
    if ((code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE) && !tlsSetupFailure.isEmpty())
        return tlsSetupFailure;
    if (buffer && *buffer)
        return QString::fromUtf8(buffer).trimmed();
    return QString::fromUtf8(curl_easy_strerror(code));
}

QString errorText(CURL* curl, CURLcode code, const char* buffer) {
    // Uses the last address curl worked with, so after a redirect the message names the server
    // that failed. The text belongs to the handle, which must therefore not be cleaned up before
    // this runs.
    const auto servidor = [curl] {
        const char* url = nullptr;
        curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &url);
        return url ? QUrl(QString::fromUtf8(url)).host() : QString();
    };
    // The failures a user meets when the address or the network is wrong, in Portuguese and naming the
    // server.
    if (curl && code == CURLE_COULDNT_RESOLVE_HOST)
        return QStringLiteral("O servidor \"%1\" não foi encontrado: confira o endereço do serviço nas "
                              "configurações e a conexão do computador com a internet.")
            .arg(servidor());
    if (curl && code == CURLE_COULDNT_RESOLVE_PROXY)
        return QStringLiteral("O servidor proxy não foi encontrado: confira o proxy nas configurações.");
    if (curl && code == CURLE_COULDNT_CONNECT)
        return QStringLiteral(
                   "Não foi possível conectar ao servidor \"%1\": ele recusou a conexão ou está fora "
                   "do ar. Confira o endereço do serviço e tente de novo mais tarde.")
            .arg(servidor());
    if (curl && code == CURLE_OPERATION_TIMEDOUT)
        return QStringLiteral("O servidor \"%1\" não respondeu no tempo limite: tente de novo mais tarde ou "
                              "aumente o tempo de espera nas configurações.")
            .arg(servidor());
    if (curl && (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING))
        return QStringLiteral("A conexão com o servidor \"%1\" caiu antes da resposta: tente de novo.")
            .arg(servidor());
    // This code covers many causes, so the technical detail from the shorter overload is added in
    // parentheses.
    if (curl && code == CURLE_SSL_CONNECT_ERROR)
        return QStringLiteral("Não foi possível abrir a conexão segura com o servidor \"%1\": confira o "
                              "certificado, a versão de TLS e o endereço nas configurações. (%2)")
            .arg(servidor(), errorText(code, buffer));
    // Codes without a message of their own, success included, and calls without a handle go to the
    // shorter overload. Below this point the server's certificate was refused.
    if (code != CURLE_PEER_FAILED_VERIFICATION || !curl)
        return errorText(code, buffer);
    long result = X509_V_OK;
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &result);
    const QString host = servidor();
    // curl checks the host name itself once the chain held, and says so only in its text.
    const bool nome = result == X509_V_ERR_HOSTNAME_MISMATCH || result == X509_V_ERR_IP_ADDRESS_MISMATCH ||
                      (buffer && strstr(buffer, "subject name"));
    // When only curl's text reports the mismatch, the verify result can still be X509_V_OK.
    // Setting it here picks the host name message instead of the default one, which would give
    // "ok" as the reason.
    if (nome)
        result = X509_V_ERR_HOSTNAME_MISMATCH;
    switch (result) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
        return QStringLiteral("O certificado do servidor não corresponde ao endereço \"%1\".").arg(host);
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QStringLiteral("O certificado do servidor \"%1\" está vencido.").arg(host);
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QStringLiteral("O certificado do servidor \"%1\" ainda não é válido (confira a data do "
                              "computador).")
            .arg(host);
    default:
        // Takes the remaining reasons, such as an unknown issuer or a self-signed certificate,
        // with OpenSSL's own wording in parentheses.
        return QStringLiteral("O certificado do servidor \"%1\" não é confiável (%2). Se a autoridade que o "
                              "emitiu é legítima, informe o arquivo de autoridades certificadoras (CA).")
            .arg(host, QString::fromUtf8(X509_verify_cert_error_string(result)));
    }
}

} // namespace talvex::net::detail
