/*
 * Runs the TDFeSSL facade against its OpenSSL and certificate store back ends, mostly with
 * certificates made for the run. The fixture builds one set of certificates for the whole suite
 * and points the installation key and the store roots at a temporary folder, so the tests share
 * that state. Certificates come in as PKCS#12 bytes or files, or by serial number from the store
 * or a software token. Signatures made through the facade are checked with the openssl command,
 * independently of the code that made them.
 */
#include "platform/base/protect.h"
#include "platform/crypto/cert_store.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/prompts.h"
#include "platform/crypto/token.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_openssl.h"
#include "platform/net/ssl_wincrypt.h"
#include "ssl_test_pki.h"
#include "test_paths.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::test::CertPki;
using talvex::test::runTool;

namespace {

// Turns a refusal into text that can be compared. A call that wrongly succeeds gives a marker that
// matches no expected message, and an exception of another type passes through and fails the test.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeDFeException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// The members are static because the certificates are made once and reused: a test must not change
// pki, and what it writes under dir stays there for the tests after it.
class SslCrypt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first, since the certificates, the key file and both store roots are
        // placed below it.
        dir = new QTemporaryDir;
        pki = new CertPki(talvex::test::makeCertPki(dir->path() + "/pki"));
        SetInstallationKeyFile(dir->path() + "/key/installation.key");
        talvex::crypto::CertificateStore::setRoots(dir->path() + "/user", dir->path() + "/machine");
    }
    static void TearDownTestSuite() {
        // The roots belong to the whole process, so they are reset before the folder they point to
        // is deleted.
        talvex::crypto::CertificateStore::setRoots(QString(), QString());
        delete pki;
        delete dir;
    }
    // Verifies a signature of data with the openssl command and the certificate's public key.
    static bool opensslVerifies(const QByteArray& data, const QByteArray& sig, const QByteArray& certPem,
                                const char* digest) {
        const QString base = dir->path() + "/v";
        // Opening with WriteOnly truncates, so the same three file names serve every call and no
        // tail of a longer earlier signature is left behind.
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        write(base + ".data", data);
        write(base + ".sig", sig);
        // The public key is taken from the certificate by openssl itself, so a signature made with
        // a key that does not belong to that certificate is rejected.
        write(base + ".pub", runTool("openssl", {"x509", "-noout", "-pubkey"}, certPem));
        QProcess p;
        p.start("openssl", {"dgst", QString("-") + digest, "-verify", base + ".pub", "-signature",
                            base + ".sig", base + ".data"});
        p.waitForFinished();
        // Both the exit code and the printed verdict must agree; a command that failed to start
        // prints no verdict and counts as not verified.
        return p.exitCode() == 0 && p.readAllStandardOutput().contains("Verified OK");
    }
    static QTemporaryDir* dir;
    static CertPki* pki;
};
QTemporaryDir* SslCrypt::dir = nullptr;
CertPki* SslCrypt::pki = nullptr;

} // namespace

