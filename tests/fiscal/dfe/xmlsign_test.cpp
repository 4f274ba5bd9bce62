/*
 * Signs XML documents with a throw-away RSA key pair and checks the result several ways: with the
 * xmlsec1 command-line tool, with the signer's own check, and against the official schemas. The
 * fixture makes two authorities with one certificate each, once for the whole suite, and every
 * test gets a new signer holding whichever pair is currently loaded. Most tests sign an NF-e
 * fixture, then compare text, damage it, or verify it and look at the message returned. The loaded
 * pair is shared state, so a test that loads the other certificate has to load the first one again
 * before it ends. The last tests repeat signing and validation through the component facade, and
 * set process-wide parser defaults that they put back.
 */
#include "fiscal/dfe/xmlsign.h"

#include "fiscal/dfe/c14n.h"

#include "fixtures.h"
#include "platform/base/protect.h"
#include "test_paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// Blocks for up to 60 seconds. Standard error is merged into standard output, so the text in
// output includes the tool's diagnostics, which the tests print when an expectation fails. Callers
// that don't need that text leave output null.
bool run(const QString& program, const QStringList& args, QByteArray* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(60000);
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A throw-away authority and a company certificate it issued, made for each test run (keys never leave
// the temporary folder).
struct TestPki {
    // The folder and everything in it are deleted when this struct is destroyed, so file names
    // built by path() are good just as long as the struct lives.
    QTemporaryDir dir;
    // Both pointers are owned here and are null until load() succeeds. Others may use them, but
    // releasing them is the job of free().
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes stem.key and stem.pem. The key is left without a passphrase (-nodes) so that openssl
    // and load() can read it without prompting. A failed ASSERT_TRUE returns from this helper
    // alone: the caller carries on with the next step, and the failure is recorded.
    void makeCa(const QString& stem, const QString& cn) {
        ASSERT_TRUE(
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path(stem + ".key"),
                            "-out", path(stem + ".pem"), "-days", "30", "-subj", "/CN=" + cn}));
    }
    // Makes a certificate in two steps: a new key with a request in stem.csr, then the request
    // signed by the authority. makeCa() must have run for ca first, because the second step reads
    // its .pem and .key from the same folder.
    void makeLeaf(const QString& stem, const QString& ca, const QString& cn) {
        ASSERT_TRUE(run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", path(stem + ".key"),
                                    "-out", path(stem + ".csr"), "-subj", "/CN=" + cn}));
        // -CAcreateserial lets openssl create the authority's serial number file on first use, so
        // makeCa() does not have to prepare one.
        ASSERT_TRUE(run("openssl",
                        {"x509", "-req", "-in", path(stem + ".csr"), "-CA", path(ca + ".pem"), "-CAkey",
                         path(ca + ".key"), "-CAcreateserial", "-out", path(stem + ".pem"), "-days", "30"}));
    }
    // Reads stem.pem and stem.key into cert and key, replacing the pair held before. If a file
    // cannot be opened the function returns early, with whatever was not read yet left null.
    void load(const QString& stem) {
        // Releases this struct's hold on the previous pair, so callers must fetch cert and key
        // again after a load. That is why the tests call SetCertificado right after each one.
        free();
        FILE* f = fopen(path(stem + ".pem").toLocal8Bit().constData(), "r");
        ASSERT_NE(f, nullptr);
        cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
        fclose(f);
        f = fopen(path(stem + ".key").toLocal8Bit().constData(), "r");
        ASSERT_NE(f, nullptr);
        key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
        fclose(f);
        ASSERT_TRUE(cert && key);
    }
    // Can be called repeatedly: both OpenSSL functions accept null, and the pointers are reset so
    // that a later load() or the destructor does not release the same object twice.
    void free() {
        X509_free(cert);
        EVP_PKEY_free(key);
        cert = nullptr;
        key = nullptr;
    }
    ~TestPki() { free(); }
};

// Sets the installation key file for one scope. On leaving it passes an empty path, not the path
// that was set earlier, so an inner guard would not bring an outer guard's file back.
struct SetInstallationKeyFileForTest {
    explicit SetInstallationKeyFileForTest(const QString& path) { SetInstallationKeyFile(path); }
    ~SetInstallationKeyFileForTest() { SetInstallationKeyFile(QString()); }
};

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// When the file does not open, the failure is recorded and an empty array goes back to the test,
// which keeps running.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The key pairs are shared by the suite because generating RSA keys is slow, while the signer is a
// plain member and so is new for each test. Changes to SSLDgst, SSLC14NMode or ArquivoCA therefore
// end with the test, but a pair loaded into pki stays for the next one.
class XmlSignTest : public ::testing::Test {
protected:
    // Runs once, before the first test. "ca" issues "empresa" and "outra" issues "intruso"; ca.pem
    // is the one handed to the verifiers as authority, so a document signed by "intruso" has a
    // sound signature from an unknown issuer.
    static void SetUpTestSuite() {
        pki = new TestPki;
        pki->makeCa("ca", "Talvex Test CA");
        pki->makeLeaf("empresa", "ca", "EMPRESA TESTE LTDA:06157250000116");
        pki->makeCa("outra", "Other CA");
        pki->makeLeaf("intruso", "outra", "INTRUSO:11111111000191");
        pki->load("empresa");
    }
    static void TearDownTestSuite() {
        delete pki;
        pki = nullptr;
    }
    // Hands over whatever pair is loaded at that moment. A test that left "intruso" loaded would
    // make the following tests sign as the intruder.
    void SetUp() override { signer.SetCertificado(pki->cert, pki->key); }

