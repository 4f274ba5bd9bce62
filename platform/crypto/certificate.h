#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;
class QIODevice;

namespace talvex::crypto {

class TokenSession;

// Loads OpenSSL's default and legacy providers once (older PKCS#12 files use RC2-40).
void ensureOpenSsl();

// Code and text of the last OpenSSL error of this thread (the queue is emptied).
struct OpenSslError {
    unsigned long code = 0;
    QString text;
};
OpenSslError takeOpenSslError();

// One certificate, with its private key when it has one. The key may live in a hardware token; the session
// that reaches it is kept alive by the certificate.
class Certificate {
public:
    ~Certificate();
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;

    // Null when the bytes are not one DER certificate.
    static std::shared_ptr<Certificate> fromDer(const QByteArray& der);
    // Takes ownership of both (key may be null).
    static std::shared_ptr<Certificate> adopt(X509* cert, EVP_PKEY* key);

    X509* x509() const { return m_cert; }
    EVP_PKEY* privateKey() const { return m_key; }
    bool hasPrivateKey() const { return m_key != nullptr; }
    // Takes ownership; frees the key held before.
    void setPrivateKey(EVP_PKEY* key);

    QByteArray der() const;
    QByteArray pem() const;
    // The serial number, most significant byte first, two upper-case hexadecimal digits per byte.
    QString serialHex() const;
    QString sha1Hex() const;
    // Names printed in short form, fields separated by ", ": in the certificate's own order, or most specific
    // field first (reversed) as the Windows X.500 form prints them.
    QString subject(bool reversed = false) const;
    QString issuer(bool reversed = false) const;
    QDateTime notBefore() const; // UTC
    QDateTime notAfter() const;  // UTC
    // Value of the subject alternative name's otherName entry with that OID, as 8-bit text; empty when
    // absent.
    QByteArray otherName(const char* oid) const;

    // Where the key lives.
    bool isHardware() const { return m_token != nullptr; }
    const std::shared_ptr<TokenSession>& token() const { return m_token; }
    void setToken(std::shared_ptr<TokenSession> token) { m_token = std::move(token); }

    // The PKCS#12 bytes and password it came from, kept in memory for the TLS client certificate.
    QByteArray pkcs12;
    QByteArray pkcs12Password;

private:
    Certificate(X509* cert, EVP_PKEY* key) : m_cert(cert), m_key(key) {}
    X509* m_cert;
    EVP_PKEY* m_key;
    std::shared_ptr<TokenSession> m_token;
};

enum class Pkcs12Status { Ok, NotPkcs12, WrongPassword, NoPrivateKey };

struct Pkcs12Result {
    Pkcs12Status status = Pkcs12Status::NotPkcs12;
    std::shared_ptr<Certificate>
        certificate; // set with Ok (and with NoPrivateKey when a certificate came out)
    OpenSslError error;
};

// Opens PKCS#12 bytes with the password (8-bit bytes, as the file was made).
Pkcs12Result openPkcs12(const QByteArray& data, const QByteArray& password);
// A new PKCS#12 (AES-256, PBKDF2) of the certificate and its software key under the password.
QByteArray exportPkcs12(const Certificate& certificate, const QByteArray& password);

// A private key from PEM text (encrypted ones with the password) or DER bytes; null when it does not read.
std::shared_ptr<EVP_PKEY> readPrivateKey(const QByteArray& pemOrDer, const QByteArray& password = {});

// Binary digest of the device from position 0, read in 32 KiB blocks. With signKey, the PKCS#1 RSA
// signature of that digest. False for an unknown digest name; the error is left in OpenSSL's queue.
bool digestDevice(QIODevice* device, const char* digestName, EVP_PKEY* signKey, QByteArray* out);
// Checks a PKCS#1 signature of the device's digest with the certificate's public key.
bool verifyDevice(QIODevice* device, const char* digestName, X509* cert, const QByteArray& signature,
                  bool* digestKnown);

} // namespace talvex::crypto
