/*
 * Checks what the TDFeSSL facade does itself, whichever back end is chosen: switching libraries,
 * keeping one certificate source at a time, reading names and numbers, and handling the XML around
 * a signature. A fake signer is registered through a static factory that SetSSLXmlSignLib uses to
 * build the signing object, so registration comes before selection, and the tests that use it
 * clear the factory at the end. Hashes and HMACs are compared with the openssl command.
 */
#include "platform/net/ssl.h"
#include "ssl_test_pki.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace ssl_facade_test {

using talvex::test::runTool;

namespace {

// Gives the text of the expected exception, or a marker when the call went through, so that one
// comparison catches both a wrong message and a missing refusal.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeDFeException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// Stands for the libxml2 signer: answers with a fixed text so the facade's own handling shows.
class FakeSigner : public TDFeSSLXmlSignClass {
public:
    FakeSigner(TDFeSSL* ssl, QString answer) : TDFeSSLXmlSignClass(ssl), m_answer(std::move(answer)) {}
    QString Assinar(const QString&, const QString&, const QString&, const QString&, const QString&,
                    const QString&, const QString&, const QString&) override {
        // The arguments are ignored and just the call is counted, which lets a test tell whether
        // the facade reached the signer at all.
        ++calls;
        return m_answer;
    }
    // Gives the tests direct access to the base class's reading of the signature algorithm.
    TSSLDgst Digest(const QString& xml) const { return ObterDigestAssinatura(xml); }
    int calls = 0;

private:
    QString m_answer;
};

} // namespace

TEST(SslFacade, RefusedLibrariesLeaveTheBackEndInPlace) {
    TDFeSSL ssl;
    // The factory has to be in place before the library is selected on the next line, since that
    // is when the signer is built.
    TDFeSSL::RegistrarXmlSignLibXml2([](TDFeSSL* s) { return std::make_unique<FakeSigner>(s, "<a/>"); });
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The address is kept so that the check after the refusals can tell the same object from a
    // newly built one of the same class.
    TDFeSSLXmlSignClass* signer = &ssl.SSLXmlSignClass();
    EXPECT_EQ(messageOf([&] { ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml); }),
              "Suporte a \"xsMsXml\" foi desativado por compilação DFE_SEM_MSXML");
    EXPECT_TRUE(messageOf([&] {
                    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXmlCapicom);
                }).startsWith("Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS"));
    EXPECT_TRUE(messageOf([&] {
                    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec);
                }).startsWith("Suporte a \"xsXmlSec\" foi desativado por compilação"));
    // After three refusals both the setting and the object must be unchanged; a switch that stored
    // the new value before checking it would fail here.
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(&ssl.SSLXmlSignClass(), signer);

    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    EXPECT_TRUE(messageOf([&] {
                    ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom);
                }).startsWith("Suporte a libCapicom foi desativado por compilação"));
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeOpenSSL");
    ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeWinCrypt");
    // The WinHttp choice is accepted and served by the curl class.
    ssl.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(ssl.SSLHttpClass().ClassName(), "TDFeHttpCurl");

    // Clear puts back the base crypt class, which has no working back end: its methods refuse with
    // a message that names the class.
    ssl.Clear();
    EXPECT_EQ(ssl.SSLCryptLib(), TSSLCryptLib::cryNone);
    EXPECT_EQ(ssl.SSLCryptClass().ClassName(), "TDFeSSLCryptClass");
    EXPECT_EQ(ssl.SSLType, TSSLType::LT_TLSv1_2);
    EXPECT_EQ(ssl.TimeOut, 5000);
    EXPECT_EQ(messageOf([&] { ssl.LerCertificadosStore(); }),
              "\"LerCertificadosStore\" não suportado em: TDFeSSLCryptClass");
    ssl.SetDadosPFX("x");
    EXPECT_EQ(messageOf([&] { ssl.CarregarCertificado(); }),
              "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass");
    // The factory is static and would otherwise reach the tests that run after this one.
    TDFeSSL::RegistrarXmlSignLibXml2(nullptr);
}