    QByteArray nfe() const { return readFile(nfeFixture("nfe_layout4.xml")); }
    // The second argument names the element that receives the signature and the third the element
    // that is signed, so the Signature ends up inside NFe, outside infNFe.
    QByteArray signNfe(const QByteArray& xml) { return signer.Assinar(xml, "NFe", "infNFe"); }

    // xmlsec1 as the independent verifier, trusting only the test authority.
    bool xmlsecVerifies(const QByteArray& xml, const QString& idElement, QByteArray* out = nullptr) {
        // The same file is overwritten on each call. It has to be closed before xmlsec1 starts,
        // since buffered bytes might otherwise not be on disk yet.
        const QString file = pki->path("check.xml");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        f.close();
        QStringList args = {"--verify", "--trusted-pem", pki->path("ca.pem")};
        // Without a DTD, xmlsec1 cannot know which attribute is an identifier, and a reference
        // such as "#NFe1" would find nothing. The option declares Id on the named element. Callers
        // pass an empty name when the reference covers the whole document.
        if (!idElement.isEmpty())
            args << "--id-attr:Id" << idElement;
        return run("xmlsec1", args << file, out);
    }

    static TestPki* pki;
    TDFeSSLXmlSignLibXml2 signer;
};
// Null until SetUpTestSuite fills it, and null again after TearDownTestSuite.
TestPki* XmlSignTest::pki = nullptr;

TEST_F(XmlSignTest, AKeyThatIsNotRsaIsRefused) {
    EVP_PKEY* ec = EVP_EC_gen("P-256");
    ASSERT_NE(ec, nullptr);
    // The call is outside EXPECT_THROW, so handing over an elliptic-curve key must be accepted
    // here and refused on signing. The certificate is the usual one; the key is the sole
    // difference from a working setup.
    signer.SetCertificado(pki->cert, ec);
    EXPECT_THROW(signNfe(nfe()), ERUVeDFeException);
    EVP_PKEY_free(ec);
}

