#pragma once

#include <QByteArray>
#include <QString>

namespace talvex::test {

// A throwaway certificate authority with a server certificate for 127.0.0.1/localhost and a client
// certificate, written into a temporary folder of the test (never into the repository).
struct TestPki {
    QString caFile;         // PEM of the authority
    QString serverCertFile; // PEM
    QString serverKeyFile;  // PEM, unencrypted
    QByteArray clientCertPem;
    QByteArray clientKeyPem;
    QByteArray clientPkcs12;
    QString clientPkcs12Password;
    QString otherCaFile; // an unrelated authority, for verification failures
};

TestPki makeTestPki(const QString& folder);

} // namespace talvex::test
