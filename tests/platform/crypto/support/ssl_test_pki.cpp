/*
 * Generates the certificates the crypto tests work on and provides the external tools and software
 * token around them. makeCertPki creates a CA first and signs the leaf certificates with it; each
 * result goes through store(), which keeps it in memory as PEM, DER and PKCS#12 and writes PEM and
 * PKCS#12 files. The OpenSSL objects live until the end of makeCertPki, because the CA is needed
 * for every leaf. makeSoftToken later loads one stored pair into a new SoftHSM token, using
 * runTool to initialise it.
 */
#include "ssl_test_pki.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <libp11.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace talvex::test {

namespace {

// Takes ownership of the BIO. The data pointer leads into the BIO's own buffer, so the bytes are
// copied before it is freed.
QByteArray bioText(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    QByteArray out(data, int(n));
    BIO_free(bio);
    return out;
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A fatal assertion leaves only this helper: the caller carries on, with the test already
    // marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// Holds raw OpenSSL pointers without a destructor; each value from makeCert needs one release().
struct Made {
    X509* cert;
    EVP_PKEY* key;
};

void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    ASSERT_NE(ext, nullptr) << value;
    // Adds a copy at the end of the list, so the extension is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Without an issuer the certificate is self-signed. The days count from now, negative ones into
// the past: -730 to -365 is a validity that ended a year ago.
Made makeCert(const QList<QPair<const char*, QString>>& subject, const Made* issuer, long serial,
              long fromDays, long toDays, const char* san, bool ca) {
    Made m{X509_new(), EVP_RSA_gen(2048)};
    // The field counts from zero, so 2 means version 3, which extensions require.
    X509_set_version(m.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(m.cert), serial);
    X509_time_adj_ex(X509_getm_notBefore(m.cert), int(fromDays), 0, nullptr);
    X509_time_adj_ex(X509_getm_notAfter(m.cert), int(toDays), 0, nullptr);
    X509_NAME* name = X509_get_subject_name(m.cert);
    for (const auto& [field, value] : subject) {
        const QByteArray v = value.toUtf8();
        // The entry is appended as a part of its own, so the subject keeps the order of the list.
        // The UTF-8 type is needed for names such as JOSÉ.
        X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(v.data()), -1, -1, 0);
    }
    X509* issuerCert = issuer ? issuer->cert : m.cert;
    X509_set_issuer_name(m.cert, X509_get_subject_name(issuerCert));
    X509_set_pubkey(m.cert, m.key);
    addExt(m.cert, issuerCert, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    if (san)
        addExt(m.cert, issuerCert, NID_subject_alt_name, san);
    if (!ca)
        addExt(m.cert, issuerCert, NID_ext_key_usage, "clientAuth,serverAuth");
    // Comes last because the signature covers everything set above; a later change would
    // invalidate it.
    X509_sign(m.cert, issuer ? issuer->key : m.key, EVP_sha256());
    return m;
}

GeneratedCert store(const Made& m, const QString& folder, const QString& base) {
    GeneratedCert g;
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, m.cert);
    g.certPem = bioText(b);
    b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, m.key, nullptr, nullptr, 0, nullptr, nullptr);
    g.keyPem = bioText(b);
    unsigned char* der = nullptr;
    // With a null pointer the encoder allocates the buffer itself, hence the OPENSSL_free after
    // the copy.
    const int n = i2d_X509(m.cert, &der);
    g.der = QByteArray(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    // The zeros leave the algorithms and iteration counts to the library's defaults.
    PKCS12* p12 = PKCS12_create(CertPki::password, "teste", m.key, m.cert, nullptr, 0, 0, 0, 0, 0);
    unsigned char* buf = nullptr;
    const int pn = i2d_PKCS12(p12, &buf);
    g.pkcs12 = QByteArray(reinterpret_cast<const char*>(buf), pn);
    OPENSSL_free(buf);
    PKCS12_free(p12);
    g.certFile = folder + "/" + base + ".crt";
    g.keyFile = folder + "/" + base + ".key";
    g.pkcs12File = folder + "/" + base + ".pfx";
    writeFile(g.certFile, g.certPem);
    writeFile(g.keyFile, g.keyPem);
    writeFile(g.pkcs12File, g.pkcs12);
    return g;
}

void release(Made& m) {
    X509_free(m.cert);
    EVP_PKEY_free(m.key);
}

} // namespace