TEST_F(SslCrypt, OpenSslLoadsTheCompanyCertificateAsOpensslReadsIt) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetArquivoPFX(pki->company.pkcs12File);
    ssl.SetSenha(CertPki::password);
    EXPECT_EQ(ssl.CertCNPJ(), CertPki::companyCnpj); // loads on demand
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty()); // the file's bytes went to DadosPFX
    EXPECT_EQ(ssl.DadosPFX(), pki->company.pkcs12);
    EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TESTE LTDA");
    EXPECT_EQ(ssl.CertCertificadora(), "AC TESTE");
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    // This back end lists the subject from C to CN; the store back end gives the same parts the
    // other way round, so text comparisons depend on the back end.
    EXPECT_EQ(ssl.CertSubjectName(),
              "C=BR, O=ICP-Brasil, OU=Certificado PJ A1, CN=EMPRESA TESTE LTDA:11222333000181");
    // One openssl run prints the serial, fingerprint and end date searched for below. It writes
    // the fingerprint in pairs, so ThumbPrint gets a colon after each pair except the last, as
    // AABBCC becomes AA:BB:CC.
    const QString x509 = QString::fromLatin1(runTool(
        "openssl", {"x509", "-noout", "-serial", "-fingerprint", "-sha1", "-enddate", "-dateopt", "iso_8601"},
        pki->company.certPem));
    EXPECT_TRUE(x509.contains("serial=" + ssl.CertNumeroSerie()));
    // CertDataVenc is in local time while openssl prints UTC, so it is converted first; without
    // that the check would depend on the machine's time zone.
    EXPECT_TRUE(x509.contains("notAfter=" + ssl.CertDataVenc().toUTC().toString("yyyy-MM-dd HH:mm:ss")))
        << x509.toStdString();
    EXPECT_EQ(ssl.CertDataVenc().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(QByteArray::fromBase64(ssl.DadosCertificado().DERBase64.toLatin1()), pki->company.der);
    EXPECT_TRUE(x509.contains(
        QString(ssl.DadosCertificado().ThumbPrint).replace(QRegularExpression("(..)(?!$)"), "\\1:")));

    // The platform handle of the same certificate, for the HTTP engine.
    TCertContext ctx = ssl.CertContextWinApi();
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->der(), pki->company.der);
    EXPECT_TRUE(ctx->hasPrivateKey());

    // Signed digest checked by the openssl command, and by ValidarHash.
    const QByteArray data = QByteArray("<infNFe Id=\"NFe1\"/>").repeated(5000);
    // The data is 19 bytes repeated 5000 times, 95,000 in all, so the digest runs over many
    // blocks. The final true asks for a signature instead of a plain hash.
    const QByteArray sig = ssl.CalcHash(data, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
    // An RSA signature is as long as the key's modulus: 256 bytes for a 2048-bit key.
    EXPECT_EQ(sig.size(), 256);
    EXPECT_TRUE(opensslVerifies(data, sig, pki->company.certPem, "sha256"));
    EXPECT_TRUE(ssl.ValidarHash(data, TSSLDgst::dgstSHA256, sig, true));
    // A single added byte must make the same signature fail, which shows that ValidarHash really
    // reads the data.
    EXPECT_FALSE(ssl.ValidarHash(data + "!", TSSLDgst::dgstSHA256, sig, true));
    EXPECT_FALSE(ssl.SSLCryptClass().Versao().isEmpty());
}

TEST_F(SslCrypt, OpenSslReadsTheRealTestCertificates) {
    struct Case {
        const char* file;
        const char* password;
        const char* razao;
    } cases[] = {{"cert_cnpj_06157250000116_senha_minhasenha.pfx", "minhasenha", "06.157.250/0001-16"},
                 {"novo_cert_cnpj_06157250000116_senha_minhasenha.pfx", "minhasenha", "06.157.250/0001-16"},
                 {"cert_cpf_90483926086_minhasenha.pfx", "minhasenha", "904.839.260-86"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetArquivoPFX(talvex::test::fixturePath(QString("certs/") + c.file));
        ssl.SetSenha(c.password);
        ssl.CarregarCertificado();
        // These carry the number as the whole common name, with no ":" and no ICP-Brasil otherName: it is the
        // name, and no CNPJ is read from it.
        EXPECT_TRUE(ssl.CertSubjectName().contains(QString("CN=") + c.razao))
            << ssl.CertSubjectName().toStdString();
        EXPECT_EQ(ssl.CertRazaoSocial(), c.razao);
        EXPECT_EQ(ssl.CertCNPJ(), "");
    }
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetArquivoPFX(talvex::test::fixturePath("certs/expired_certificate.pfx"));
    ssl.SetSenha("associacao");
    // Expiry does not prevent loading: asking for the date loads the certificate on demand and
    // gives a moment in the past.
    EXPECT_LT(ssl.CertDataVenc(), QDateTime::currentDateTime());
}

// One object goes through the refusals in turn. Each source set here takes the place of the one
// before, so the order of the blocks decides which loading path a call takes.
TEST_F(SslCrypt, OpenSslFailuresAndRefusals) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetDadosPFX(pki->company.pkcs12);
    ssl.SetSenha("errada");
    const QString msg = messageOf([&] { ssl.CarregarCertificado(); });
    // The library's detail, when it gives one, follows in Portuguese on its own line.
    EXPECT_TRUE(
        msg == "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada" ||
        msg.startsWith("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada\r\n"
                       "Detalhe técnico: "))
        << msg.toStdString();
    EXPECT_FALSE(ssl.CertificadoLido());
    // The path is accepted when set; the missing file is reported when the certificate is loaded.
    ssl.SetArquivoPFX("/nao/existe.pfx");
    EXPECT_EQ(messageOf([&] { ssl.CarregarCertificado(); }), "Arquivo: /nao/existe.pfx não encontrado");
    EXPECT_EQ(messageOf([&] { ssl.SelecionarCertificado(); }),
              "\"SelecionarCertificado\" não suportado em: TDFeOpenSSL");
    // A serial number has to be looked up in a store, which this back end refuses, naming the
    // method and its class.
    ssl.SetNumeroSerie("0A");
    EXPECT_EQ(messageOf([&] { ssl.CarregarCertificado(); }),
              "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeOpenSSL");

    ssl.SetDadosPFX(pki->expired.pkcs12);
    ssl.SetSenha(CertPki::password);
    // The expired test certificate ended about 365 days ago; the two bounds leave a day on either
    // side for the time of the run.
    EXPECT_LT(ssl.CertDataVenc(), QDateTime::currentDateTime().addDays(-364));
    EXPECT_GT(ssl.CertDataVenc(), QDateTime::currentDateTime().addDays(-366));

    // A PKCS#12 without the key yields no certificate of its own: nothing is loaded.
    ssl.SetDadosPFX(runTool("openssl", {"pkcs12", "-export", "-nokeys", "-in", pki->company.certFile,
                                        "-passout", QString("pass:") + CertPki::password}));
    EXPECT_TRUE(
        messageOf([&] { ssl.CarregarCertificado(); }).startsWith("Erro ao ler informações do Certificado."));
    EXPECT_FALSE(ssl.CertificadoLido());

    // Here failure is a false return, not an exception, and empty input counts as failure too.
    EXPECT_FALSE(ssl.CarregarCertificadoPublico("bm90IGEgY2VydA=="));
    EXPECT_FALSE(ssl.CarregarCertificadoPublico(QByteArray()));
    // A bare certificate in Base64 is enough to read the holder's data. For a person, the 11-digit
    // CPF is returned by CertCNPJ.
    ASSERT_TRUE(ssl.CarregarCertificadoPublico(pki->person.der.toBase64()));
    EXPECT_EQ(ssl.CertCNPJ(), CertPki::personCpf); // from the 2.16.76.1.3.1 extension
    EXPECT_EQ(ssl.CertRazaoSocial(), QString::fromUtf8("JOSÉ DA SILVA"));
}

