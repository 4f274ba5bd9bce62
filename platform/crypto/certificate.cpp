#include "platform/crypto/certificate.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace talvex::crypto {

void ensureOpenSsl() {
    static std::once_flag once;
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

OpenSslError takeOpenSslError() {
    OpenSslError e;
    unsigned long code;
    // The last one is the most specific report of the failing call.
    while ((code = ERR_get_error()) != 0)
        e.code = code;
    if (e.code) {
        char buf[256];
        ERR_error_string_n(e.code, buf, sizeof buf);
        e.text = QString::fromUtf8(buf);
    }
    return e;
}

namespace {

struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(n));
}

QString hexUpper(const unsigned char* p, size_t n) {
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(p), qsizetype(n)).toHex().toUpper());
}

QString printName(X509_NAME* name, bool reversed) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    unsigned long flags = XN_FLAG_SEP_CPLUS_SPC | ASN1_STRFLGS_UTF8_CONVERT;
    if (reversed)
        flags |= XN_FLAG_DN_REV;
    X509_NAME_print_ex(bio.get(), name, 0, flags);
    return QString::fromUtf8(bioBytes(bio.get()));
}

QDateTime asn1ToUtc(const ASN1_TIME* t) {
    struct tm tm = {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return QDateTime();
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

} // namespace

Certificate::~Certificate() {
    // The key may belong to a token session; free it before the session goes.
    EVP_PKEY_free(m_key);
    X509_free(m_cert);
}

void Certificate::setPrivateKey(EVP_PKEY* key) {
    if (key == m_key)
        return;
    EVP_PKEY_free(m_key);
    m_key = key;
}

std::shared_ptr<Certificate> Certificate::fromDer(const QByteArray& der) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, long(der.size()));
    if (!cert) {
        ERR_clear_error();
        return nullptr;
    }
    return adopt(cert, nullptr);
}

std::shared_ptr<Certificate> Certificate::adopt(X509* cert, EVP_PKEY* key) {
    return std::shared_ptr<Certificate>(new Certificate(cert, key));
}

QByteArray Certificate::der() const {
    unsigned char* buf = nullptr;
    const int n = i2d_X509(m_cert, &buf);
    if (n <= 0)
        return QByteArray();
    QByteArray out(reinterpret_cast<const char*>(buf), n);
    OPENSSL_free(buf);
    return out;
}

QByteArray Certificate::pem() const {
    BioPtr bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), m_cert);
    return bioBytes(bio.get());
}

QString Certificate::serialHex() const {
    const ASN1_INTEGER* serial = X509_get0_serialNumber(m_cert);
    BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr);
    QByteArray bytes(BN_num_bytes(bn), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(bn);
    if (bytes.isEmpty())
        bytes = QByteArray(1, '\0');
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString Certificate::sha1Hex() const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    X509_digest(m_cert, EVP_sha1(), md, &n);
    return hexUpper(md, n);
}

QString Certificate::subject(bool reversed) const {
    return printName(X509_get_subject_name(m_cert), reversed);
}

QString Certificate::issuer(bool reversed) const {
    return printName(X509_get_issuer_name(m_cert), reversed);
}

QDateTime Certificate::notBefore() const {
    return asn1ToUtc(X509_get0_notBefore(m_cert));
}
QDateTime Certificate::notAfter() const {
    return asn1ToUtc(X509_get0_notAfter(m_cert));
}

QByteArray Certificate::otherName(const char* oid) const {
    GENERAL_NAMES* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(m_cert, NID_subject_alt_name, nullptr, nullptr));
    if (!names)
        return QByteArray();
    ASN1_OBJECT* wanted = OBJ_txt2obj(oid, 1);
    QByteArray result;
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && result.isNull(); ++i) {
        const GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
        if (gn->type != GEN_OTHERNAME || OBJ_cmp(gn->d.otherName->type_id, wanted) != 0)
            continue;
        const ASN1_TYPE* value = gn->d.otherName->value;
        // Issuers put the value in an OCTET STRING or in a printable/UTF-8 string; all carry the bytes.
        if (value->type == V_ASN1_BOOLEAN || value->type == V_ASN1_NULL || value->type == V_ASN1_OBJECT) {
            result = QByteArray("");
            continue;
        }
        const ASN1_STRING* s = value->value.asn1_string;
        result = QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
        const int zero = result.indexOf('\0');
        if (zero >= 0)
            result.truncate(zero);
    }
    ASN1_OBJECT_free(wanted);
    GENERAL_NAMES_free(names);
    return result;
}