CertPki makeCertPki(const QString& folder) {
    CertPki pki;
    pki.folder = folder;
    QDir().mkpath(folder);
    // Valid ten years back and ahead, so it also covers the period of the expired leaf.
    Made ca = makeCert({{"C", "BR"}, {"O", "ICP-Brasil"}, {"CN", "AC TESTE RFB v5"}}, nullptr, 1, -3650, 3650,
                       nullptr, true);
    pki.ca = store(ca, folder, "ca");
    const QString icp = QStringLiteral("ICP-Brasil");
    // The serial reads 1A2B3C4D5E6F in hex, which tests use for lookup. OCT stores the number as
    // an octet string under its identifier.
    Made company = makeCert({{"C", "BR"},
                             {"O", icp},
                             {"OU", "Certificado PJ A1"},
                             {"CN", QStringLiteral("EMPRESA TESTE LTDA:%1").arg(CertPki::companyCnpj)}},
                            &ca, 0x1A2B3C4D5E6FLL, -1, 400,
                            "otherName:2.16.76.1.3.3;OCT:11222333000181,IP:127.0.0.1,DNS:localhost", false);
    pki.company = store(company, folder, "company");
    Made person = makeCert({{"C", "BR"}, {"O", icp}, {"CN", QStringLiteral("JOSÉ DA SILVA")}}, &ca, 0x0BCDEF,
                           -1, 400, "otherName:2.16.76.1.3.1;OCT:0101198012345678909", false);
    pki.person = store(person, folder, "person");
    Made other = makeCert({{"C", "BR"}, {"O", icp}, {"CN", "OUTRA EMPRESA SA:99888777000100"}}, &ca, 0x77, -1,
                          400, nullptr, false);
    pki.other = store(other, folder, "other");
    // Has the same common name as the company certificate but another serial, and only ten days
    // left.
    Made expiring = makeCert({{"C", "BR"}, {"O", icp}, {"CN", "EMPRESA TESTE LTDA:11222333000181"}}, &ca,
                             0x88, -300, 10, nullptr, false);
    pki.expiring = store(expiring, folder, "expiring");
    Made expired = makeCert({{"C", "BR"}, {"O", icp}, {"CN", "EMPRESA TESTE LTDA:11222333000181"}}, &ca, 0x99,
                            -730, -365, nullptr, false);
    pki.expired = store(expired, folder, "expired");
    Made server = makeCert({{"CN", "localhost"}}, &ca, 0x55, -1, 400, "IP:127.0.0.1,DNS:localhost", false);
    pki.server = store(server, folder, "server");
    // A second self-signed CA that signs none of the others, so nothing here chains to it. Only
    // its certificate file is handed out.
    Made untrusted = makeCert({{"CN", "AC DESCONHECIDA"}}, nullptr, 2, -1, 400, nullptr, true);
    pki.untrustedCaFile = store(untrusted, folder, "untrusted").certFile;
    for (Made* m : {&ca, &company, &person, &other, &expiring, &expired, &server, &untrusted})
        release(*m);
    return pki;
}

QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(program, args);
    p.write(input);
    // Signals end of input; a tool that reads standard input to its end would otherwise wait until
    // the 30 seconds are over.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // A failing tool fails the test with its error text, but whatever it printed is still
    // returned.
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

SoftToken makeSoftToken(const QString& folder, const GeneratedCert& cert) {
    SoftToken t;
    QDir().mkpath(folder + "/tokens");
    const QString conf = folder + "/softhsm2.conf";
    writeFile(conf, ("directories.tokendir = " + folder + "/tokens\nobjectstore.backend = file\n").toUtf8());
    // Must be set before the tool starts, which inherits it, and before the module is loaded
    // below. It stays set for the process.
    qputenv("SOFTHSM2_CONF", conf.toLocal8Bit());
    runTool("softhsm2-util", {"--init-token", "--free", "--label", SoftToken::label, "--pin", SoftToken::pin,
                              "--so-pin", "87654321"});

    PKCS11_CTX* ctx = PKCS11_CTX_new();
    if (PKCS11_CTX_load(ctx, SoftToken::module) != 0) {
        t.error = "module";
        PKCS11_CTX_free(ctx);
        return t;
    }
    PKCS11_SLOT* list = nullptr;
    unsigned int n = 0;
    PKCS11_enumerate_slots(ctx, &list, &n);
    PKCS11_SLOT* slot = PKCS11_find_token(ctx, list, n);
    // Skips tokens with other labels; slot ends as null when none matches. The label is trimmed
    // because it may be padded with blanks.
    while (slot && (!slot->token || QByteArray(slot->token->label).trimmed() != SoftToken::label)) {
        slot = PKCS11_find_next_token(ctx, list, n, slot);
    }
    // Opens a read-write session and logs in as the user, not the security officer. A failure at
    // any step ends in the same "token/login" error.
    if (slot && PKCS11_open_session(slot, 1) == 0 && PKCS11_login(slot, 0, SoftToken::pin) == 0) {
        BIO* kb = BIO_new_mem_buf(cert.keyPem.constData(), int(cert.keyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
        BIO_free(kb);
        BIO* cb = BIO_new_mem_buf(cert.certPem.constData(), int(cert.certPem.size()));
        X509* x = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
        BIO_free(cb);
        // The key and the certificate get the same id, by which PKCS#11 programs recognise them as
        // a pair.
        unsigned char id[] = {0x01};
        char keyLabel[] = "chave";
        char certLabel[] = "certificado";
        const bool keyOk = PKCS11_store_private_key(slot->token, key, keyLabel, id, 1) == 0;
        const bool certOk = PKCS11_store_certificate(slot->token, x, certLabel, id, 1, nullptr) == 0;
        t.ok = keyOk && certOk;
        if (!t.ok)
            t.error = QString("store key %1 cert %2").arg(keyOk).arg(certOk);
        EVP_PKEY_free(key);
        X509_free(x);
        PKCS11_logout(slot);
    } else {
        t.error = "token/login";
    }
    // The slots belong to the loaded module, so they are released before it is unloaded, and the
    // context goes last.
    PKCS11_release_all_slots(ctx, list, n);
    PKCS11_CTX_unload(ctx);
    PKCS11_CTX_free(ctx);
    // Empties OpenSSL's error queue, so that leftovers from here are not mistaken for errors of
    // the code under test.
    ERR_clear_error();
    return t;
}

} // namespace talvex::test