// Each combination must name the right signature method in the text, verify with xmlsec1, and pass
// the signer's own check with an authority file set.
TEST_F(XmlSignTest, SignedDocumentsVerifyWithXmlsecForEachDigestAndCanonicalisation) {
    struct Case {
        TSSLDgst dgst;
        TSSLC14NMode mode;
        const char* method;
    };
    // The method is matched as a fragment of the algorithm URI. SHA-1 belongs to the original
    // xmldsig namespace and the longer digests to xmldsig-more, so the fragment covers both the
    // namespace and the digest.
    const Case cases[] = {{TSSLDgst::dgstSHA1, TSSLC14NMode::cmC14N_1_0, "xmldsig#rsa-sha1"},
                          {TSSLDgst::dgstSHA256, TSSLC14NMode::cmC14N_1_0, "xmldsig-more#rsa-sha256"},
                          {TSSLDgst::dgstSHA256, TSSLC14NMode::cmC14N_EXCLUSIVE, "xmldsig-more#rsa-sha256"},
                          {TSSLDgst::dgstSHA512, TSSLC14NMode::cmC14N_EXCLUSIVE, "xmldsig-more#rsa-sha512"}};
    for (const Case& c : cases) {
        signer.SSLDgst = c.dgst;
        signer.SSLC14NMode = c.mode;
        const QByteArray signedXml = signNfe(nfe());
        SCOPED_TRACE(c.method);
        EXPECT_TRUE(signedXml.contains(c.method));
        // Covers the base64 values as well: neither the digest, the signature value nor the
        // certificate may be wrapped into lines.
        EXPECT_FALSE(signedXml.contains('\n'));
        EXPECT_TRUE(signedXml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"));
        EXPECT_EQ(signedXml.count("<Signature xmlns"), 1) << "the fixture's old signature is replaced";
        QByteArray out;
        EXPECT_TRUE(xmlsecVerifies(signedXml, "infNFe", &out)) << out.toStdString();

        QString msg;
        // With an authority file set, the check also covers who issued the signing certificate,
        // not just digest and signature.
        signer.ArquivoCA = pki->path("ca.pem");
        EXPECT_TRUE(signer.VerificarAssinatura(signedXml, msg, "infNFe")) << msg.toStdString();
        EXPECT_TRUE(signer.CertificadoAssinante().contains("EMPRESA TESTE LTDA"));
        // Cleared so that the next round signs with no authority set, as the first one did.
        signer.ArquivoCA.clear();
    }
}

// Validates the document with its new Signature element in place, so the signature's own structure
// and position have to satisfy the schema too.
TEST_F(XmlSignTest, SignedNFeStaysValidAgainstTheOfficialSchema) {
    QString msg;
    const QByteArray signedXml = signNfe(nfe());
    EXPECT_TRUE(signer.Validar(signedXml, talvex::test::schemaPath("nfe/PL_009_V4/nfe_v4.00.xsd"), msg))
        << msg.toStdString();
}

// The signed text is the input's own text with the signature in place of the old one (or appended to the
// element that holds it): markup a plain search would misread (comments, CDATA, instructions, quoted '>',
// empty-element tags) stays as it was, and the result verifies with xmlsec1 and with the check.
TEST_F(XmlSignTest, SigningPutsTheSignatureIntoTheInputsOwnText) {
    // Cuts out the first signature, from its opening tag to the end of its closing tag; 12 is the
    // length of "</Signature>". A text without one comes back unchanged. The search asks for
    // "<Signature xmlns", so the bare "<Signature>" inside a comment in the second case is not
    // taken for a signature.
    const auto semAssinatura = [](QByteArray xml) {
        const qsizetype a = xml.indexOf("<Signature xmlns");
        const qsizetype b = xml.indexOf("</Signature>", a);
        return a < 0 || b < 0 ? xml : xml.remove(a, b + 12 - a);
    };
    // Signing removes line breaks, so they are taken out first; otherwise the comparison of the
    // texts without their signatures would fail for that reason alone.
    const QByteArray fixture = QByteArray(nfe()).replace("\r", "").replace("\n", "");
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* doc;
        const char* antesDe; // the text the signature is put before
    };
    // In the second case "</NFe>" also occurs in a comment, a CDATA section and an instruction,
    // all ahead of the real closing tag. In the third, two NFe elements exist and the first gets
    // the signature, so the text after it must run on into the second one, NFe3.
    const Caso casos[] = {
        {"NF-e with an old signature", fixture, "NFe", "</NFe>"},
        {"markup that looks like tags",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- <NFe> --><NFe "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<infNFe Id=\"NFe1\" versao=\"4.00\"><a b='x>y' c=\"&quot;\"/><!-- </NFe> <Signature> "
         "--><c><![CDATA[</c>"
         "</NFe>]]></c><?pi </NFe>?><d>&lt;e&gt; &amp; \xC3\xA9</d><e></e></infNFe></NFe><!-- fim -->",
         "NFe", "</NFe><!-- fim -->"},
        {"the signature in an inner element",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote><NFe><infNFe Id=\"NFe2\"><v>1</v></infNFe></NFe>"
         "<NFe><infNFe Id=\"NFe3\"><v>2</v></infNFe></NFe></lote>",
         "NFe", "</NFe><NFe><infNFe Id=\"NFe3\">"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray signedXml = signer.Assinar(c.xml, c.doc, "infNFe");
        const qsizetype a = signedXml.indexOf("<Signature xmlns");
        // indexOf gives -1 when there is no signature, and the positions computed below would then
        // mean nothing, so the test stops here.
        ASSERT_GT(a, 0);
        // Skips past the closing tag and compares what follows. For the second case that must be
        // "</NFe><!-- fim -->", which proves that the real closing tag was chosen and not one of
        // the look-alikes.
        EXPECT_TRUE(signedXml.mid(signedXml.indexOf("</Signature>", a) + 12).startsWith(c.antesDe));
        EXPECT_EQ(semAssinatura(signedXml), semAssinatura(c.xml));
        EXPECT_TRUE(xmlsecVerifies(signedXml, "infNFe"));
        QString msg;
        // All the cases sign into NFe, so the test for <lote> is what decides: the batch document
        // is verified with xmlsec1 alone.
        if (qstrcmp(c.doc, "NFe") == 0 && !signedXml.contains("<lote>"))
            EXPECT_TRUE(signer.VerificarAssinatura(signedXml, msg, "NFe/infNFe")) << msg.toStdString();
    }

    // An element written as an empty-element tag takes the signature too (the document is written again).
    const QByteArray vazio =
        "<evento xmlns=\"urn:x\"><dados Id=\"d1\"><v>1</v></dados><assinatura/></evento>";
    // Here the holder, assinatura, is a sibling of the signed element dados rather than its
    // parent.
    const QByteArray assinado = signer.Assinar(vazio, "assinatura", "dados");
    EXPECT_TRUE(assinado.contains("<assinatura><Signature xmlns")) << assinado.toStdString();
    EXPECT_TRUE(xmlsecVerifies(assinado, "dados"));
}

// However the document writes its namespaces, the signature holds for xmlsec1 and for the check, in both
// canonical forms: prefixes, namespaces inherited from above the signed element (used and unused), attributes
// before xmlns, escapes, CDATA and xml: attributes of an ancestor.
TEST_F(XmlSignTest, EveryDocumentFormSignsInBothCanonicalForms) {
    struct Caso {
        const char* nome;
        QByteArray xml;
    };
    const Caso casos[] = {
        {"prefixed",
         "<n:NFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:infNFe Id=\"NFe1\" versao=\"4.00\">"
         "<n:ide n:x=\"1\"><n:cUF>35</n:cUF></n:ide></n:infNFe></n:NFe>"},
        {"inherited namespaces",
         "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:u=\"urn:unused\" versao=\"4.00\" xml:lang=\"pt\"><NFe><infNFe Id=\"NFe2\" versao=\"4.00\">"
         "<a xsi:nil=\"true\"/><b xmlns=\"\">x</b></infNFe></NFe></nfeProc>"},
        {"attributes before xmlns", "<NFe><infNFe versao=\"4.00\" Id=\"NFe3\" "
                                    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a>1</a></infNFe></NFe>"},
        {"escapes and CDATA",
         "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe4\" versao=\"4.00\">"
         "<a b=\"&quot;&lt;&amp;&#9;\">&amp;&lt;&gt;&#13;<![CDATA[<x&y>]]>\xC3\xA7<!-- nota "
         "--></a></infNFe></NFe>"},
    };
    // Four documents in two canonical forms give eight rounds. Each round signs, verifies in both
    // ways, and then compares the two reading paths.
    for (const Caso& c : casos)
        for (const TSSLC14NMode modo : {TSSLC14NMode::cmC14N_1_0, TSSLC14NMode::cmC14N_EXCLUSIVE}) {
            SCOPED_TRACE(std::string(c.nome) + (modo == TSSLC14NMode::cmC14N_EXCLUSIVE ? ", exclusive" : ""));
            signer.SSLC14NMode = modo;
            // The names are given without a prefix, yet the first document uses n:NFe and
            // n:infNFe, so elements have to be matched by local name.
            const QByteArray signedXml = signer.Assinar(c.xml, "NFe", "infNFe");
            QByteArray out;
            EXPECT_TRUE(xmlsecVerifies(signedXml, "infNFe", &out))
                << out.toStdString() << signedXml.toStdString();
            QString msg;
            EXPECT_TRUE(signer.VerificarAssinatura(signedXml, msg, "infNFe")) << msg.toStdString();

            // The document is read without a tree; one whose old signature holds an element of the signed
            // name goes through the tree, which takes that signature out: both give the same text, and
            // signing again replaces the signature in place.
            const talvex::dfe::PedidoLeitura pedido{"infNFe", "NFe", "Signature",
                                                    "http://www.w3.org/2000/09/xmldsig#",
                                                    modo == TSSLC14NMode::cmC14N_EXCLUSIVE};
            talvex::dfe::LeituraAssinatura leitura;
            // True means the text could be read directly, with no tree needed. This pins down
            // which path produced signedXml before the other path is forced below.
            EXPECT_TRUE(talvex::dfe::lerParaAssinar(c.xml, pedido, leitura));
            QByteArray comAntiga = c.xml;
            // The closing tag is spelled "</NFe>" or "</n:NFe>" depending on the case. The
            // spelling that is absent yields -1, so the larger result is the position of the one
            // that is present.
            comAntiga.insert(
                std::max(comAntiga.lastIndexOf("</NFe>"), comAntiga.lastIndexOf("</n:NFe>")),
                "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Object><infNFe/></Object>"
                "</Signature>");
            // False makes the signer take the tree path: the infNFe inside the old signature's
            // Object is a second element with the signed name.
            EXPECT_FALSE(talvex::dfe::lerParaAssinar(comAntiga, pedido, leitura));
            // Comparing whole texts works because RSA signatures of these methods are
            // deterministic: the same content and key give the same signature value. Any
            // difference would come from how the document was read or written.
            EXPECT_EQ(signer.Assinar(comAntiga, "NFe", "infNFe").toStdString(), signedXml.toStdString());
            EXPECT_EQ(signer.Assinar(signedXml, "NFe", "infNFe").toStdString(), signedXml.toStdString());
        }
}

// The break is dropped, not turned into a space, so "producao" and "do" join into "producaodo". A
// parser would normalise a break kept in the text, and the digest depends on each character, so
// the breaks have to go before the digest is computed.
TEST_F(XmlSignTest, LineBreaksInsideValuesAreRemovedBeforeSigningSoTheSentTextVerifies) {
    QByteArray xml = nfe();
    xml.replace("<natOp>Venda de producao do estabelecimento</natOp>",
                "<natOp>Venda de producao\r\ndo estabelecimento</natOp>");
    const QByteArray signedXml = signNfe(xml);
    EXPECT_TRUE(signedXml.contains("<natOp>Venda de producaodo estabelecimento</natOp>"));
    EXPECT_TRUE(xmlsecVerifies(signedXml, "infNFe"));
    // Lone breaks of either kind, runs of them, and breaks around the root all go; the rest of the text
    // stays.
    const QByteArray semQuebras = signNfe(nfe());
    for (const char* quebra : {"\n", "\r", "\r\n\r\n", "\n\r"}) {
        // Puts the break between each pair of adjacent tags, then before and after the whole
        // document.
        QByteArray comQuebras = nfe();
        comQuebras.replace("><", QByteArray(">") + quebra + "<");
        // A break ahead of the XML declaration makes a document malformed, so this succeeds just
        // because breaks are removed before the text is parsed.
        comQuebras.prepend(quebra);
        comQuebras.append(quebra);
        EXPECT_EQ(signNfe(comQuebras).toStdString(), semQuebras.toStdString())
            << QByteArray(quebra).toHex().constData();
    }
}

TEST_F(XmlSignTest, DeclarationAndReferenceFollowTheInput) {
    // No declaration in, none out; no Id attribute: the reference is the whole document.
    const QByteArray xml = "<evento xmlns=\"urn:x\"><dados><v>1</v></dados></evento>";
    const QByteArray signedXml = signer.Assinar(xml, "", "dados");
    EXPECT_TRUE(signedXml.startsWith("<evento"));
    EXPECT_TRUE(signedXml.contains("<Reference URI=\"\">"));
    // An empty URI refers to the whole document, so no Id needs declaring and the element name is
    // left empty.
    EXPECT_TRUE(xmlsecVerifies(signedXml, QString()));
    QString msg;
    EXPECT_TRUE(signer.VerificarAssinatura(signedXml, msg, "dados")) << msg.toStdString();
}

// Checks three failures separately: a missing holder element, malformed XML, and a signer without
// a certificate.
TEST_F(XmlSignTest, SigningErrorsCarryTheirMessages) {
    try {
        signer.Assinar(nfe(), "naoExiste", "infNFe");
        // FAIL is needed because a call that throws nothing would otherwise run past the catch
        // block and let the test pass.
        FAIL() << "missing target element accepted";
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), "Nenhum elemento encontrado");
    }
    try {
        signer.Assinar(QByteArray("<NFe><infNFe Id=\"a\">"), "NFe", "infNFe");
        FAIL() << "broken XML accepted";
    } catch (const ERUVeDFeException& e) {
        // Just the prefix is compared, since the rest is the parser's own description of the
        // error.
        EXPECT_TRUE(e.Message().startsWith("Erro: Falha ao interpretar o XML \"xmlParseDoc\" --> "));
    }
    // The fixture's signer already received a pair in SetUp, so the case without a private key
    // needs a signer of its own. It has a separate exception type.
    TDFeSSLXmlSignLibXml2 semCertificado;
    EXPECT_THROW(semCertificado.Assinar(nfe(), "NFe", "infNFe"), ERUVeDFeExceptionNoPrivateKey);
}

