/*
 * Checks certificate handling against independent evidence: PKCS#12 files, names, dates and
 * signatures are compared with what the openssl command reports, and token signing runs on a
 * software token. The fixture builds one generated set of certificates for the whole suite, and
 * the tests read its bytes or import them into a store of their own. The token module path and the
 * dialog hooks are global, so the tests that set them reset them before they end. The dialog test
 * needs no certificates and stands outside the fixture.
 */
#include "platform/base/dialogs_scripted.h"
#include "platform/base/protect.h"
#include "platform/crypto/cert_store.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/prompts.h"
#include "platform/crypto/token.h"
#include "platform/ui/crypto_select_dialog.h"
#include "ssl_test_pki.h"
#include "test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace talvex;
using talvex::test::runTool;

namespace {

// Building the set generates eight RSA keys, so it is done once per suite and not per test. The
// tests share it and must leave it unchanged.
class CryptoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new test::CertPki(test::makeCertPki(dir->path() + "/pki"));
        // Keeps the installation key inside the temporary folder too.
        SetInstallationKeyFile(dir->path() + "/key/installation.key");
    }
    static void TearDownTestSuite() {
        delete pki;
        delete dir;
    }
    static QTemporaryDir* dir;
    static test::CertPki* pki;
};
QTemporaryDir* CryptoTest::dir = nullptr;
test::CertPki* CryptoTest::pki = nullptr;