TEST_F(SslCrypt, OpenSslDateAndExtensionRules) {
    // Two date forms are read: a two-digit year, where 30 becomes 2030 with 2026 passed as the
    // second argument, and a four-digit one. Both are in UTC and come back as local time; text
    // that is no date gives an invalid QDateTime.
    EXPECT_EQ(TDFeOpenSSL::LerDataASN1("301231235959Z", 2026),
              QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59), Qt::UTC).toLocalTime());
    EXPECT_EQ(TDFeOpenSSL::LerDataASN1("20500101120000Z", 2026),
              QDateTime(QDate(2050, 1, 1), QTime(12, 0), Qt::UTC).toLocalTime());
    EXPECT_FALSE(TDFeOpenSSL::LerDataASN1("lixo", 2026).isValid());

    EXPECT_EQ(TDFeOpenSSL::VersaoDe(0x1010117FUL, QString()), "01.01.01.17F");
    EXPECT_EQ(TDFeOpenSSL::VersaoDe(0, "OpenSSL 1.0.2u  20 Dec 2019"), "1.0.2u");
    // The limit lies between 1.0.2, which is old, and 1.1.1, which is not. Both spellings must be
    // understood, with and without the padded zeros.
    EXPECT_FALSE(TDFeOpenSSL::VersaoAntiga("01.01.01.17F"));
    EXPECT_TRUE(TDFeOpenSSL::VersaoAntiga("01.00.02.15F"));
    EXPECT_TRUE(TDFeOpenSSL::VersaoAntiga("1.0.2u"));
    EXPECT_FALSE(TDFeOpenSSL::VersaoAntiga("03.00.00.0B0"));

    // The digits are appended as a separate string because a hexadecimal escape in C++ takes in
    // every hexadecimal digit that follows it, so they can't stand directly after the last byte.
    const QByteArray cnpjExt =
        QByteArray("\x30\x1a\xa0\x18\x06\x05\x60\x4c\x01\x03\x03\xa0\x10\x04\x0e", 15) + "11222333000181";
    // The text has 19 digits: 8 for a date, 01011980, and then the 11 of the CPF, 12345678909. The
    // date has to be skipped.
    const QByteArray cpfExt =
        QByteArray("\x06\x05\x60\x4c\x01\x03\x01\xa0\x15\x04\x13", 11) + "0101198012345678909";
    // An entry without a number comes first, so the search must go on past it; a list with no
    // number at all gives an empty string.
    EXPECT_EQ(TDFeOpenSSL::CNPJDeExtensoes({"\x05\x00", cnpjExt}), "11222333000181");
    EXPECT_EQ(TDFeOpenSSL::CNPJDeExtensoes({cpfExt}), "12345678909");
    EXPECT_EQ(TDFeOpenSSL::CNPJDeExtensoes({"nada"}), "");
}

