#include "platform/net/curl_support.h"

#include <QFile>
#include <mutex>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace talvex::net::detail {

void ensureCurl() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Older PKCS#12 files (RC2-40) need the legacy provider next to the default one.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

namespace {

struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};

int passwordCallback(char* buf, int size, int, void* userdata) {
    const QByteArray* pw = static_cast<const QByteArray*>(userdata);
    const int n = std::min<int>(size, int(pw->size()));
    memcpy(buf, pw->constData(), size_t(n));
    return n;
}

bool addAuthorities(SSL_CTX* ctx, const QString& caFile) {
    QFile f(caFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = f.readAll();
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        X509_free(cert);
    }
    ERR_clear_error(); // the end of the PEM data leaves a "no start line" error behind
    return added > 0;
}

bool usePkcs12(SSL_CTX* ctx, const TlsSettings& tls) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(tls.clientPkcs12.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(tls.clientPkcs12.size()));
    if (!p12)
        return false;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const QByteArray pw = tls.clientPkcs12Password.toUtf8();
    const bool parsed = PKCS12_parse(p12, pw.constData(), &key, &cert, &chain) == 1;
    PKCS12_free(p12);
    bool ok = parsed && cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 &&
              SSL_CTX_use_PrivateKey(ctx, key) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    if (ok && chain) {
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            X509* c = sk_X509_value(chain, i);
            X509_up_ref(c);
            if (SSL_CTX_add_extra_chain_cert(ctx, c) != 1) {
                X509_free(c);
                ok = false;
            }
        }
    }
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
    return ok;
}

bool usePem(SSL_CTX* ctx, const TlsSettings& tls) {
    std::unique_ptr<BIO, BioDeleter> certBio(
        BIO_new_mem_buf(tls.clientCertPem.constData(), int(tls.clientCertPem.size())));
    X509* cert = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr);
    if (!cert)
        return false;
    bool ok = SSL_CTX_use_certificate(ctx, cert) == 1;
    X509_free(cert);
    while (ok) {
        X509* extra = PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr);
        if (!extra)
            break;
        if (SSL_CTX_add_extra_chain_cert(ctx, extra) != 1) {
            X509_free(extra);
            ok = false;
        }
    }
    ERR_clear_error();
    const QByteArray& keyPem = tls.clientKeyPem.isEmpty() ? tls.clientCertPem : tls.clientKeyPem;
    std::unique_ptr<BIO, BioDeleter> keyBio(BIO_new_mem_buf(keyPem.constData(), int(keyPem.size())));
    QByteArray pw = tls.clientKeyPassword.toUtf8();
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, passwordCallback, &pw);
    ok = ok && key && SSL_CTX_use_PrivateKey(ctx, key) == 1 && SSL_CTX_check_private_key(ctx) == 1;
    EVP_PKEY_free(key);
    return ok;
}

bool useHandles(SSL_CTX* ctx, const TlsSettings& tls) {
    return SSL_CTX_use_certificate(ctx, tls.clientCert) == 1 &&
           SSL_CTX_use_PrivateKey(ctx, tls.clientKey) == 1 && SSL_CTX_check_private_key(ctx) == 1;
}

CURLcode sslContextCallback(CURL*, void* sslctx, void* userdata) {
    SSL_CTX* ctx = static_cast<SSL_CTX*>(sslctx);
    const TlsSettings& tls = *static_cast<const TlsSettings*>(userdata);
    if (!tls.caFile.isEmpty() && !addAuthorities(ctx, tls.caFile))
        return CURLE_SSL_CACERT_BADFILE;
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
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, curlTlsVersion(tls.minVersion));
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, sslContextCallback);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, const_cast<TlsSettings*>(&tls));
}

QString errorText(CURLcode code, const char* buffer) {
    if (code == CURLE_OK)
        return QString();
    if (buffer && *buffer)
        return QString::fromUtf8(buffer).trimmed();
    return QString::fromUtf8(curl_easy_strerror(code));
}

} // namespace talvex::net::detail