// A file that cannot be opened gives an empty array, so the problem shows up in the caller's
// checks.
QByteArray readFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// The real test certificates, old RC2-40 ones included: serial and fingerprint as the openssl command sees
// them.
TEST_F(CryptoTest, OpensRealPkcs12FilesAsOpensslReadsThem) {
    struct Case {
        const char* file;
        const char* password;
    } cases[] = {{"test_certificate.pfx", "nfephp"},
                 {"novo_test_certificate.pfx", "nfephp"},
                 {"cert_cnpj_06157250000116_senha_minhasenha.pfx", "minhasenha"},
                 {"novo_cert_cpf_90483926086_minhasenha.pfx", "minhasenha"},
                 {"expired_certificate.pfx", "associacao"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = test::fixturePath(QString("certs/") + c.file);
        const crypto::Pkcs12Result r = crypto::openPkcs12(readFile(path), c.password);
        ASSERT_EQ(r.status, crypto::Pkcs12Status::Ok);
        // Extracts only the holder's certificate, without keys or CA certificates. The legacy
        // option lets OpenSSL 3 open the RC2-40 files. The PEM is then piped into the second
        // command.
        const QByteArray pem = runTool("openssl", {"pkcs12", "-in", path, "-nokeys", "-clcerts", "-legacy",
                                                   "-passin", QString("pass:") + c.password});
        const QString out = QString::fromLatin1(
            runTool("openssl", {"x509", "-noout", "-serial", "-fingerprint", "-sha1"}, pem));
        EXPECT_TRUE(out.contains("serial=" + r.certificate->serialHex())) << out.toStdString();
        // openssl prints the fingerprint with colons, so one is put after each pair except the
        // last: 0A1B2C becomes 0A:1B:2C.
        EXPECT_TRUE(out.contains(r.certificate->sha1Hex().replace(QRegularExpression("(..)(?!$)"), "\\1:")))
            << out.toStdString();
        EXPECT_TRUE(r.certificate->hasPrivateKey());
    }
    const QByteArray data = readFile(test::fixturePath("certs/test_certificate.pfx"));
    // A wrong password and data that is no PKCS#12 at all must be told apart.
    EXPECT_EQ(crypto::openPkcs12(data, "errada").status, crypto::Pkcs12Status::WrongPassword);
    EXPECT_EQ(crypto::openPkcs12("not a pkcs12", "x").status, crypto::Pkcs12Status::NotPkcs12);
}

TEST_F(CryptoTest, ReadsNamesDatesAndIcpOtherNames) {
    auto company = crypto::Certificate::fromDer(pki->company.der);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->subject(),
              "C=BR, O=ICP-Brasil, OU=Certificado PJ A1, CN=EMPRESA TESTE LTDA:11222333000181");
    // With true the parts come in reverse order, the common name first.
    EXPECT_EQ(company->subject(true),
              "CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
    EXPECT_EQ(company->otherName("2.16.76.1.3.3"), "11222333000181");
    // The company certificate carries only the identifier ending in 3.3; one that is absent gives
    // a null string, not an error.
    EXPECT_TRUE(company->otherName("2.16.76.1.3.1").isNull());
    // openssl prints this date in UTC, so notAfter has to be in UTC as well for the texts to
    // match.
    const QString enddate = QString::fromLatin1(
        runTool("openssl", {"x509", "-noout", "-enddate", "-dateopt", "iso_8601"}, pki->company.certPem));
    EXPECT_TRUE(enddate.contains(company->notAfter().toString("yyyy-MM-dd HH:mm:ss")))
        << enddate.toStdString();

    auto person = crypto::Certificate::fromDer(pki->person.der);
    EXPECT_EQ(person->subject(), QString::fromUtf8("C=BR, O=ICP-Brasil, CN=JOSÉ DA SILVA"));
    EXPECT_EQ(person->otherName("2.16.76.1.3.1"), "0101198012345678909");
    EXPECT_FALSE(crypto::Certificate::fromDer("garbage"));
}

TEST_F(CryptoTest, SignaturesVerifyWithTheOpensslCommand) {
    const crypto::Pkcs12Result r = crypto::openPkcs12(pki->company.pkcs12, test::CertPki::password);
    ASSERT_EQ(r.status, crypto::Pkcs12Status::Ok);
    // 100003 bytes make three full blocks and a rest of 1699. The ending "fim" falls into that
    // rest, so losing the last partial block would break the signature.
    QByteArray data(100000, 'x'); // more than one 32 KiB block
    data.append("fim");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QByteArray sig;
    ASSERT_TRUE(crypto::digestDevice(&buffer, "sha256", r.certificate->privateKey(), &sig));
    // An RSA signature is as long as the modulus: 2048 bits are 256 bytes.
    ASSERT_EQ(sig.size(), 256);
    const QString sigFile = dir->path() + "/sig.bin", dataFile = dir->path() + "/data.bin";
    {
        // The inner scope closes both files, so their content is flushed before openssl opens
        // them.
        QFile f(sigFile);
        f.open(QIODevice::WriteOnly);
        f.write(sig);
        QFile d(dataFile);
        d.open(QIODevice::WriteOnly);
        d.write(data);
    }
    const QString pub = dir->path() + "/pub.pem";
    {
        QFile f(pub);
        f.open(QIODevice::WriteOnly);
        f.write(runTool("openssl", {"x509", "-noout", "-pubkey"}, pki->company.certPem));
    }
    EXPECT_TRUE(runTool("openssl", {"dgst", "-sha256", "-verify", pub, "-signature", sigFile, dataFile})
                    .contains("Verified OK"));
    bool known = false;
    // The buffer has already been read and is not rewound here, so the calls must see to the
    // position themselves.
    EXPECT_TRUE(crypto::verifyDevice(&buffer, "sha256", r.certificate->x509(), sig, &known));
    // One changed bit in the signature is enough for it to be rejected.
    sig[10] = char(sig[10] ^ 1);
    EXPECT_FALSE(crypto::verifyDevice(&buffer, "sha256", r.certificate->x509(), sig, &known));
    QByteArray digest;
    EXPECT_FALSE(crypto::digestDevice(&buffer, "nada", nullptr, &digest));
}

TEST_F(CryptoTest, StoreKeepsFilesPrivateAndFindsBySerial) {
    crypto::CertificateStore store(dir->path() + "/store/My");
    QString serial;
    ASSERT_EQ(store.importPkcs12(pki->company.pkcs12, test::CertPki::password, &serial),
              crypto::CertificateStore::ImportResult::Ok);
    EXPECT_EQ(serial, "1A2B3C4D5E6F");
    // Failed imports must leave nothing behind; the count of two certificates below depends on
    // that.
    EXPECT_EQ(store.importPkcs12(pki->other.pkcs12, "errada", nullptr),
              crypto::CertificateStore::ImportResult::WrongPassword);
    EXPECT_EQ(store.importPkcs12("lixo", "x", nullptr), crypto::CertificateStore::ImportResult::NotPkcs12);
    ASSERT_EQ(store.importPkcs12(pki->other.pkcs12, test::CertPki::password, nullptr),
              crypto::CertificateStore::ImportResult::Ok);

    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports the rights of the owner and of the current user separately. Both are masked out,
    // and anything left, such as group access or an execute bit, fails.
    for (const QString& f : QDir(store.folder()).entryList(QDir::Files)) {
        const QFileInfo info(store.folder() + "/" + f);
        EXPECT_EQ(info.permissions() & ~(owner | QFileDevice::ReadUser | QFileDevice::WriteUser), 0)
            << f.toStdString();
        // The import password must not be stored in clear in any file.
        EXPECT_FALSE(readFile(info.filePath()).contains(test::CertPki::password)) << f.toStdString();
    }
    EXPECT_EQ(QFileInfo(store.folder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    const auto all = store.certificates(false);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0]->hasPrivateKey());
    auto found = store.find("1A2B3C4D5E6F");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->der(), pki->company.der);
    // As a path this would lead back to the stored certificate, since the folder is itself called
    // My. It must not be found, because a serial is not a path.
    EXPECT_FALSE(store.find("../My/1A2B3C4D5E6F"));
    EXPECT_FALSE(store.remove("../../x"));
    EXPECT_TRUE(store.remove("1A2B3C4D5E6F"));
    EXPECT_FALSE(store.find("1A2B3C4D5E6F"));
    EXPECT_EQ(store.certificates(false).size(), 1u);
}