TEST_F(SslCrypt, StoreBackEndLoadsBySerialListsAndSelects) {
    // The facade is never handed this store object: it finds the certificates through the folders
    // on disk, so the imports must be done before the first lookup.
    talvex::crypto::CertificateStore store(talvex::crypto::CertificateStore::defaultFolder(false, "My"));
    ASSERT_EQ(store.importPkcs12(pki->company.pkcs12, CertPki::password, nullptr),
              talvex::crypto::CertificateStore::ImportResult::Ok);
    ASSERT_EQ(store.importPkcs12(pki->person.pkcs12, CertPki::password, nullptr),
              talvex::crypto::CertificateStore::ImportResult::Ok);

    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    // Written in lower case with spaces; the lookup still has to find the company's certificate.
    ssl.SetNumeroSerie("1a2b 3c4d 5e6f");
    EXPECT_EQ(ssl.CertCNPJ(), CertPki::companyCnpj);
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    EXPECT_EQ(ssl.CertSubjectName(),
              "CN=EMPRESA TESTE LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR");
    const QByteArray data("conteúdo");
    const QByteArray sig = ssl.CalcHash(data, TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, true);
    EXPECT_TRUE(opensslVerifies(data, sig, pki->company.certPem, "sha1"));
    // The key leaves the store as a new PKCS#12 under the facade's password.
    ssl.SetSenha("exportar");
    const QByteArray pfx = ssl.SSLCryptClass().GetCertPFXData();
    EXPECT_EQ(talvex::crypto::openPkcs12(pfx, "exportar").status, talvex::crypto::Pkcs12Status::Ok);
    // RIPEMD-160 is refused by this back end, although the OpenSSL one computes it.
    EXPECT_EQ(messageOf([&] { ssl.CalcHash(data, TSSLDgst::dgstRMD160); }),
              "Digest dgstRMD160 não suportado em TDFeWinCrypt");

    ssl.SetNumeroSerie("FFFF");
    EXPECT_EQ(messageOf([&] { ssl.CarregarCertificado(); }), "Certificado Série: \"FFFF\", não encontrado!");

    ssl.LerCertificadosStore();
    // The count holds as long as no other test imports into this store, since the folder is shared
    // by the suite. The person's certificate is listed first although it was imported second.
    ASSERT_EQ(ssl.ListaCertificados().Count(), 2);
    EXPECT_EQ(ssl.ListaCertificados()[0]->NumeroSerie, "0BCDEF");
    EXPECT_EQ(ssl.ListaCertificados()[0]->CNPJ, CertPki::personCpf); // the CPF from the otherName
    EXPECT_EQ(ssl.ListaCertificados()[0]->Tipo, TSSLTipoCertificado::tpcDesconhecido);
    EXPECT_EQ(ssl.ListaCertificados()[1]->CNPJ, CertPki::companyCnpj);

    QString shownTitle;
    // The chooser captures this variable by reference, so changing it later changes the reply
    // without installing another chooser. The reply is an index into the list, and -1 means
    // nothing was chosen.
    int answer = -1;
    talvex::crypto::setCertificateChooser(
        [&](const QString& title, const QString&, const QList<talvex::crypto::CertificateSummary>& list) {
            shownTitle = title;
            return list.size() == 2 ? answer : -1;
        });
    // Cancelling gives an empty serial number and leaves no certificate loaded.
    EXPECT_EQ(ssl.SelecionarCertificado(), "");
    EXPECT_EQ(shownTitle, "Selecione um Certificado");
    EXPECT_FALSE(ssl.CertificadoLido());
    answer = 0;
    // Index 0 is the person's certificate, as in the list above. Choosing it both records its
    // serial number and loads it.
    EXPECT_EQ(ssl.SelecionarCertificado(), "0BCDEF");
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.NumeroSerie(), "0BCDEF");
    EXPECT_EQ(ssl.CertRazaoSocial(), QString::fromUtf8("JOSÉ DA SILVA"));
    // The chooser is global and refers to local variables of this test, so it must be removed
    // before they go out of scope.
    talvex::crypto::setCertificateChooser(nullptr);

    // PFX data goes straight through, with the platform's own messages.
    TDFeSSL pfxssl;
    pfxssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    pfxssl.SetDadosPFX("lixo");
    EXPECT_EQ(messageOf([&] { pfxssl.CarregarCertificado(); }),
              "PFXDataToCertContextWinApi: DadosPFX informado não são válidos");
    pfxssl.SetDadosPFX(pki->other.pkcs12);
    pfxssl.SetSenha("errada");
    EXPECT_EQ(messageOf([&] { pfxssl.CarregarCertificado(); }),
              "PFXDataToCertContextWinApi: Senha informada está errada");
    // Correcting the password alone is enough: the PFX bytes set before stay in place and are
    // loaded when CertCNPJ asks for them.
    pfxssl.SetSenha(CertPki::password);
    EXPECT_EQ(pfxssl.CertCNPJ(), "99888777000100");
    // A certificate that came from PFX data is given back byte for byte, unlike one taken from the
    // store, which is packed anew.
    EXPECT_EQ(pfxssl.SSLCryptClass().GetCertPFXData(), pki->other.pkcs12);
}