Pkcs12Result openPkcs12(const QByteArray& data, const QByteArray& password) {
    ensureOpenSsl();
    ERR_clear_error();
    Pkcs12Result r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(data.size()));
    if (!p12) {
        r.error = takeOpenSslError();
        return r;
    }
    const QByteArray pw = password; // keeps a terminating zero for the C call
    if (PKCS12_verify_mac(p12, pw.constData(), int(pw.size())) != 1 &&
        !(pw.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0) == 1)) {
        r.status = Pkcs12Status::WrongPassword;
        r.error = takeOpenSslError();
        PKCS12_free(p12);
        return r;
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const int ok = PKCS12_parse(p12, pw.constData(), &key, &cert, &chain);
    PKCS12_free(p12);
    sk_X509_pop_free(chain, X509_free);
    if (ok != 1) {
        r.status = Pkcs12Status::WrongPassword;
        r.error = takeOpenSslError();
        EVP_PKEY_free(key);
        X509_free(cert);
        return r;
    }
    if (!cert) {
        EVP_PKEY_free(key);
        r.status = Pkcs12Status::NoPrivateKey;
        return r;
    }
    r.certificate = Certificate::adopt(cert, key);
    r.certificate->pkcs12 = data;
    r.certificate->pkcs12Password = password;
    r.status = key ? Pkcs12Status::Ok : Pkcs12Status::NoPrivateKey;
    return r;
}

QByteArray exportPkcs12(const Certificate& certificate, const QByteArray& password) {
    ensureOpenSsl();
    if (!certificate.privateKey() || certificate.isHardware())
        return QByteArray();
    PKCS12* p12 = PKCS12_create(password.constData(), nullptr, certificate.privateKey(), certificate.x509(),
                                nullptr, NID_aes_256_cbc, NID_aes_256_cbc, 0, 0, 0);
    if (!p12)
        return QByteArray();
    unsigned char* buf = nullptr;
    const int n = i2d_PKCS12(p12, &buf);
    PKCS12_free(p12);
    if (n <= 0)
        return QByteArray();
    QByteArray out(reinterpret_cast<const char*>(buf), n);
    OPENSSL_free(buf);
    return out;
}

namespace {

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

bool feed(QIODevice* device, EVP_MD_CTX* ctx, bool sign) {
    constexpr qint64 block = 32768;
    QByteArray buffer(block, '\0');
    device->seek(0);
    const qint64 size = device->size();
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device->read(buffer.data(), block);
        if (n <= 0)
            break;
        const int rc = sign ? EVP_DigestSignUpdate(ctx, buffer.constData(), size_t(n))
                            : EVP_DigestUpdate(ctx, buffer.constData(), size_t(n));
        if (rc != 1)
            return false;
        done += n;
    }
    return true;
}

} // namespace

std::shared_ptr<EVP_PKEY> readPrivateKey(const QByteArray& pemOrDer, const QByteArray& password) {
    ensureOpenSsl();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pemOrDer.constData(), int(pemOrDer.size())),
                                                  &BIO_free);
    QByteArray pw = password;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(
        bio.get(), nullptr,
        [](char* buf, int size, int, void* u) {
            const QByteArray* p = static_cast<const QByteArray*>(u);
            const int n = std::min<int>(size, int(p->size()));
            memcpy(buf, p->constData(), size_t(n));
            return n;
        },
        &pw);
    if (!key) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(pemOrDer.constData());
        key = d2i_AutoPrivateKey(nullptr, &p, long(pemOrDer.size()));
    }
    ERR_clear_error();
    return key ? std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free) : nullptr;
}

bool digestDevice(QIODevice* device, const char* digestName, EVP_PKEY* signKey, QByteArray* out) {
    ensureOpenSsl();
    out->clear();
    const EVP_MD* md = EVP_get_digestbyname(digestName);
    if (!md)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    if (!signKey) {
        unsigned char value[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1 && feed(device, ctx.get(), false) &&
            EVP_DigestFinal_ex(ctx.get(), value, &n) == 1)
            *out = QByteArray(reinterpret_cast<const char*>(value), int(n));
        return true;
    }
    // A failed signature gives an empty result, as the callers expect.
    size_t n = 0;
    if (EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, signKey) == 1 && feed(device, ctx.get(), true) &&
        EVP_DigestSignFinal(ctx.get(), nullptr, &n) == 1) {
        QByteArray sig(qsizetype(n), '\0');
        if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &n) == 1)
            *out = sig.left(qsizetype(n));
    }
    ERR_clear_error();
    return true;
}

bool verifyDevice(QIODevice* device, const char* digestName, X509* cert, const QByteArray& signature,
                  bool* digestKnown) {
    ensureOpenSsl();
    const EVP_MD* md = EVP_get_digestbyname(digestName);
    *digestKnown = md != nullptr;
    if (!md || !cert)
        return false;
    EVP_PKEY* pub = X509_get0_pubkey(cert);
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    bool ok = false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, pub) == 1) {
        device->seek(0);
        constexpr qint64 block = 32768;
        QByteArray buffer(block, '\0');
        qint64 n;
        bool fed = true;
        while ((n = device->read(buffer.data(), block)) > 0)
            fed = fed && EVP_DigestVerifyUpdate(ctx.get(), buffer.constData(), size_t(n)) == 1;
        ok = fed &&
             EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                   size_t(signature.size())) == 1;
    }
    ERR_clear_error();
    return ok;
}

} // namespace talvex::crypto