TEST_F(XmlSignTest, TamperedContentFailsWithTheDigestMessage) {
    QByteArray signedXml = signNfe(nfe());
    // Changes the signed content and leaves the signature as it was, so the stored digest no
    // longer matches.
    signedXml.replace("<nNF>26</nNF>", "<nNF>27</nNF>");
    QString msg;
    EXPECT_FALSE(signer.VerificarAssinatura(signedXml, msg, "infNFe"));
    EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"infNFe\" foi alterado");
    EXPECT_FALSE(xmlsecVerifies(signedXml, "infNFe"));

    // A changed signature value with an intact digest fails without a message.
    QByteArray badSig = signNfe(nfe());
    // "<SignatureValue>" is 16 characters long, so adding 20 lands on the fifth character of the
    // base64 value. Swapping one letter for another keeps the base64 well formed and its length
    // the same.
    const qsizetype p = badSig.indexOf("<SignatureValue>") + 20;
    badSig[p] = badSig[p] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(signer.VerificarAssinatura(badSig, msg, "infNFe"));
    // msg still held the digest message from the earlier call, so finding it empty also proves
    // that the check clears it.
    EXPECT_TRUE(msg.isEmpty());
}

// Moves or copies the signed element so that the infNFe found first is not the one the signature
// covers. Every such document has to be refused, even where the signed bytes are still present.
TEST_F(XmlSignTest, WrappedDocumentsFail) {
    const QByteArray signedXml = signNfe(nfe());
    const qsizetype a = signedXml.indexOf("<infNFe");
    // 9 is the length of "</infNFe>", so b is the position just after the element.
    const qsizetype b = signedXml.indexOf("</infNFe>") + 9;
    const QByteArray original = signedXml.mid(a, b - a);
    QByteArray forged = original;
    // Puts a 9 in front of the total: a value of 10.00 would become 910.00. The rest of the
    // element, including its Id, stays equal to the original.
    forged.replace("<vNF>", "<vNF>9");

    // A forged element read first, the signed one moved behind it under the same Id.
    QByteArray twoSameId = signedXml;
    twoSameId.insert(a, forged);
    // A forged element with another Id read first, the signed one kept further down.
    QByteArray otherId = signedXml;
    QByteArray forgedOtherId = forged;
    forgedOtherId.replace("Id=\"NFe", "Id=\"XNFe");
    otherId.insert(a, forgedOtherId);
    // The signed element tucked inside an extra element, the forged one in its place.
    QByteArray hidden = signedXml;
    hidden.replace(original, forged);
    hidden.replace("</NFe>", "<extra>" + original + "</extra></NFe>");
    hidden.replace(forged.left(forged.indexOf('>')), "<infNFe Id=\"Falso\" versao=\"4.00\"");

    for (const QByteArray& doc : {twoSameId, otherId, hidden}) {
        QString msg;
        EXPECT_FALSE(signer.VerificarAssinatura(doc, msg, "infNFe"));
        // Unlike an altered signature value, which fails silently, these refusals must come with a
        // message.
        EXPECT_FALSE(msg.isEmpty());
    }
}