TEST(SslFacade, CertificateSourcesClearEachOther) {
    TDFeSSL ssl;
    ssl.SetArquivoPFX("/tmp/a.pfx");
    ssl.SetURLPFX("https://h/c.pfx");
    EXPECT_EQ(ssl.ArquivoPFX(), "/tmp/a.pfx"); // an address keeps its cache file
    ssl.SetDadosPFX(QByteArray());
    EXPECT_EQ(ssl.URLPFX(), "https://h/c.pfx"); // empty clears nothing
    ssl.SetDadosPFX("bytes");
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
    EXPECT_TRUE(ssl.URLPFX().isEmpty());
    // Spaces are dropped and letters raised, so \" 1a 2b 3c \" is stored as 1A2B3C. Setting it
    // also clears the PFX bytes.
    ssl.SetNumeroSerie(" 1a 2b 3c ");
    EXPECT_EQ(ssl.NumeroSerie(), "1A2B3C");
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    ssl.SetArquivoPFX("/tmp/b.pfx");
    EXPECT_TRUE(ssl.NumeroSerie().isEmpty());
    // A new object is needed here because the outer one already has a source, and this message is
    // for having none.
    EXPECT_EQ(messageOf([] {
                  TDFeSSL s;
                  s.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
                  s.CarregarCertificado();
              }),
              "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");

    ssl.SetSenha("minha senha");
    EXPECT_EQ(ssl.Senha(), "minha senha");
    ssl.SetSenha("outra");
    EXPECT_EQ(ssl.Senha(), "outra");
}