TEST_F(CryptoTest, TokenCertificatesNeedTheRightPinToSign) {
    const test::SoftToken token = test::makeSoftToken(dir->path() + "/hsm", pki->company);
    ASSERT_TRUE(token.ok) << token.error.toStdString();
    // makeSoftToken has already set the environment variable that tells the module where its
    // tokens are, so it must come before the module is loaded.
    crypto::TokenSession::setModulePath(test::SoftToken::module);
    auto session = crypto::TokenSession::shared();
    ASSERT_TRUE(session);
    const auto certs = session->certificates();
    ASSERT_EQ(certs.size(), 1u);
    auto cert = certs[0];
    EXPECT_TRUE(cert->isHardware());
    EXPECT_EQ(cert->der(), pki->company.der);
    EXPECT_EQ(session->tokenLabel(*cert), test::SoftToken::label);
    // Listing works without a PIN, but the key becomes usable only after login and
    // attachPrivateKey.
    EXPECT_FALSE(cert->hasPrivateKey());

    // The wrong PIN must give the specific code and leave the session logged out before the right
    // one is tried.
    EXPECT_EQ(session->login(*cert, "0000"), crypto::CKR_PIN_INCORRECT_);
    EXPECT_FALSE(session->isLoggedIn(*cert));
    ASSERT_EQ(session->login(*cert, test::SoftToken::pin), 0u);
    ASSERT_TRUE(session->attachPrivateKey(*cert));
    QByteArray data("documento");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QByteArray sig;
    ASSERT_TRUE(crypto::digestDevice(&buffer, "sha1", cert->privateKey(), &sig));
    bool known = false;
    EXPECT_TRUE(crypto::verifyDevice(&buffer, "sha1", cert->x509(), sig, &known));
    // A token key cannot leave the token.
    EXPECT_TRUE(crypto::exportPkcs12(*cert, "x").isEmpty());
    session->logout(*cert);
    EXPECT_FALSE(session->isLoggedIn(*cert));
    // Clears the global path so that later tests do not pick up this token.
    crypto::TokenSession::setModulePath(QString());
}

TEST(CryptoDialogs, SelectionDialogListsCertificatesAndPinGoesThroughTheFacade) {
    QList<crypto::CertificateSummary> list{
        {"CN=EMPRESA A:11222333000181", "0A", QDateTime(QDate(2030, 1, 2), QTime(3, 4)), false},
        {"CN=EMPRESA B:99888777000100", "0B", QDateTime(QDate(2031, 5, 6), QTime(7, 8)), true}};
    CryptoSelectDialog dialog("Selecione um Certificado",
                              "Selecione o Certificado que deseja utilizar:", list);
    EXPECT_EQ(dialog.windowTitle(), "Selecione um Certificado");
    ASSERT_EQ(dialog.list()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.list()->topLevelItem(1)->text(1), "0B");
    // The date is shown day first: 6 May 2031 at 07:08.
    EXPECT_EQ(dialog.list()->topLevelItem(1)->text(2), "06/05/2031 07:08");
    // The last field of the summary is true for this entry and shows as A3.
    EXPECT_EQ(dialog.list()->topLevelItem(1)->text(3), "A3");
    dialog.list()->setCurrentItem(dialog.list()->topLevelItem(1));
    EXPECT_EQ(dialog.selectedIndex(), 1);

    InstallCryptoDialogs();
    ScopedScriptedDialogs dialogs;
    // The answers are queued: the first askPin receives "1234" and the second is cancelled.
    dialogs->AnswerInput("1234");
    dialogs->CancelInput();
    QByteArray pin;
    EXPECT_TRUE(crypto::askPin("meu token", &pin));
    EXPECT_EQ(pin, "1234");
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    // The PIN prompt has to be shown as a password input, so the digits are hidden.
    EXPECT_TRUE(dialogs->Shown()[0].password);
    EXPECT_TRUE(dialogs->Shown()[0].text.contains("meu token"));
    EXPECT_FALSE(crypto::askPin("meu token", &pin));
    // With the hooks removed, asking for a PIN fails and choosing gives -1, the value for no
    // choice.
    crypto::setPinPrompt(nullptr);
    crypto::setCertificateChooser(nullptr);
    EXPECT_FALSE(crypto::askPin("x", &pin));
    EXPECT_EQ(crypto::chooseCertificate("t", "x", list), -1);
}
