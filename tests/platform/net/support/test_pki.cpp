/*
 * Builds keys and certificates with OpenSSL for a test: an authority, a server and a client
 * certificate signed by it, and an unrelated authority. makeTestPki() issues the authority first,
 * because its key signs the next two, then writes PEM files to the folder and returns the client's
 * material in memory. A step that fails its need() check throws, and Issued frees keys and
 * certificates on the way out.
 */
#include "test_pki.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace talvex::test {

namespace {

// Owns raw OpenSSL pointers, so it is passed by reference; a copy would free them twice.
struct Issued {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    ~Issued() {
        EVP_PKEY_free(key);
        X509_free(cert);
    }
};

void need(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test PKI: ") + what);
}

void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Tells OpenSSL whose data to draw on: "hash" for the key identifier is computed from the
    // subject's public key, so that key must be set before addExt() is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    need(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Issues a certificate; without an issuer it is self-signed (an authority).
void issue(Issued& out, const char* cn, const Issued* issuer, bool ca, const char* san, const char* usage,
           long serial) {
    out.key = EVP_EC_gen("P-256");
    need(out.key != nullptr, "key");
    out.cert = X509_new();
    // Version numbers count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(out.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.cert), serial);
    // Valid from one hour ago until a day from now, which leaves room for small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(out.cert), 86400);
    X509_set_pubkey(out.cert, out.key);
    X509_NAME* name = X509_get_subject_name(out.cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Talvex Test"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1,
                               0);
    // A self-signed certificate is its own issuer, so its subject name must be filled in before it
    // is copied as the issuer name.
    X509* issuerCert = issuer ? issuer->cert : out.cert;
    X509_set_issuer_name(out.cert, X509_get_subject_name(issuerCert));
    addExt(out.cert, issuerCert, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    addExt(out.cert, issuerCert, NID_key_usage,
           ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    addExt(out.cert, issuerCert, NID_subject_key_identifier, "hash");
    if (san)
        addExt(out.cert, issuerCert, NID_subject_alt_name, san);
    if (usage)
        addExt(out.cert, issuerCert, NID_ext_key_usage, usage);
    // The signature covers the fields set above, so it comes last. X509_sign returns the signature
    // length, or 0 on failure.
    need(X509_sign(out.cert, issuer ? issuer->key : out.key, EVP_sha256()) > 0, "sign");
}

QByteArray certPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own memory, so the bytes are copied out before BIO_free.
    QByteArray out(data, n);
    BIO_free(bio);
    return out;
}

QByteArray keyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    QByteArray out(data, n);
    BIO_free(bio);
    return out;
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // The folder must exist already: QFile creates the file but no folders, and a failed open or a
    // short write throws.
    need(f.open(QIODevice::WriteOnly) && f.write(data) == data.size(), "write");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

TestPki makeTestPki(const QString& folder) {
    Issued ca, server, client, other;
    issue(ca, "Talvex Test CA", nullptr, true, nullptr, nullptr, 1);
    // Clients that connect by address are matched against the IP entry, those using the host name
    // against the DNS entry.
    issue(server, "localhost", &ca, false, "IP:127.0.0.1,DNS:localhost", "serverAuth", 2);
    issue(client, "Talvex Test Client", &ca, false, nullptr, "clientAuth", 3);
    issue(other, "Unrelated CA", nullptr, true, nullptr, nullptr, 4);

    TestPki pki;
    pki.caFile = folder + "/ca.pem";
    pki.serverCertFile = folder + "/server.pem";
    pki.serverKeyFile = folder + "/server-key.pem";
    pki.otherCaFile = folder + "/other-ca.pem";
    writeFile(pki.caFile, certPem(ca.cert));
    writeFile(pki.serverCertFile, certPem(server.cert));
    writeFile(pki.serverKeyFile, keyPem(server.key));
    writeFile(pki.otherCaFile, certPem(other.cert));
    pki.clientCertPem = certPem(client.cert);
    pki.clientKeyPem = keyPem(client.key);

    pki.clientPkcs12Password = QStringLiteral("s3nh@-teste");
    const QByteArray pw = pki.clientPkcs12Password.toUtf8();
    PKCS12* p12 = PKCS12_create(pw.constData(), "client", client.key, client.cert, nullptr, 0, 0, 0, 0, 0);
    need(p12 != nullptr, "pkcs12");
    unsigned char* der = nullptr;
    // With der null, i2d_PKCS12 allocates the buffer itself, which is why OPENSSL_free releases it
    // after the copy.
    const int n = i2d_PKCS12(p12, &der);
    pki.clientPkcs12 = QByteArray(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    PKCS12_free(p12);
    return pki;
}

} // namespace talvex::test