TEST(SslFacade, SubjectAndIssuerGiveNameCnpjAndAuthority) {
    // The name is the part of CN before the colon, wherever CN stands in the subject. The number
    // after it counts when its check digits are right: ...0181 is kept, while ...0182 gives an
    // empty CNPJ but still the name. An 11-digit CPF goes into the same field.
    struct Case {
        const char* subject;
        const char* razao;
        const char* cnpj;
    } cases[] = {
        {"CN=EMPRESA LTDA:11222333000181, OU=RFB e-CNPJ A1, O=ICP-Brasil", "EMPRESA LTDA", "11222333000181"},
        {"CN=FULANO DE TAL:12345678909, OU=RFB e-CPF A3", "FULANO DE TAL", "12345678909"},
        {"CN=EMPRESA LTDA:11222333000182, O=X", "EMPRESA LTDA", ""}, // check digits wrong
        {"C=BR, CN=SEM NUMERO, O=Y", "SEM NUMERO", ""},
        {"CN=FIM", "FIM", ""},
        {"O=sem nome", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        // A new object for each subject, so a value left from the row before can't hide an empty
        // result.
        TDadosCertificado d;
        d.SetSubjectName(c.subject);
        EXPECT_EQ(d.RazaoSocial, c.razao);
        EXPECT_EQ(d.CNPJ, c.cnpj);
    }
    TDadosCertificado d;
    // The authority's name ends before \" RFB v5\"; a name without that ending is kept whole, as
    // the second call shows.
    d.SetIssuerName("CN=AC SOLUTI Multipla RFB v5, OU=AC SOLUTI v5, O=ICP-Brasil");
    EXPECT_EQ(d.Certificadora, "AC SOLUTI Multipla");
    d.SetIssuerName("CN=AC TESTE, O=ICP-Brasil");
    EXPECT_EQ(d.Certificadora, "AC TESTE");
}

TEST(SslFacade, DocumentCnpjMustShareTheCertificateRoot) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    QTemporaryDir dir;
    const auto pki = talvex::test::makeCertPki(dir.path());
    ssl.SetDadosPFX(pki.company.pkcs12);
    ssl.SetSenha(talvex::test::CertPki::password);
    ssl.CarregarCertificado();
    // These four calls have no EXPECT: an exception from any of them would fail the test.
    // Punctuation in the number is ignored.
    ssl.ValidarCNPJCertificado("11.222.333/0001-81");
    // The first 8 digits are the company's root. 11222333 matches the certificate, so 0002 in
    // place of 0001 is accepted, whereas 99888777 below is refused.
    ssl.ValidarCNPJCertificado("11222333000262"); // a branch
    ssl.ValidarCNPJCertificado("12345678909");    // a CPF is not checked
    ssl.ValidarCNPJCertificado("1234567890");
    EXPECT_EQ(messageOf([&] { ssl.ValidarCNPJCertificado("99888777000100"); }),
              "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    // The root matches here but the check digits should be 81, not 99, so the number itself is
    // refused with another message.
    EXPECT_TRUE(
        messageOf([&] { ssl.ValidarCNPJCertificado("11222333000199"); }).startsWith("Erro CNPJ Documento: "));
}

TEST(SslFacade, SigningKeepsTheUtf8DeclarationAndHonoursTheHook) {
    TDFeSSL ssl;
    // When the input starts with this declaration the result must start with it exactly once,
    // whether the signer returned no declaration or a shorter one of its own.
    const QString decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    struct Case {
        const char* signerAnswer;
        QString expected;
    } cases[] = {
        {"<NFe><Signature/></NFe>", decl + "<NFe><Signature/></NFe>"},
        {"<?xml version=\"1.0\"?><NFe/>", decl + "<NFe/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signerAnswer);
        // The factory keeps its own copy of the answer, since it stays registered after this
        // round's variables are gone.
        const QString answer = c.signerAnswer;
        TDFeSSL::RegistrarXmlSignLibXml2(
            [answer](TDFeSSL* s) { return std::make_unique<FakeSigner>(s, answer); });
        // A new facade in each round, so that its signer is built by the factory just registered.
        TDFeSSL s;
        s.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        EXPECT_EQ(s.Assinar(decl + "<NFe/>", "NFe", "infNFe"), c.expected);
    }
    TDFeSSL::RegistrarXmlSignLibXml2([](TDFeSSL* s) { return std::make_unique<FakeSigner>(s, "<x/>"); });
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The input has no declaration this time, so none is added.
    EXPECT_EQ(ssl.Assinar("<NFe/>", "NFe", "infNFe"), "<x/>");
    // The hook receives the XML by reference and what it leaves there becomes the result. The
    // signer is then skipped, which is why its count stays at 1 from the call before.
    ssl.AntesDeAssinar = [](QString& xml, auto&&...) { xml = "<trocado/>"; };
    EXPECT_EQ(ssl.Assinar("<NFe/>", "NFe", "infNFe"), "<trocado/>");
    EXPECT_EQ(static_cast<FakeSigner&>(ssl.SSLXmlSignClass()).calls, 1);
    // Clearing the factory does not touch a signer already built: the facade still owns it and the
    // lines below go on using it.
    TDFeSSL::RegistrarXmlSignLibXml2(nullptr);

    auto& signer = static_cast<FakeSigner&>(ssl.SSLXmlSignClass());
    EXPECT_EQ(
        signer.Digest("<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"),
        TSSLDgst::dgstSHA256);
    EXPECT_EQ(signer.Digest("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"),
              TSSLDgst::dgstSHA1);
    EXPECT_EQ(messageOf([&] { signer.Digest("<a/>"); }),
              "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    // The key type matters as well as the digest: dsa-sha1 is refused although rsa-sha1 is
    // accepted.
    EXPECT_EQ(messageOf([&] {
                  signer.Digest(
                      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#dsa-sha1\"/>");
              }),
              "Digest Algorithm, \"dsa-sha1\" não suportado");

    // The text starts filled to show that Validar empties it even when it ends in an exception.
    QString msg = "x";
    EXPECT_EQ(messageOf([&] { ssl.Validar("<a/>", "", msg); }), "Arquivo de Schema não especificado");
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(messageOf([&] { ssl.Validar("<a/>", "/nao/existe.xsd", msg); }),
              "Arquivo \r\n/nao/existe.xsd\r\nNão encontrado");
}

// Digests and HMAC against the openssl command on the same bytes.
TEST(SslFacade, DigestsAndHmacMatchOpenssl) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    const QByteArray data = QByteArray("Nota fiscal eletrônica\n").repeated(3000);
    struct Case {
        TSSLDgst d;
        const char* name;
    } cases[] = {{TSSLDgst::dgstMD5, "md5"},
                 {TSSLDgst::dgstSHA1, "sha1"},
                 {TSSLDgst::dgstSHA256, "sha256"},
                 {TSSLDgst::dgstSHA512, "sha512"},
                 {TSSLDgst::dgstRMD160, "ripemd160"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With -r openssl prints the digest, a space and the input's name, so the first word is
        // the digest. 128 characters hold the longest one, the 64 bytes of SHA-512 in hexadecimal.
        const QByteArray hex =
            runTool("openssl", {"dgst", QString("-") + c.name, "-r"}, data).left(128).split(' ')[0];
        // The facade gives hexadecimal in capitals and openssl in lower case.
        EXPECT_EQ(ssl.CalcHash(data, c.d, TSSLHashOutput::outHexa), hex.toUpper());
        const QByteArray bin = QByteArray::fromHex(hex);
        EXPECT_EQ(ssl.CalcHash(data, c.d, TSSLHashOutput::outBinary), bin);
        EXPECT_EQ(ssl.CalcHash(data, c.d, TSSLHashOutput::outBase64), bin.toBase64());
        EXPECT_TRUE(ssl.ValidarHash(data, c.d, bin));
        // The hash must be the digest itself, not merely contain it.
        EXPECT_FALSE(ssl.ValidarHash(data, c.d, "x" + bin + "y"));
    }
    for (const char* key : {"chave", "k", ""}) {
        for (const auto& [d, name] : {std::pair{TSSLDgst::dgstSHA256, "sha256"},
                                      {TSSLDgst::dgstSHA512, "sha512"},
                                      {TSSLDgst::dgstSHA1, "sha1"}}) {
            // A key longer than the digest's block is hashed before HMAC uses it: \"chave\"
            // repeated gives 200 bytes, above the 128-byte block of SHA-512 and the 64 of the
            // other two.
            const QByteArray longKey = QByteArray(key).repeated(40); // longer than any block once repeated
            for (const QByteArray& k : {QByteArray(key), longKey}) {
                // The empty key stays empty when repeated, so both of its forms are skipped.
                if (k.isEmpty())
                    continue;
                SCOPED_TRACE(std::string(name) + " key " + k.left(10).toStdString());
                const QByteArray expected =
                    runTool("openssl", {"dgst", QString("-") + name, "-hmac", QString::fromLatin1(k), "-r"},
                            data)
                        .split(' ')[0];
                EXPECT_EQ(ssl.CalcHMAC(data, k, d).toHex(), expected);
            }
        }
    }
    // A list is hashed as its lines with CR LF after each one, the last included.
    QStringList lines{"linha 1", "linha 2"};
    EXPECT_EQ(ssl.CalcHash(lines, TSSLDgst::dgstSHA1),
              ssl.CalcHash(QByteArray("linha 1\r\nlinha 2\r\n"), TSSLDgst::dgstSHA1));
    // Empty input is refused instead of giving the digest of zero bytes.
    EXPECT_EQ(messageOf([&] { ssl.CalcHash(QByteArray(), TSSLDgst::dgstSHA1); }), "Stream vazio");
    // The cast picks the stream overload, as a plain nullptr would not say which one is meant.
    EXPECT_EQ(messageOf([&] { ssl.CalcHash(static_cast<QIODevice*>(nullptr), TSSLDgst::dgstSHA1); }),
              "Stream inválido");
    EXPECT_EQ(messageOf([&] { ssl.ValidarHash(data, TSSLDgst::dgstSHA1, QByteArray()); }), "Hash vazio");
    const QString digest = messageOf([&] { ssl.CalcHash(data, TSSLDgst::dgstSHA); });
    EXPECT_TRUE(digest == "Erro ao carregar Digest: sha" ||
                digest.startsWith("Erro ao carregar Digest: sha\r\nDetalhe técnico: "))
        << digest.toStdString();
}

} // namespace ssl_facade_test
