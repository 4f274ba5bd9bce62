/*
 * Downloads from a loopback FTP server with FtpClient, first anonymously and then with a password,
 * and compares both the outcome and what the server saw. Without a target path the bytes come back
 * in the result; with one they go to that file. The password test runs the same request against a
 * server without TLS and one with it, so the difference in outcome comes from the server.
 */
#include "platform/net/ftp_client.h"

#include "loopback_ftp.h"
#include "qstring_print.h"
#include "test_pki.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <curl/curl.h>
#include <gtest/gtest.h>

using namespace talvex::net;

namespace {

// 70000 bytes in which each byte value occurs, since 7 and 256 share no factor: 0, 7, 14 and so
// on. Zero bytes and line breaks among them would expose a transfer done as text.
QByteArray sample() {
    QByteArray b;
    for (int i = 0; i < 70000; ++i)
        b += char((i * 7) % 256);
    return b;
}

} // namespace

TEST(Ftp, AnonymousDownloadIntoMemoryAndFile) {
    talvex::test::LoopbackFtpServer srv(false);
    srv.addFile("/atualizacao/talvex.zip", sample());
    QTemporaryDir dir;

    FtpRequest req;
    req.url = QStringLiteral("ftp://127.0.0.1:%1/atualizacao/talvex.zip").arg(srv.port());
    req.timeoutMs = 5000;
    FtpClient ftp;
    FtpResult r = ftp.download(req);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.data, sample());

    const QString target = dir.filePath("talvex.zip");
    r = ftp.download(req, target);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sample());

    // A missing file fails and leaves no partial file behind.
    req.url = QStringLiteral("ftp://127.0.0.1:%1/atualizacao/nao-existe.zip").arg(srv.port());
    r = ftp.download(req, dir.filePath("nao-existe.zip"));
    EXPECT_EQ(r.curlCode, CURLE_REMOTE_FILE_NOT_FOUND);
    EXPECT_FALSE(QFile::exists(dir.filePath("nao-existe.zip")));
    // The whole listing is compared, so an ordinary file left under some other name would show up
    // too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"talvex.zip"});
}

TEST(Ftp, PasswordTravelsOnlyOverTls) {
    QTemporaryDir dir;
    const auto pki = talvex::test::makeTestPki(dir.path());

    talvex::test::LoopbackFtpServer plain(false);
    plain.addFile("/f.bin", "dados");
    FtpRequest req;
    req.url = QStringLiteral("ftp://127.0.0.1:%1/f.bin").arg(plain.port());
    req.user = "atualiza";
    req.password = "s3nh@";
    req.timeoutMs = 5000;
    // The authority is already set for the server without TLS, so the refusal below cannot be
    // blamed on an unknown certificate.
    req.tls.caFile = pki.caFile;
    FtpResult r = FtpClient().download(req);
    EXPECT_EQ(r.curlCode, CURLE_USE_SSL_FAILED);
    EXPECT_FALSE(plain.passwordSentInClear());
    EXPECT_FALSE(plain.commands().join('\n').contains("PASS"));

    talvex::test::LoopbackFtpServer tls(true, pki.serverCertFile, pki.serverKeyFile);
    tls.setAccepted("atualiza", "s3nh@");
    tls.addFile("/f.bin", sample());
    req.url = QStringLiteral("ftp://127.0.0.1:%1/f.bin").arg(tls.port());
    r = FtpClient().download(req);
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    EXPECT_EQ(r.data, sample());
    EXPECT_FALSE(tls.passwordSentInClear());
    EXPECT_TRUE(tls.commands().contains("PROT P")); // the data channel is protected too

    // Here TLS succeeds and the server itself refuses, which must be reported apart from a TLS
    // failure.
    req.password = "errada";
    EXPECT_EQ(FtpClient().download(req).curlCode, CURLE_LOGIN_DENIED);
}