TEST_F(XmlSignTest, SignerOutsideTheTrustedAuthoritiesIsRefusedAndReported) {
    // Swaps the pair shared by the suite just long enough to sign one document. The company pair
    // is loaded again straight after, for the tests that follow.
    pki->load("intruso");
    signer.SetCertificado(pki->cert, pki->key);
    const QByteArray signedXml = signNfe(nfe());
    pki->load("empresa");
    signer.SetCertificado(pki->cert, pki->key);

    QString msg;
    EXPECT_TRUE(signer.VerificarAssinatura(signedXml, msg, "infNFe"))
        << "without authorities only the signer is told";
    EXPECT_TRUE(signer.CertificadoAssinante().contains("INTRUSO"));
    // The document is the same one accepted above. Setting the authority file is the single
    // change, and its issuer, "outra", is not in it.
    signer.ArquivoCA = pki->path("ca.pem");
    EXPECT_FALSE(signer.VerificarAssinatura(signedXml, msg, "infNFe"));
    EXPECT_TRUE(msg.startsWith("Certificado da assinatura não confiável"));
}

// Guards against the reported signer being left over from an earlier call: documents by two
// signers are checked alternately by the same object.
TEST_F(XmlSignTest, EachCheckTellsTheSignerOfItsOwnDocument) {
    pki->load("intruso");
    signer.SetCertificado(pki->cert, pki->key);
    const QByteArray doIntruso = signNfe(nfe());
    pki->load("empresa");
    signer.SetCertificado(pki->cert, pki->key);
    const QByteArray daEmpresa = signNfe(nfe());
    // The signature of one with the certificate of the other.
    const auto certificado = [](const QByteArray& xml) {
        // 17 is the length of "<X509Certificate>", so the result is the bare base64 text between
        // the tags.
        const qsizetype a = xml.indexOf("<X509Certificate>") + 17;
        return xml.mid(a, xml.indexOf("</X509Certificate>") - a);
    };
    QByteArray trocado = daEmpresa;
    // The certificate lies outside infNFe, so the digest still matches. What fails is the
    // signature value, made with the company's key but checked with the intruder's public key.
    trocado.replace(certificado(daEmpresa), certificado(doIntruso));

    // Checked in turn, a certificate already seen first.
    const struct {
        const QByteArray* xml;
        bool valido;
        const char* assinante;
    } casos[] = {{&daEmpresa, true, "EMPRESA TESTE LTDA"},
                 {&doIntruso, true, "INTRUSO"},
                 {&trocado, false, "INTRUSO"},
                 {&daEmpresa, true, "EMPRESA TESTE LTDA"},
                 {&doIntruso, true, "INTRUSO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.assinante);
        QString msg;
        EXPECT_EQ(signer.VerificarAssinatura(*c.xml, msg, "infNFe"), c.valido) << msg.toStdString();
        // Checked for the refused document too: the signer reported is the owner of the
        // certificate found in the document, whatever the verdict.
        EXPECT_TRUE(signer.CertificadoAssinante().contains(c.assinante))
            << signer.CertificadoAssinante().toStdString();
    }
}

TEST_F(XmlSignTest, RealEventRequestsVerifyAndFailOnceChanged) {
    const char* files[] = {"exemplo_xml_request_sefazAtorInteressado.xml",
                           "exemplo_xml_request_sefazCancelaPorSubstituicao.xml",
                           "exemplo_xml_request_sefazEPP.xml", "exemplo_xml_request_sefazManifesta.xml",
                           "exemplo_xml_sefazCancela.xml"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const QByteArray xml = readFile(nfeFixture(name));
        QString msg;
        // ArquivoCA is not set, so these requests are judged on digest and signature alone, not on
        // who issued their certificates.
        EXPECT_TRUE(signer.VerificarAssinatura(xml, msg, "infEvento")) << msg.toStdString();
        QByteArray changed = xml;
        changed.replace("<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>2</nSeqEvento>");
        // Makes sure the replacement found its text. If a fixture used another sequence number,
        // the document would be unchanged and the refusal expected below would test nothing.
        ASSERT_NE(changed, xml);
        EXPECT_FALSE(signer.VerificarAssinatura(changed, msg, "infEvento"));
    }
}

TEST_F(XmlSignTest, VerificationReportsStructuralProblems) {
    QString msg;
    EXPECT_FALSE(signer.VerificarAssinatura(QByteArray("<a><b>"), msg, "b"));
    EXPECT_TRUE(msg.startsWith("Erro: Falha ao interpretar o XML"));
    // Without its own xmlns the Signature element falls into the namespace around it, and so is no
    // longer an XML signature although its name is the same.
    EXPECT_FALSE(signer.VerificarAssinatura(
        nfe().replace("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">", "<Signature>"), msg,
        "infNFe"));
    EXPECT_EQ(msg, "Erro: Falha ao localizar o nó de Assinatura")
        << "a Signature outside its namespace is not one";
}

TEST_F(XmlSignTest, SchemaValidationReportsErrors) {
    const QString xsd = talvex::test::schemaPath("nfe/PL_009_V4/nfe_v4.00.xsd");
    QString msg;
    // The untouched fixture has to pass first, so that the failure below can be put down to the
    // changed mod value.
    EXPECT_TRUE(signer.Validar(nfe(), xsd, msg)) << msg.toStdString();

    QByteArray broken = nfe();
    broken.replace("<mod>55</mod>", "<mod>54</mod>");
    EXPECT_FALSE(signer.Validar(broken, xsd, msg));
    // Schema violations start with the separator itself, while a bad schema file or unreadable XML
    // starts with "Erro:". The checks below cover those two.
    EXPECT_TRUE(msg.startsWith(" --> ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("mod")) << msg.toStdString();
    // In the operator's words, naming the field within its group.
    EXPECT_TRUE(msg.contains(QStringLiteral("Campo \"ide/mod\": o valor \"54\" não é um dos aceitos")))
        << msg.toStdString();

    EXPECT_FALSE(signer.Validar(nfe(), pki->path("nao_existe.xsd"), msg));
    EXPECT_TRUE(msg.startsWith("Erro: Schema inválido")) << msg.toStdString();
    EXPECT_FALSE(signer.Validar(QByteArray("<NFe"), xsd, msg));
    EXPECT_TRUE(msg.startsWith("Erro: Falha ao interpretar o XML"));
}

TEST_F(XmlSignTest, EntitiesAreNotExpandedWhileSigning) {
    // The entity points to a file that really exists and can be read, so the refusal cannot come
    // from a missing target.
    const QString secret = pki->path("segredo.txt");
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEGREDO");
    f.close();
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file://" +
        secret.toUtf8() + "\">]><a><b Id=\"b1\">&x;</b></a>";
    // Refused rather than expanded.
    EXPECT_THROW(signer.Assinar(xml, "a", "b"), ERUVeDFeException);
}

} // namespace

#include "fiscal/dfe/dfe_component.h"

namespace {

TEST_F(XmlSignTest, ComponentSignsThroughItsFacadeWithARealCompanyCertificate) {
    // Declared before the component, so it is destroyed after it and the key file path stays set
    // for the component's whole life.
    SetInstallationKeyFileForTest guard(pki->path("chave/installation.key"));
    TRUVeDFe dfe;
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral->SetSSLLib(TSSLLib::libOpenSSL);
    // Selecting the OpenSSL library must bring in the same signer class that the other tests use
    // directly.
    ASSERT_EQ(dfe.SSL().SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignLibXml2");
    c.Certificados->SetDadosPFX(
        readFile(talvex::test::fixturePath("certs/novo_cert_cnpj_06157250000116_senha_minhasenha.pfx")));
    c.Certificados->SetSenha("minhasenha");
    dfe.SSL().SSLDgst = TSSLDgst::dgstSHA256;

    const QString signedXml = dfe.SSL().Assinar(QString::fromUtf8(nfe()), "NFe", "infNFe");
    // The facade works with QString, whereas the digest was made over UTF-8 bytes. The file must
    // hold exactly that encoding to verify.
    const QByteArray bytes = signedXml.toUtf8();
    QByteArray out;
    const QString file = pki->path("facade.xml");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // --insecure skips the check of the certificate's issuer, because this certificate does not
    // come from the test authority. xmlsecVerifies() is not used here since it accepts that
    // authority alone.
    EXPECT_TRUE(run("xmlsec1", {"--verify", "--insecure", "--id-attr:Id", "infNFe", file}, &out))
        << out.toStdString();
    QString msg;
    EXPECT_TRUE(dfe.SSL().VerificarAssinatura(signedXml, msg, "infNFe")) << msg.toStdString();
}

// The packages the build puts beside the executable, found through the default schema folder alone: the NF-e
// family folder holds the current package, the earlier one stays in its own subfolder.
TEST_F(XmlSignTest, SchemasBesideTheExecutableValidateASignedNFe) {
    SetInstallationKeyFileForTest guard(pki->path("chave/installation.key"));
    TRUVeDFe dfe;
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral->SetSSLLib(TSSLLib::libOpenSSL);
    c.Certificados->SetDadosPFX(
        readFile(talvex::test::fixturePath("certs/novo_cert_cnpj_06157250000116_senha_minhasenha.pfx")));
    c.Certificados->SetSenha("minhasenha");
    const QString signedXml = dfe.SSL().Assinar(QString::fromUtf8(nfe()), "NFe", "infNFe");
    QString broken = signedXml;
    broken.replace("<mod>55</mod>", "<mod>54</mod>");
    // Without this, a replacement that found nothing would leave a valid document, and the
    // refusals below would fail for a misleading reason.
    ASSERT_NE(broken, signedXml);

    // Read once before the loop, because SetPathSchemas replaces the value in each round.
    const QString base = c.Arquivos->PathSchemas();
    ASSERT_EQ(base, QCoreApplication::applicationDirPath() + "/Schemas/");
    for (const char* familia : {"NFe", "NFe/PL_009_V4"}) {
        SCOPED_TRACE(familia);
        c.Arquivos->SetPathSchemas(base + familia);
        double versao = 4.00;
        // The file name is built from the schema name and the version: "nfe" and 4.00 give
        // nfe_v4.00.xsd in the folder just set.
        const QString xsd = dfe.LocalizarArquivoSchema("nfe", versao);
        ASSERT_EQ(xsd, base + familia + "/nfe_v4.00.xsd");
        QString msg;
        EXPECT_TRUE(dfe.SSL().Validar(signedXml, xsd, msg)) << msg.toStdString();
        EXPECT_FALSE(dfe.SSL().Validar(broken, xsd, msg));
    }
}

} // namespace

namespace {

// Process-wide defaults that turn entity substitution and DTD loading on (as other code may) change
// nothing: the check parses through the document model's entry and refuses a declared entity.
TEST_F(XmlSignTest, CheckParsesSafelyWhateverTheProcessDefaults) {
    const QString secret = pki->path("segredo2.txt");
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEGREDO");
    f.close();
    // Signed first and altered afterwards. The declaration and the &x; reference are therefore not
    // covered by the signature, and the check meets them as it would in a received document.
    QByteArray xml = signNfe(nfe());
    xml.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                              "<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://" +
                                                                  secret.toUtf8() + "\">]>");
    xml.replace("<xNome>", "<xNome>&x;");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The call returns the former setting, kept along with the DTD default so that both can be put
    // back.
    const int substituir = xmlSubstituteEntitiesDefault(1);
    const int carregar = xmlLoadExtDtdDefaultValue;
    xmlLoadExtDtdDefaultValue = XML_DETECT_IDS | XML_COMPLETE_ATTRS;
    QString msg;
    const bool ok = signer.VerificarAssinatura(xml, msg, "NFe/infNFe");
    // Put back before any expectation is evaluated, since these defaults apply to the whole
    // process and would affect later tests.
    xmlSubstituteEntitiesDefault(substituir);
    xmlLoadExtDtdDefaultValue = carregar;
#pragma GCC diagnostic pop
    EXPECT_FALSE(ok);
    // The altered content would fail the digest anyway. Asking for the parse error shows that the
    // document was refused before its content was looked at.
    EXPECT_TRUE(msg.startsWith("Erro: Falha ao interpretar o XML")) << msg.toStdString();
    EXPECT_FALSE(msg.contains("SEGREDO"));
}

} // namespace

namespace {

// libxml2's own reason for a failed canonicalisation is part of the raised message, not printed aside.
TEST_F(XmlSignTest, CanonicalisationErrorsCarryLibxmlsReason) {
    try {
        // "relativo" is a relative namespace URI. The document parses, but libxml2 refuses to
        // canonicalise it, so the error arises in the C14N step and not in the parser.
        signer.Assinar(QByteArray("<a xmlns=\"relativo\"><b Id=\"b1\">x</b></a>"), "a", "b");
        FAIL() << "a relative namespace cannot be canonicalised";
    } catch (const ERUVeDFeException& e) {
        EXPECT_TRUE(e.Message().startsWith("Erro ao aplicar transformação C14N --> "))
            << e.Message().toStdString();
        // The wording comes from libxml2, so one word is looked for and its case is ignored.
        EXPECT_TRUE(e.Message().contains("relative", Qt::CaseInsensitive)) << e.Message().toStdString();
    }
}

} // namespace