TEST_F(SslCrypt, TokenCertificateGetsItsPinOnceAndSigns) {
    const auto token = talvex::test::makeSoftToken(dir->path() + "/hsm", pki->other);
    ASSERT_TRUE(token.ok) << token.error.toStdString();
    talvex::crypto::TokenSession::setModulePath(talvex::test::SoftToken::module);
    // The destructor also runs when an assertion or exception ends the test early, so later tests
    // see neither the prompt nor the module. As it is declared before the facades, it is destroyed
    // after them and the module path stays set while they are torn down.
    struct Reset {
        ~Reset() {
            talvex::crypto::setPinPrompt(nullptr);
            talvex::crypto::TokenSession::setModulePath(QString());
        }
    } reset;

    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    ssl.SetNumeroSerie("77");
    // For a certificate on a token the facade's password serves as the PIN.
    ssl.SetSenha("0000");
    EXPECT_EQ(messageOf([&] { ssl.CarregarCertificado(); }),
              "O cartão não pode ser acessado porque o PIN errado foi apresentado.");
    EXPECT_TRUE(ssl.Senha().isEmpty()); // a wrong PIN is not offered again
    EXPECT_FALSE(ssl.CertificadoLido());

    // The failed attempt erased the password, so it has to be set again before the next load.
    ssl.SetSenha(talvex::test::SoftToken::pin);
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA3);
    // The serial numbers whose PIN was handed over are kept in one string, each followed by a
    // comma.
    EXPECT_EQ(TDFeWinCrypt::CertificadosA3ComPin(), "77,");
    ssl.SSLCryptClass().CarregarInfoCertificado(); // asked again while loaded: no second hand-over
    EXPECT_EQ(TDFeWinCrypt::CertificadosA3ComPin(), "77,");
    const QByteArray data("assinar no token");
    const QByteArray sig = ssl.CalcHash(data, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
    EXPECT_TRUE(opensslVerifies(data, sig, pki->other.certPem, "sha256"));
    // The private key can't leave the token, so asking for a PKCS#12 with it throws a type of its
    // own.
    EXPECT_THROW(ssl.SSLCryptClass().GetCertPFXData(), ERUVeDFeExceptionNoPrivateKey);
    // Unloading also takes the serial number off the list, so that the PIN is handed over again at
    // the next load.
    ssl.DescarregarCertificado();
    EXPECT_EQ(TDFeWinCrypt::CertificadosA3ComPin(), "");

    // Without a password the token asks its PIN through the prompt when the key is first needed.
    TDFeSSL semSenha;
    semSenha.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    semSenha.SetNumeroSerie("77");
    int asked = 0;
    talvex::crypto::setPinPrompt([&](const QString& label, QByteArray* pin) {
        ++asked;
        EXPECT_EQ(label, talvex::test::SoftToken::label);
        *pin = talvex::test::SoftToken::pin;
        // Returning true means that a PIN was supplied.
        return true;
    });
    // This one call loads the certificate, asks for the PIN and signs; the count below shows that
    // a single question covers all of it.
    const QByteArray sig2 = semSenha.CalcHash(data, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(opensslVerifies(data, sig2, pki->other.certPem, "sha256"));
    talvex::crypto::setPinPrompt(nullptr);
    // Unloading ends the access given by the earlier PIN. With the prompt gone as well, the next
    // signature has no way to get one and must fail.
    semSenha.DescarregarCertificado();
    const QString cancelled =
        messageOf([&] { semSenha.CalcHash(data, TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true); });
    // Just the start is compared, because an error code follows the dollar sign.
    EXPECT_TRUE(cancelled.startsWith("O recipiente da chave não pôde ser aberto , erro: $"))
        << cancelled.toStdString();
}
