#pragma once

#include <QByteArray>
#include <QString>

namespace talvex::test {

// One generated certificate with its key, in the forms the tests hand around.
struct GeneratedCert {
    QByteArray certPem;
    QByteArray keyPem; // PKCS#8, unencrypted (only ever in the test's temporary folder)
    QByteArray der;
    QByteArray pkcs12; // protected with CertPki::password
    QString certFile, keyFile, pkcs12File;
};

// A throwaway authority and the certificates the tests need, written into a temporary folder:
// - company: the subject carries the legal name and CNPJ after ":" and the ICP-Brasil otherName;
// - person:  no number in the subject, the CPF only in the 2.16.76.1.3.1 otherName;
// - other:   a different company (another CNPJ root);
// - expiring: valid for 10 more days;
// - expired: its validity ended a year ago;
// - server:  for 127.0.0.1 / localhost.
struct CertPki {
    static constexpr const char* password = "s3nh@-teste";
    static constexpr const char* companyCnpj = "11222333000181";
    static constexpr const char* personCpf = "12345678909";

    QString folder;
    GeneratedCert ca, company, person, other, expiring, expired, server;
    QString untrustedCaFile; // an authority that signed nothing here
};

CertPki makeCertPki(const QString& folder);

// Runs a command and returns its standard output (the test fails on a non-zero exit).
QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input = QByteArray());

// A SoftHSM2 token initialised in a folder, holding the given certificate and key under a user PIN.
struct SoftToken {
    static constexpr const char* module = "/usr/lib/softhsm/libsofthsm2.so";
    static constexpr const char* pin = "4321";
    static constexpr const char* label = "talvex-teste";
    bool ok = false;
    QString error;
};
// Sets SOFTHSM2_CONF for the process; call before any PKCS#11 module is loaded.
SoftToken makeSoftToken(const QString& folder, const GeneratedCert& cert);

} // namespace talvex::test
