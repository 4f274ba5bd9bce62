// The component's document list: loading real documents, signing them with the test authority's taxpayer
// certificate (checked by xmlsec1 and the official schema), the checks, file names and files, the DANFE and
// e-mail.
#include "fiscal/nfe/notas_fiscais.h"

#include "../dfe/fixtures.h"
#include "components/ruve_mail.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"
#include "qstring_print.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

namespace {

// novaNota() issues its documents under this number because Assinar() refuses an issuer the
// certificate does not belong to. The trust test also puts the same digits in a self-signed
// certificate, so that only the missing authority tells the two signers apart.
const char* const kCNPJCertificado = "06929383000163"; // the test authority's taxpayer certificate

// A missing file marks the test as failed but does not stop it: gtest's ASSERT macros need a void
// function, so this uses EXPECT and the caller goes on with an empty array.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

QByteArray fixture(const char* nome) {
    return lerArquivo(nfeFixture(QString::fromLatin1(nome)));
}

// The fixture's text after its XML declaration.
QByteArray semDeclaracao(const QByteArray& xml) {
    // An XML declaration may stand only at the very start of a text, so it has to go before
    // documents are joined or put inside a wrapper. For a text opening with <?xml version="1.0"?>
    // the "?>" is found at 19 and the cut falls at 21; without a declaration the cut is 0. The
    // trim then drops the line break left behind.
    const qsizetype fim = xml.startsWith("<?xml") ? xml.indexOf("?>") + 2 : 0;
    return xml.mid(fim).trimmed();
}

// A self-signed taxpayer certificate with that subject, as PKCS#12 with the password "senha".
QByteArray certificado(const QString& pasta, const QString& nome, const QString& subject) {
    // The password goes into a copy of the environment that only the child processes get, and the
    // pkcs12 step reads it through env:TALVEX_PFX_PASS instead of finding it on its command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TALVEX_PFX_PASS", "senha");
    const auto openssl = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(pasta);
        p.setProcessEnvironment(env);
        p.start("openssl", args);
        // waitForFinished() also answers false when the program could not be started, so a machine
        // without openssl takes the same path as a command that fails or runs beyond 60 seconds.
        return p.waitForFinished(60000) && p.exitCode() == 0;
    };
    // The export reads the .key and .pem the first command writes into the working directory, so
    // the order matters, and the && skips it when there is nothing to export.
    const bool ok = openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key",
                             "-out", nome + ".pem", "-days", "30", "-subj", subject}) &&
                    openssl({"pkcs12", "-export", "-in", nome + ".pem", "-inkey", nome + ".key", "-out",
                             nome + ".pfx", "-passout", "env:TALVEX_PFX_PASS"});
    EXPECT_TRUE(ok) << nome.toStdString();
    return ok ? lerArquivo(pasta + "/" + nome + ".pfx") : QByteArray();
}

// A DANFE that records what it is asked and writes a small PDF where a real one would.
class DANFEGravador : public TRUVeDFeDANFeReport {
public:
    // The class name can be chosen because the component looks at ClassName() when it works out
    // the index of a single document; the printing test passes four names and compares the
    // indices.
    explicit DANFEGravador(const QString& pasta, const QString& classe = "TRUVeNFeDANFEFPDF")
        : FPasta(pasta), FClasse(classe) {}
    // One entry per call, in call order: the kind of output, then the document's key, or "todas"
    // when the call names no document.
    QStringList chamadas;
    // The value of IndexImpressaoIndividual() read during each PDF-to-file call, so it is the one
    // in force while the report would be printing.
    QList<int> indices;
    QString ClassName() const override { return FClasse; }
    void ImprimirDANFE(TNFe* NFE) override { chamadas << "DANFE " + chave(NFE); }
    void ImprimirDANFECancelado(TNFe* NFE) override { chamadas << "Cancelado " + chave(NFE); }
    void ImprimirDANFEResumido(TNFe* NFE) override { chamadas << "Resumido " + chave(NFE); }
    void ImprimirDANFEResumidoPDF(TNFe* NFE) override { chamadas << "ResumidoPDF " + chave(NFE); }
    // The stream variants write a fixed text and record themselves with the word "stream", which
    // lets a test tell them from the variants that go to a file.
    void ImprimirDANFEResumidoPDF(QIODevice* s, TNFe* NFE) override {
        s->write("%PDF resumido");
        chamadas << "ResumidoPDF stream " + chave(NFE);
    }
    void ImprimirDANFEPDF(TNFe* NFE) override {
        chamadas << "PDF " + chave(NFE);
        indices << IndexImpressaoIndividual();
        // The name is the document's ID, with its NFe prefix, plus .pdf. The mail test builds the
        // same path to see whether the file is kept or removed, so both must change together.
        const QString arquivo = FPasta + "/" + (NFE ? NFE->infNFe.ID : QString("lista")) + ".pdf";
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4\n%%EOF\n");
        // The path is passed to the base class as a real report would do, which is how code
        // outside the report can learn where the PDF went.
        SetArquivoPDF(arquivo);
    }
    void ImprimirDANFEPDF(QIODevice* s, TNFe* NFE) override {
        s->write("%PDF-1.4 stream");
        chamadas << "PDF stream " + chave(NFE);
    }

private:
    // The ID is "NFe" followed by the 44 digits of the key, so keeping only the digits gives the
    // same text as NumID(), which the expectations use. A null document means the whole list.
    static QString chave(TNFe* NFE) { return NFE ? talvex::dfe::onlyDigits(NFE->infNFe.ID) : "todas"; }
    QString FPasta, FClasse;
};

// Shared ground for the tests: a temporary folder and a component set up to sign, validate and
// save inside it. gtest builds a new object for each test, so settings, hooks and loaded documents
// never pass from one test to the next. Tests change the settings they are about and otherwise
// rely on SetUp().
class NotasFiscaisTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so no test works with paths
        // under a folder that was not created.
        ASSERT_TRUE(pasta.isValid());
        nfe_teste::fusoPCN();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath("nfe/PL_009_V4"));
        // Where GravarTXT() without a name puts its NFe.TXT. The XML files named after the key go
        // under PathNFe instead.
        c.Arquivos().SetPathSalvar(pasta.filePath("salvar"));
        c.Arquivos().PathNFe = pasta.filePath("nfe");
        // Signing writes no file unless a test turns this on, so file checks elsewhere see only
        // what the test itself saved.
        c.Arquivos().Salvar = false;
        // A fixed offset keeps the written dates from depending on the time zone of the machine.
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-03:00")};
        // The identifier and code that go into the QR code of an NFC-e. The identifier 1 is the
        // last visible field in the "|2|2|1|" the signing test expects.
        c.Geral().SetIdCSC("1");
        c.Geral().SetCSC("0123456789ABCDEF0123456789ABCDEF0123");
    }

    TNotasFiscais& notas() { return nfe.NotasFiscais(); }

    // A document the official schema accepts, issued under the certificate's CNPJ.
    NotaFiscal* novaNota(int modelo = 55) {
        // The list owns the entry: the returned pointer is valid until notas().Clear(), so tests
        // that clear the list copy what they need first and fetch the entry again.
        NotaFiscal* n = notas().Add();
        TNFe& d = n->NFe();
        nfe_teste::preencher(d, 4.00, modelo);
        nfe_teste::itemTotaisEPagamento(d);
        d.Emit.CNPJCPF = kCNPJCertificado;
        if (modelo == 65) {
            // The test environment together with the state of São Paulo decides which address the
            // QR code and the consultation page carry, and the signing test compares both.
            d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
            d.Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
            // An operation inside the state has to agree with the rest of the document, hence the
            // recipient's address in São Paulo and the item's CFOP 5102: codes beginning with 5
            // are for goods leaving within the state.
            d.Ide.idDest = TDFeDestinoOperacao::doInterna;
            d.Dest.EnderDest.UF = "SP";
            d.Dest.EnderDest.cMun = 3550308;
            d.Dest.EnderDest.xMun = "SAO PAULO";
            d.Det[0]->Prod.CFOP = "5102";
        }
        return n;
    }

    // Asks an independent program about the signature, so a mistake shared by the component's
    // signing and its own checking still shows. The same file is overwritten on each call. Returns
    // false as well when xmlsec1 is missing or takes over 30 seconds, and then saida is left
    // untouched.
    bool xmlsecVerifica(const QString& xml, QString* saida = nullptr) {
        const QString arquivo = pasta.filePath("verificar.xml");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
        // Closing flushes the text to disk; the other process could otherwise read an incomplete
        // file.
        f.close();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Without a DTD nothing tells xmlsec1 which attribute is an identifier. Naming Id on
        // infNFe lets it resolve the signature's "#NFe..." reference; without that it could not
        // find the signed element.
        p.start("xmlsec1",
                {"--verify", "--trusted-pem", nfePkiDeTeste().caFile, "--id-attr:Id", "infNFe", arquivo});
        if (!p.waitForFinished(30000))
            return false;
        if (saida)
            *saida = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Declared before the component, so it is destroyed after it and the folder outlives anything
    // the component still does in it.
    QTemporaryDir pasta;
    TRUVeNFe nfe;
};

// ---------------------------------------------------------------------------------------------------------
// Loading

TEST_F(NotasFiscaisTest, LoadsEveryDocumentOfATextInItsOrder) {
    const QByteArray nfeBare = semDeclaracao(fixture("nfe_layout4.xml"));
    const QByteArray nfceBare = semDeclaracao(fixture("nfce.xml"));
    const QByteArray proc2017 = semDeclaracao(fixture("2017protocoled.xml"));
    const QByteArray procLayout4 = semDeclaracao(fixture("nfe_layout4_com_prot.xml"));
    QByteArray procNFe = procLayout4;
    // The name occurs in the opening and the closing tag, and this renames both, so the wrapper
    // stays well formed.
    procNFe.replace("nfeProc", "procNFe");
    // Every element of the document under a namespace prefix, as some archives write them.
    QString prefixado = QString::fromUtf8(procLayout4);
    // Puts nfe: after "<" or "</" of each tag outside the signature: <ide> becomes <nfe:ide> and
    // </ide> becomes </nfe:ide>. The signature's elements belong to another namespace, and the
    // lookahead with its word boundary leaves them alone. Requiring a letter skips declarations
    // and comments.
    prefixado.replace(
        QRegularExpression("<(/?)(?!(?:Signature|SignedInfo|CanonicalizationMethod|SignatureMethod|"
                           "Reference|Transforms|Transform|DigestMethod|DigestValue|SignatureValue|"
                           "KeyInfo|X509Data|X509Certificate)\\b)([A-Za-z])"),
        "<\\1nfe:\\2");
    prefixado.replace("<nfe:nfeProc xmlns=", "<nfe:nfeProc xmlns:nfe=");
    // A replacement that finds nothing leaves the text as it was without a word. These assertions
    // make sure the case really tests prefixed text; the ones after the later replacements serve
    // the same purpose.
    ASSERT_TRUE(prefixado.contains("<nfe:infNFe ") && prefixado.contains("</nfe:protNFe>"));
    // The recipient's name with its accents, in the code page a declaration names.
    QByteArray nfce1252 = QStringEncoder("windows-1252").encode(QString::fromUtf8(nfceBare));
    nfce1252.prepend("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n");
    // In UTF-8 the letter á takes the bytes C3 A1, in Windows-1252 the single byte E1. Not finding
    // the UTF-8 form shows that reading this text needs the declared encoding.
    ASSERT_FALSE(nfce1252.contains(QString("Informática").toUtf8()));

    // A batch and an archive whose documents take their namespace from the wrapper only.
    QByteArray nfeDoLote = nfeBare;
    nfeDoLote.replace("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">", "<NFe>");
    ASSERT_TRUE(nfeDoLote.startsWith("<NFe>"));
    const QByteArray lote = "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\r\n"
                            "  <idLote>1</idLote><indSinc>1</indSinc>\r\n  " +
                            nfeDoLote + "\r\n</enviNFe>";
    QString prefixoNoArquivo = prefixado;
    // Takes the prefix's declaration off nfeProc so that it comes only from the surrounding
    // arquivo element. A reader that cuts the document out of its wrapper has to carry that
    // declaration along.
    prefixoNoArquivo.replace("<nfe:nfeProc xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"", "<nfe:nfeProc");
    ASSERT_NE(prefixoNoArquivo, prefixado);
    prefixoNoArquivo =
        "<arquivo xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\">" + prefixoNoArquivo + "</arquivo>";

    const QString kNFe = "43180906929383000163550010000000261000010301";
    const QString kNFCe = "41200323285089000185650010000013051817822496";
    const QString k2017 = "35170358716523000119550010000000301000000300";
    // The keys are listed in the order the documents stand in the text. A cStat of 0 is a document
    // without a protocol and 100 an authorised one, so mixed texts also show that a protocol is
    // not given to the neighbouring document.
    const struct {
        const char* caso;
        QByteArray texto;
        QStringList chaves;
        QList<int> cStat;
    } casos[] = {
        {"two bare NFe", nfeBare + "\n" + nfceBare, {kNFe, kNFCe}, {0, 0}},
        {"two nfeProc", proc2017 + procLayout4, {k2017, kNFe}, {100, 100}},
        {"procNFe wrapper", procNFe, {kNFe}, {100}},
        {"namespace prefix", prefixado.toUtf8(), {kNFe}, {100}},
        {"batch declaring the namespace", lote, {kNFe}, {0}},
        {"archive declaring the prefix", prefixoNoArquivo.toUtf8(), {kNFe}, {100}},
        {"bare NFe before nfeProc", nfceBare + "\r\n" + proc2017, {kNFCe, k2017}, {0, 100}},
        {"nfeProc before bare NFe", proc2017 + nfeBare, {k2017, kNFe}, {100, 0}},
        {"byte-order mark", "\xEF\xBB\xBF" + fixture("nfe_layout4.xml"), {kNFe}, {0}},
        {"no declaration is UTF-8", nfceBare, {kNFCe}, {0}},
        {"Windows-1252 declaration", nfce1252, {kNFCe}, {0}},
        {"no </NFe>", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>", {}, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // A component of its own for each case starts with an empty list and without the fixture's
        // certificate and schemas, which reading does not need.
        TRUVeNFe componente;
        QBuffer b;
        b.setData(k.texto);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        b.seek(b.size()); // read from the start whatever the position
        // Finding no document is reported by the return value, not by an exception: the last case
        // has no closing tag and gives false with an empty list. A complete element with
        // unreadable content throws instead, as the next test shows.
        EXPECT_EQ(componente.NotasFiscais().LoadFromStream(&b), !k.chaves.isEmpty());
        QStringList chaves;
        QList<int> cStat;
        for (int i = 0; i < componente.NotasFiscais().Count(); ++i) {
            NotaFiscal* n = componente.NotasFiscais()[i];
            chaves << n->NumID();
            cStat << n->cStat();
            // The kept text carries a UTF-8 declaration whatever came in: none at all, a
            // byte-order mark or Windows-1252.
            EXPECT_TRUE(n->XMLOriginal().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
            EXPECT_EQ(n->Confirmada(), n->cStat() == 100);
            if (n->cStat() == 100)
                EXPECT_FALSE(n->NFe().procNFe().nProt.isEmpty());
            if (n->NumID() == kNFCe)
                EXPECT_EQ(n->NFe().Dest.xNome, "Lumer Informática Serviços Digitais LTDA");
        }
        EXPECT_EQ(chaves, k.chaves);
        EXPECT_EQ(cStat, k.cStat);
    }
}

// Loading appends to the list instead of replacing it, and only the entries that came from a file
// get a file name.
TEST_F(NotasFiscaisTest, LoadingAFileNamesItsDocumentsAndKeepsTheListOnABrokenOne) {
    notas().LoadFromString(QString::fromUtf8(fixture("nfce.xml")));
    ASSERT_EQ(notas().Count(), 1);
    const QString arquivo = nfeFixture("2017protocoled.xml");
    EXPECT_TRUE(notas().LoadFromFile(arquivo));
    ASSERT_EQ(notas().Count(), 2);
    EXPECT_EQ(notas()[0]->NomeArq(), "");
    EXPECT_EQ(notas()[1]->NomeArq(), arquivo);
    // Signed documents count as signed as they were loaded.
    EXPECT_FALSE(notas()[1]->XMLAssinado().isEmpty());

    // A document the reader refuses adds nothing, and says so.
    EXPECT_THROW(notas().LoadFromString("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><ide/></NFe>"),
                 ERUVeException);
    EXPECT_EQ(notas().Count(), 2);
    EXPECT_THROW(notas().LoadFromFile(pasta.filePath("nao_existe.xml")), ERUVeNFeException);
    // A supplier's file cannot pull in a local file through an entity.
    QFile segredo(pasta.filePath("segredo.txt"));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    segredo.write("SEGREDO");
    segredo.close();
    QString comEntidade = QString::fromUtf8(fixture("nfe_layout4.xml"));
    // The entity has to be declared between the XML declaration and the root element, so the
    // declaration is replaced by itself plus a DOCTYPE. The next replacement uses the entity in
    // natOp, a text field the model keeps.
    comEntidade.replace(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://" +
            segredo.fileName() + "\">]>");
    comEntidade.replace("<natOp>", "<natOp>&x;");
    // Refusing the text and loading it without the entity's content are both accepted. The check
    // below therefore goes through whatever entries there are instead of expecting a certain
    // count.
    try {
        notas().LoadFromString(comEntidade);
    } catch (const ERUVeException&) {
    }
    for (int i = 0; i < notas().Count(); ++i)
        EXPECT_FALSE(notas()[i]->NFe().Ide.natOp.contains("SEGREDO"));

    // Writing XML reads the text into the model.
    notas()[0]->SetXML(QString::fromUtf8(fixture("nfe_layout4.xml")));
    // The number can be read from the fixture's key, 43 1809 06929383000163 55 001 000000026 and
    // so on: after state, year and month, CNPJ, model and series come nine digits, here 26.
    EXPECT_EQ(notas()[0]->NFe().Ide.nNF, 26);

    // The list refuses an owner that is only the base component. nfeErroDe() gives the message of
    // the exception; the later tables use "<sem erro>" for a call that raises nothing.
    TRUVeDFe outro;
    EXPECT_EQ(nfeErroDe([&] { TNotasFiscais l(&outro); }), "AOwner deve ser do tipo TRUVeNFe");
}

// ---------------------------------------------------------------------------------------------------------
// Signing

TEST_F(NotasFiscaisTest, SignedNFeAndNFCeVerifyAndValidate) {
    // The setting says NFC-e while the list holds one document of each model, so the checks below
    // show that signing and validating go by the document's own model.
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    novaNota(55);
    NotaFiscal* nfce = novaNota(65);
    notas().Assinar();
    EXPECT_NO_THROW(notas().Validar());
    for (int i = 0; i < notas().Count(); ++i) {
        NotaFiscal* n = notas()[i];
        SCOPED_TRACE(n->NFe().Ide.modelo);
        QString saida;
        EXPECT_TRUE(xmlsecVerifica(n->XMLAssinado(), &saida)) << saida.toStdString();
        // Signing replaces the kept text too: afterwards there is one text, not an unsigned one
        // beside a signed one.
        EXPECT_EQ(n->XMLOriginal(), n->XMLAssinado());
        EXPECT_TRUE(n->VerificarAssinatura()) << n->ErroValidacao().toStdString();

        // The model holds what the signature says.
        const TSignature& s = n->NFe().signature();
        EXPECT_EQ(s.URI, "#" + n->NFe().infNFe.ID);
        EXPECT_TRUE(n->XMLAssinado().contains("<DigestValue>" + s.DigestValue + "</DigestValue>"));
        EXPECT_TRUE(n->XMLAssinado().contains("<SignatureValue>" + s.SignatureValue + "</SignatureValue>"));
        // Both sides are decoded before the comparison because the same certificate can be written
        // in Base64 with different line breaks.
        EXPECT_EQ(QByteArray::fromBase64(s.X509Certificate.toLatin1()),
                  QByteArray::fromBase64(nfe.SSL().DadosCertificado().DERBase64.toLatin1()));
    }
    // The NFC-e carries its QR code and consultation page beside the signed element, not inside it.
    const QString x = nfce->XMLAssinado();
    // The schema fixes the order infNFe, infNFeSupl, Signature. Since the signature covers infNFe
    // only, the supplement has to start after its closing tag.
    const qsizetype fimInf = x.indexOf("</infNFe>"), supl = x.indexOf("<infNFeSupl>"),
                    assinatura = x.indexOf("<Signature");
    EXPECT_TRUE(fimInf > 0 && supl > fimInf && assinatura > supl) << x.toStdString();
    // The fields after the key are the QR code's version, the environment (2 for tests) and the
    // identifier set in SetUp(). The hash that follows is not compared.
    EXPECT_TRUE(nfce->NFe().infNFeSupl.qrCode.startsWith(
        "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + nfce->NumID() + "|2|2|1|"));
    EXPECT_TRUE(x.contains("<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica"
                           "</urlChave>"));
}

// A signed copy kept somewhere in the text must never vouch for a forged element the reader takes instead.
TEST_F(NotasFiscaisTest, WrappedSignedCopiesNeverVouchForWhatIsRead) {
    NotaFiscal* n = novaNota();
    n->Assinar();
    // The declaration is dropped because the text is also placed inside nfeProc, where a
    // declaration would not be well-formed XML.
    const QByteArray assinado = semDeclaracao(n->XMLAssinado().toUtf8());
    const QByteArray vNF = "<vNF>";
    // The end positions lie just past the closing tags, which are 9 and 12 characters long. The
    // pieces cut with them can be put back together in any order without changing a byte of the
    // signed element.
    const qsizetype a = assinado.indexOf("<infNFe"), b = assinado.indexOf("</infNFe>") + 9;
    const qsizetype s0 = assinado.indexOf("<Signature"), s1 = assinado.indexOf("</Signature>") + 12;
    ASSERT_TRUE(a > 0 && s0 >= b && assinado.indexOf(vNF) > a);
    const QByteArray abre = assinado.left(a), inf = assinado.mid(a, b - a), sig = assinado.mid(s0, s1 - s0);
    // Only the total differs from the signed element: a total of 100.00 would now read 9500100.00.
    // That is far above the 9000 verifica() compares with, so the model's total shows which of the
    // two elements was read.
    QByteArray forjado = inf;
    forjado.replace(vNF, "<vNF>9500"); // the total now starts with 9500
    QByteArray outroId = forjado;
    // With one more digit in the Id, the signature's reference no longer points to the forged
    // element but still finds the genuine copy elsewhere in the text.
    outroId.replace("Id=\"NFe", "Id=\"NFe9");
    const QByteArray prot =
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" +
        n->NumID().toUtf8() +
        "</chNFe><nProt>135240000000001</nProt><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    const auto proc = [&](const QByteArray& nfeXml) {
        return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + nfeXml + prot +
               "</nfeProc>";
    };
    // Reports two separate things: the return value is whether the signature was accepted, and
    // forjadoLido whether the model was filled from the forged element.
    const auto verifica = [&](const QByteArray& xml, bool* forjadoLido) {
        notas().Clear();
        EXPECT_TRUE(notas().LoadFromString(QString::fromUtf8(xml)));
        if (notas().Count() != 1)
            return true; // fails the expectation below
        *forjadoLido = notas()[0]->NFe().Total.ICMSTot.vNF > Currency(9000);
        return notas()[0]->VerificarAssinatura();
    };

    bool forjadoLido = true;
    // The untouched document must pass both alone and inside nfeProc; otherwise the refusals below
    // could come from the wrapping and prove nothing.
    EXPECT_TRUE(verifica(assinado, &forjadoLido)) << notas()[0]->ErroValidacao().toStdString();
    EXPECT_FALSE(forjadoLido);
    EXPECT_TRUE(verifica(proc(assinado), &forjadoLido)) << notas()[0]->ErroValidacao().toStdString();

    // Together the expected values describe the reader: it takes an infNFe directly under NFe,
    // never one nested in another element, and the first one when there are two. The last two
    // cases are refused even though the genuine element is the one read, because a second element
    // has the same Id.
    const struct {
        const char* caso;
        QByteArray nfe;
        bool leForjado; // the reader takes the forged element: the check is all that stands in the way
    } casos[] = {
        {"signed copy nested before the forged one",
         abre + "<extra>" + inf + "</extra>" + outroId + sig + "</NFe>", true},
        {"signed copy nested after the forged one", abre + outroId + sig + "<extra>" + inf + "</extra></NFe>",
         true},
        {"signature moved into the extra element",
         abre + "<extra>" + inf + sig + "</extra>" + outroId + "</NFe>", true},
        {"forged copy with the same Id first", abre + forjado + inf + sig + "</NFe>", true},
        {"forged copy with the same Id after", abre + inf + forjado + sig + "</NFe>", false},
        {"forged copy with the same Id in another element", abre + inf + sig + "<x>" + forjado + "</x></NFe>",
         false},
    };
    for (const auto& c : casos) {
        for (bool emProc : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (emProc ? " (nfeProc)" : " (NFe)"));
            const QByteArray xml = emProc ? proc(c.nfe) : c.nfe;
            forjadoLido = false;
            EXPECT_FALSE(verifica(xml, &forjadoLido));
            EXPECT_EQ(forjadoLido, c.leForjado);
            EXPECT_TRUE(notas()[0]->ErroValidacao().contains("Falha na validação da assinatura"));
        }
    }
    // Under nfeProc the signed document itself can be tucked away behind a forged one.
    const QByteArray outroNFe = abre + outroId + "</NFe>";
    for (const QByteArray& xml : {proc("<extra>" + assinado + "</extra>" + outroNFe),
                                  proc(outroNFe + "<extra>" + assinado + "</extra>")}) {
        forjadoLido = false;
        EXPECT_FALSE(verifica(xml, &forjadoLido));
        EXPECT_TRUE(forjadoLido);
    }
}

// The facade's authorities decide whether a signer is trusted; without them the caller is told that only
// the signature was verified.
TEST_F(NotasFiscaisTest, SignerOutsideTheAuthoritiesIsRefusedWithItsSubject) {
    TDFeSSL intruso;
    intruso.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    intruso.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The name ends in the issuer's own CNPJ, so the check of certificate against issuer passes
    // and what remains to be decided is whether the signer is trusted.
    intruso.SetDadosPFX(certificado(pasta.path(), "autoassinado", "/C=BR/CN=AUTO ASSINADO:06929383000163"));
    intruso.SetSenha("senha");
    // The text signed with the component's own certificate is kept as a string, since clearing the
    // list below destroys the entry. It has to be made before the hook is set.
    const QString propria = [&] {
        NotaFiscal* n = novaNota();
        n->Assinar();
        return n->XMLAssinado();
    }();
    notas().Clear();
    // When the hook returns a text that is already signed, the component keeps that signature,
    // which is how the tests bring in a foreign signer.
    nfe.SSL().AntesDeAssinar = [&](QString& xml, const QString& doc, const QString& inf, const QString&,
                                   const QString&, const QString&) { xml = intruso.Assinar(xml, doc, inf); };
    NotaFiscal* n = novaNota();
    n->Assinar();
    // The hook refers to a local signer, while the component belongs to the fixture and lives
    // longer, so the hook is removed within the test.
    nfe.SSL().AntesDeAssinar = nullptr;

    EXPECT_TRUE(n->VerificarAssinatura()) << n->ErroValidacao().toStdString();
    // With no authorities set, an unknown signer is not an error: the check passes, and the caller
    // has to ask AssinanteConfiavel() to learn that nobody vouched for it.
    EXPECT_FALSE(nfe.SSL().AssinanteConfiavel());
    EXPECT_TRUE(nfe.SSL().AssinanteSubject().contains("AUTO ASSINADO"));

    nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    EXPECT_FALSE(n->VerificarAssinatura());
    EXPECT_TRUE(n->ErroValidacao().contains("Certificado da assinatura não confiável: "))
        << n->ErroValidacao().toStdString();
    EXPECT_TRUE(n->ErroValidacao().contains("AUTO ASSINADO"));

    // The company's own certificate, issued by the authority, passes and is reported as trusted.
    notas().Clear();
    notas().LoadFromString(propria);
    EXPECT_TRUE(notas()[0]->VerificarAssinatura()) << notas()[0]->ErroValidacao().toStdString();
    EXPECT_TRUE(nfe.SSL().AssinanteConfiavel());

    // A file of authorities that cannot be read makes the check fail. It does not fall back to
    // verifying the signature alone, so a wrong path in the settings is noticed.
    nfe.SSL().ArquivoCA = pasta.filePath("nao-existe.pem");
    EXPECT_FALSE(notas()[0]->VerificarAssinatura());
    EXPECT_TRUE(notas()[0]->ErroValidacao().contains("não encontrado ou sem permissão de leitura"));
}

TEST_F(NotasFiscaisTest, OnlyTheIssuersCertificateSigns) {
    const QString fixtures = talvex::test::fixturePath("certs/");
    // Another company's certificate loaded for the component.
    NotaFiscal* n = novaNota();
    n->NFe().Emit.CNPJCPF = "58716523000119";
    EXPECT_EQ(nfeErroDe([&] { n->Assinar(); }),
              "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    // The refused entry had no text before, and it must have none afterwards: neither an unsigned
    // text nor a signature remains to be taken for a result.
    EXPECT_TRUE(n->XMLOriginal().isEmpty());
    EXPECT_TRUE(n->NFe().signature().DigestValue.isEmpty());

    // A hook that signs elsewhere: the certificate in the signature it produced is the one checked.
    const QByteArray outraEmpresa =
        certificado(pasta.path(), "outra", "/C=BR/CN=OUTRA EMPRESA:58716523000119");
    const QByteArray pessoa = certificado(pasta.path(), "pessoa", "/C=BR/CN=FULANO DE TAL:90483926086");
    // A certificate whose holder's document cannot be read (its name is a formatted CNPJ).
    const QByteArray semDocumento =
        lerArquivo(fixtures + "novo_cert_cnpj_06157250000116_senha_minhasenha.pfx");
    const QString outroCNPJ = "O CNPJ do Documento é diferente do CNPJ do Certificado Digital";
    // A company's certificate counts for its branches: 58716523000119 and 58716523000208 share the
    // first eight digits. A person's certificate must match in full. The wording follows the
    // issuer's document, so a person's certificate used for a company gives the CNPJ message and
    // an 11-digit issuer gives the CPF one.
    const struct {
        const char* caso;
        QByteArray pfx;
        QByteArray senha;
        const char* emitente;
        QString erro;
    } casos[] = {
        {"the issuer's own", nfePkiDeTeste().clientPkcs12, nfePkiDeTeste().clientPkcs12Password.toUtf8(),
         kCNPJCertificado, "<sem erro>"},
        {"a branch of the company", outraEmpresa, "senha", "58716523000208", "<sem erro>"},
        {"another company", outraEmpresa, "senha", kCNPJCertificado, outroCNPJ},
        {"a person's for a company", pessoa, "senha", kCNPJCertificado, outroCNPJ},
        {"the person's own", pessoa, "senha", "90483926086", "<sem erro>"},
        {"another person's", pessoa, "senha", "12345678909",
         "O CPF do Documento é diferente do CPF do Certificado Digital"},
        {"no document", semDocumento, "minhasenha", "06157250000116",
         "O Certificado Digital não informa o CNPJ/CPF do titular. Use o certificado do emitente"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TDFeSSL assinador;
        assinador.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        assinador.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        assinador.SetDadosPFX(k.pfx);
        assinador.SetSenha(k.senha);
        nfe.SSL().AntesDeAssinar = [&](QString& xml, const QString& doc, const QString& inf, const QString&,
                                       const QString&,
                                       const QString&) { xml = assinador.Assinar(xml, doc, inf); };
        notas().Clear();
        NotaFiscal* m = novaNota();
        m->NFe().Emit.CNPJCPF = k.emitente;
        EXPECT_EQ(nfeErroDe([&] { m->Assinar(); }), k.erro);
        if (k.erro == "<sem erro>") {
            EXPECT_TRUE(m->VerificarAssinatura()) << m->ErroValidacao().toStdString();
        } else {
            EXPECT_TRUE(m->XMLOriginal().isEmpty());
            EXPECT_TRUE(m->NFe().signature().DigestValue.isEmpty());
        }
    }
    nfe.SSL().AntesDeAssinar = nullptr;
}

// Signing writes the file only when Salvar is on and SalvarApenasNFeProcessadas is off; with the
// second one on, a document that has merely been signed is not written.
TEST_F(NotasFiscaisTest, SigningSavesByTheSettings) {
    const struct {
        bool salvar, apenasProcessadas, gravado;
    } casos[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.salvar << k.apenasProcessadas);
        // The folder is emptied for each case, because a file written by the case before could
        // otherwise be mistaken for one written now.
        QDir(pasta.filePath("nfe")).removeRecursively();
        nfe.Configuracoes().Arquivos().Salvar = k.salvar;
        nfe.Configuracoes().Arquivos().SalvarApenasNFeProcessadas = k.apenasProcessadas;
        notas().Clear();
        NotaFiscal* n = novaNota();
        n->Assinar();
        const QString arquivo = pasta.filePath("nfe/" + n->NumID() + "-nfe.xml");
        EXPECT_EQ(QFile::exists(arquivo), k.gravado);
        if (k.gravado)
            EXPECT_EQ(QString::fromUtf8(lerArquivo(arquivo)), n->XMLAssinado());
    }
    // A document with a file name is saved there.
    nfe.Configuracoes().Arquivos().Salvar = true;
    nfe.Configuracoes().Arquivos().SalvarApenasNFeProcessadas = false;
    NotaFiscal* n = novaNota();
    n->GerarXML();
    n->SetNomeArq(pasta.filePath("proprio/nota.xml"));
    n->Assinar();
    // The test never creates the folder "proprio", so this also shows that saving makes the
    // folders it needs.
    EXPECT_TRUE(QFile::exists(pasta.filePath("proprio/nota.xml")));
}

// XMLAssinado() is more than a getter: on an entry without a signature it signs, which needs the
// certificate and fills the signature in the model. To look at the text without that effect, read
// XMLOriginal().
TEST_F(NotasFiscaisTest, ReadingTheSignedXmlOfAnUnsignedDocumentSignsIt) {
    NotaFiscal* n = novaNota();
    n->GerarXML();
    EXPECT_FALSE(n->XMLOriginal().isEmpty());
    const QString assinado = n->XMLAssinado();
    EXPECT_TRUE(assinado.contains("<SignatureValue>"));
    EXPECT_TRUE(xmlsecVerifica(assinado));
    EXPECT_FALSE(n->NFe().signature().SignatureValue.isEmpty());
}

TEST_F(NotasFiscaisTest, GenerationFollowsTheWriterSettingsAndMovesTheFileToANewKey) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    NotaFiscal* n = novaNota();
    // The double space and the accents show the two cleaning settings at once: the text passes
    // unchanged with both off and becomes "CAMISETA ACAO" with both on.
    n->NFe().Det[0]->Prod.xProd = "CAMISETA  AÇÃO";
    n->NFe().InfAdic.infCpl = "linha um\r\nlinha dois";
    n->NFe().Emit.xFant = QString(70, 'F'); // too long: an alert

    c.Geral().RetirarAcentos = false;
    c.Geral().RetirarEspacos = false;
    c.Geral().SetFormatoAlerta("[%TAG%] %MSG%");
    c.WebServices().QuebradeLinha = "|";
    QString x = n->GerarXML();
    EXPECT_TRUE(x.contains("<xProd>CAMISETA  AÇÃO</xProd>"));
    // The pair of carriage return and line feed becomes one separator, not two.
    EXPECT_TRUE(x.contains("linha um|linha dois")) << x.toStdString();
    EXPECT_TRUE(n->Alertas().startsWith("[xFant]")) << n->Alertas().toStdString();

    c.Geral().RetirarAcentos = true;
    c.Geral().RetirarEspacos = true;
    c.WebServices().QuebradeLinha = "#";
    c.Geral().SetFormatoAlerta("%TAG%: %MSG%");
    // The text is written again from the model, which still holds the accents and the double
    // space: the cleaning applies to the output and not to the stored values.
    x = n->GerarXML();
    EXPECT_TRUE(x.contains("<xProd>CAMISETA ACAO</xProd>"));
    EXPECT_TRUE(x.contains("linha um#linha dois"));
    EXPECT_TRUE(n->Alertas().startsWith("xFant: ")) << n->Alertas().toStdString();

    // The file name follows the key; a generation that keeps the key keeps the name.
    const QString antigo = n->NumID();
    n->SetNomeArq(pasta.filePath("arquivo/" + antigo + "-nfe.xml"));
    n->GerarXML();
    EXPECT_EQ(n->NomeArq(), pasta.filePath("arquivo/" + antigo + "-nfe.xml"));
    // The number is part of the key, so the next generation gives another key. The file name had
    // the old key in it and follows, while its folder stays the same.
    n->NFe().Ide.nNF = 31;
    n->GerarXML();
    EXPECT_NE(n->NumID(), antigo);
    EXPECT_EQ(n->NomeArq(), pasta.filePath("arquivo/" + n->NumID() + "-nfe.xml"));
}

// ---------------------------------------------------------------------------------------------------------
// Checks

TEST_F(NotasFiscaisTest, SchemaFailuresRaiseTheShortOrTheFullText) {
    NotaFiscal* n = novaNota();
    n->NFe().Emit.xNome.clear(); // required by the schema
    n->Assinar();
    // Both texts are kept on the entry whatever the setting; ExibirErroSchema only chooses which
    // one the exception carries. The short text includes the alerts, and the complete one
    // continues it with the schema's message.
    for (bool exibir : {true, false}) {
        SCOPED_TRACE(exibir);
        nfe.Configuracoes().Geral().ExibirErroSchema = exibir;
        const QString antes = n->XMLOriginal();
        const QString erro = nfeErroDe([&] { notas().Validar(); });
        EXPECT_TRUE(n->ErroValidacao().startsWith("Falha na validação dos dados da nota: 30\r\n"))
            << n->ErroValidacao().toStdString();
        EXPECT_TRUE(n->ErroValidacao().contains(n->Alertas()));
        EXPECT_TRUE(n->ErroValidacaoCompleto().startsWith(n->ErroValidacao() + "\r\n"));
        EXPECT_TRUE(n->ErroValidacaoCompleto().contains("xNome")) << n->ErroValidacaoCompleto().toStdString();
        EXPECT_EQ(erro, exibir ? n->ErroValidacaoCompleto() : n->ErroValidacao());
        // Validating only reads: the text of the entry is the same after a failure.
        EXPECT_EQ(n->XMLOriginal(), antes);
    }

    // A text without an NFe element.
    NotaFiscal* vazia = notas().Add();
    // Well-formed XML with no document in it. Validar() throws here, whereas VerificarAssinatura()
    // answers false and leaves the reason in ErroValidacao().
    vazia->SetXMLOriginal("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>");
    EXPECT_THROW(vazia->Validar(), ERUVeNFeException);
    EXPECT_TRUE(vazia->ErroValidacaoCompleto().endsWith("\r\nNFe não encontrada no XML"));
    EXPECT_FALSE(vazia->VerificarAssinatura());
    EXPECT_TRUE(vazia->ErroValidacao().endsWith("\r\nNFe não encontrada no XML"));
}

TEST_F(NotasFiscaisTest, SignatureChecksOfItemsAndList) {
    QString erros;
    // An empty list counts as a failed check, so a caller cannot take "nothing loaded" for
    // "nothing wrong". The message takes its name from the configured model, as the end of the
    // test shows for NFC-e.
    EXPECT_FALSE(notas().VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFe carregada");

    NotaFiscal* boa = novaNota();
    NotaFiscal* adulterada = novaNota();
    adulterada->NFe().Ide.nNF = 31;
    notas().Assinar();
    EXPECT_TRUE(notas().VerificarAssinatura(erros));
    // The parameter still held the message of the first call; the list starts it afresh each time
    // instead of adding to it.
    EXPECT_EQ(erros, "");
    QString x = adulterada->XMLAssinado();
    // A price changed after signing gives another digest than the one the signature holds. The
    // document has number 31 so that the message shows which entry failed.
    x.replace("<vProd>100.00</vProd>", "<vProd>10.00</vProd>");
    ASSERT_NE(x, adulterada->XMLAssinado());
    adulterada->SetXMLAssinado(x);
    EXPECT_FALSE(adulterada->VerificarAssinatura());
    EXPECT_TRUE(adulterada->ErroValidacao().startsWith("Falha na validação da assinatura da nota: 31\r\n"));
    EXPECT_GT(adulterada->ErroValidacao().size(),
              QString("Falha na validação da assinatura da nota: 31\r\n").size());
    EXPECT_FALSE(notas().VerificarAssinatura(erros));
    // Each failing entry adds its message and a line break, and the intact document adds nothing.
    EXPECT_EQ(erros, adulterada->ErroValidacao() + "\r\n");
    EXPECT_TRUE(boa->VerificarAssinatura());

    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    notas().Clear();
    EXPECT_FALSE(notas().VerificarAssinatura(erros));
    EXPECT_EQ(erros, "Nenhuma NFCe carregada");
}

// ---------------------------------------------------------------------------------------------------------
// Names and files

TEST_F(NotasFiscaisTest, FileNames) {
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    a.SetSepararPorMes(true);
    NotaFiscal* n = novaNota();
    n->GerarXML();
    const QString chave = n->NumID();
    ASSERT_EQ(chave.size(), 44);
    const QString mesAtual = QDate::currentDate().toString("yyyyMM");
    // Without a folder the path comes from the settings, with a month folder taken from today or,
    // under EmissaoPathNFe, from the issue date. A folder passed in gets no month. A name that has
    // a folder part of its own, absolute or relative, is used as it stands and the folder is
    // ignored.
    const struct {
        bool pelaEmissao;
        QString nome, pasta, resultado;
    } casos[] = {
        {false, "", "", pasta.filePath("nfe/" + mesAtual + "/" + chave + "-nfe.xml")},
        {true, "", "", pasta.filePath("nfe/202405/" + chave + "-nfe.xml")},
        {false, "", "/dados/xml", "/dados/xml/" + chave + "-nfe.xml"},
        {false, "", "/dados/xml/", "/dados/xml/" + chave + "-nfe.xml"},
        {false, "nota.xml", "/dados", "/dados/nota.xml"},
        {false, "/outra/nota.xml", "/dados", "/outra/nota.xml"},
        {false, "sub/nota.xml", "/dados", "sub/nota.xml"},
    };
    for (const auto& k : casos) {
        a.EmissaoPathNFe = k.pelaEmissao;
        EXPECT_EQ(n->CalcularNomeArquivoCompleto(k.nome, k.pasta), k.resultado) << k.resultado.toStdString();
    }
    NotaFiscal* semChave = notas().Add();
    // The default name is made from the key, so an entry that was never generated has none, and
    // asking for one throws.
    EXPECT_EQ(nfeErroDe([&] { semChave->CalcularNomeArquivoCompleto(); }),
              "ID Inválido. Impossível Salvar XML");
}

TEST_F(NotasFiscaisTest, SavingTheListStopsAtTheFirstFailure) {
    int numero = 40;
    for (int i = 0; i < 3; ++i)
        novaNota()->NFe().Ide.nNF = numero++;
    notas().GerarNFe();
    const QString destino = pasta.filePath("lote");
    // Where the second document would go stands a folder.
    ASSERT_TRUE(QDir().mkpath(destino + "/" + notas()[1]->NumID() + "-nfe.xml"));
    // A name set beforehand makes the rule visible: NomeArq() changes only when the file was
    // really written.
    notas()[1]->SetNomeArq("antes.xml");
    QStringList log;
    // With the log hook marking the message as handled, the failure comes back as false from
    // GravarXML() and not as an exception.
    nfe.OnGerarLog = [&](const QString& linha, bool& tratado) {
        log << linha;
        tratado = true;
    };
    // The final slash says that the path is a folder, in which each document gets its own name.
    // Without the slash, as further down, the path is the name of a file.
    EXPECT_FALSE(notas().GravarXML(destino + "/"));
    EXPECT_TRUE(QFile::exists(destino + "/" + notas()[0]->NumID() + "-nfe.xml"));
    EXPECT_FALSE(QFile::exists(destino + "/" + notas()[2]->NumID() + "-nfe.xml"));
    EXPECT_EQ(notas()[0]->NomeArq(), destino + "/" + notas()[0]->NumID() + "-nfe.xml");
    EXPECT_EQ(notas()[1]->NomeArq(), "antes.xml");
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(log.value(0).startsWith("ERRO: Erro ao salvar.")) << log.value(0).toStdString();

    // One name for all: each document in turn, the last one stays.
    nfe.OnGerarLog = nullptr;
    EXPECT_TRUE(notas().GravarXML(pasta.filePath("uma/nota.xml")));
    EXPECT_EQ(QString::fromUtf8(lerArquivo(pasta.filePath("uma/nota.xml"))), notas()[2]->XMLOriginal());
}

TEST_F(NotasFiscaisTest, TextFiles) {
    // An empty list gives false and creates no file, not even one with a count of zero.
    EXPECT_FALSE(notas().GravarTXT(pasta.filePath("vazio.txt")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("vazio.txt")));
    novaNota();
    novaNota()->NFe().Ide.nNF = 31;
    EXPECT_TRUE(notas().GravarTXT());
    // The text file written for the list holds a single line with the number of documents, here 2,
    // and not their contents.
    EXPECT_EQ(lerArquivo(pasta.filePath("salvar/NFe.TXT")), "NOTA FISCAL|2\r\n");
    EXPECT_TRUE(notas().GravarTXT(pasta.filePath("lote.txt")));
    EXPECT_EQ(lerArquivo(pasta.filePath("lote.txt")), "NOTA FISCAL|2\r\n");

    NotaFiscal* n = notas()[0];
    n->GerarXML();
    EXPECT_TRUE(n->GravarTXT("", pasta.filePath("txt")));
    // The entry still records the .xml name although the file written has the same name with .txt.
    EXPECT_EQ(n->NomeArq(), pasta.filePath("txt/" + n->NumID() + "-nfe.xml"));
    EXPECT_TRUE(QFile::exists(pasta.filePath("txt/" + n->NumID() + "-nfe.txt")));
}

TEST_F(NotasFiscaisTest, StreamsCarryTheUtf8Bytes) {
    nfe.Configuracoes().Geral().RetirarAcentos = false;
    NotaFiscal* n = novaNota();
    n->NFe().Emit.xNome = "CONFECÇÕES SÃO JOÃO LTDA";
    QBuffer b;
    // The old content consists of x only, so any of it left behind the document would show up as
    // "xxxx". Writing from the start without shortening the stream would leave such a rest.
    b.setData(QByteArray(20000, 'x'));
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    // The document was never generated, so GravarStream() has to write the XML from the model
    // itself.
    EXPECT_TRUE(n->GravarStream(&b));
    const QByteArray bytes = b.data();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Ç is C3 87, Õ is C3 95 and Ã is C3 83 in UTF-8. The literal is split before "ES" because a
    // hexadecimal escape takes in as many hex digits as follow, and \x95E would swallow the E.
    EXPECT_TRUE(bytes.contains("<xNome>CONFEC\xC3\x87\xC3\x95"
                               "ES S\xC3\x83O JO\xC3\x83O LTDA</xNome>"));
    EXPECT_EQ(bytes, n->XMLOriginal().toUtf8());
    // What the stream held before is gone.
    EXPECT_FALSE(bytes.contains("xxxx"));

    // Saved files carry the same bytes.
    EXPECT_TRUE(n->GravarXML("", pasta.filePath("utf8")));
    EXPECT_EQ(lerArquivo(n->NomeArq()), bytes);
}

// ---------------------------------------------------------------------------------------------------------
// Printing and mail

TEST_F(NotasFiscaisTest, PrintingGoesThroughTheDanfe) {
    // A missing report is an error and not a silent skip. The wording depends on the configured
    // model and on the call, so the three spellings are compared as they are.
    EXPECT_EQ(nfeErroDe([&] { novaNota()->Imprimir(); }), "Componente DANFe não associado.");
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    NotaFiscal* n = notas()[0];
    EXPECT_EQ(nfeErroDe([&] { n->ImprimirPDF(); }), "Componente DANFCe não associado.");
    QBuffer b;
    EXPECT_EQ(nfeErroDe([&] { n->ImprimirPDF(&b); }), "Componente DANFCe não associado.");
    EXPECT_EQ(nfeErroDe([&] { notas().ImprimirResumido(); }), "Componente DANFE não associado.");

    novaNota()->NFe().Ide.nNF = 31;
    NotaFiscal* terceira = novaNota();
    terceira->NFe().Ide.nNF = 32;
    notas().GerarNFe();
    // The third document has position 2 counting from zero. The two classes whose names end in FR
    // get 3, counting from one, and the other two get 2, so the index cannot be passed on without
    // looking at the report's class.
    const struct {
        const char* classe;
        int indice;
    } casos[] = {
        {"TRUVeNFeDANFEFPDF", 2}, {"TRUVeNFeDANFEFR", 3}, {"TRUVeNFeDANFCEFR", 3}, {"TRUVeNFeDANFeRL", 2}};
    for (const auto& k : casos) {
        DANFEGravador danfe(pasta.path(), k.classe);
        nfe.SetDANFE(&danfe);
        terceira->ImprimirPDF();
        EXPECT_EQ(danfe.indices, QList<int>{k.indice}) << k.classe;
    }

    DANFEGravador danfe(pasta.path());
    nfe.SetDANFE(&danfe);
    // New documents take the report's print type.
    danfe.SetTipoDANFE(talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    // The type is copied when the entry is added, so the report has to be attached and set up
    // before the documents are created.
    EXPECT_EQ(notas().Add()->NFe().Ide.tpImp, talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    notas().Clear();
    NotaFiscal* a = novaNota();
    a->GerarXML();
    const QString chave = a->NumID();
    a->Imprimir();
    b.setData("antigo conteudo do stream");
    ASSERT_TRUE(b.open(QIODevice::ReadWrite));
    EXPECT_TRUE(a->ImprimirPDF(&b));
    // The longer text that was in the stream is gone, so the stream is emptied before the report
    // writes to it.
    EXPECT_EQ(b.data(), "%PDF-1.4 stream");
    notas().Imprimir();
    notas().ImprimirCancelado();
    notas().ImprimirResumido();
    notas().ImprimirPDF();
    notas().ImprimirPDF(&b);
    notas().ImprimirResumidoPDF();
    notas().ImprimirResumidoPDF(&b);
    // Calls on one document pass that document to the report, while calls on the list pass none
    // and leave it to the report to go through the documents.
    EXPECT_EQ(danfe.chamadas,
              (QStringList{"DANFE " + chave, "PDF stream " + chave, "DANFE todas", "Cancelado todas",
                           "Resumido todas", "PDF todas", "PDF stream todas", "ResumidoPDF todas",
                           "ResumidoPDF stream todas"}));
    // The component outlives the local report, so the pointer is taken back before the report is
    // destroyed.
    nfe.SetDANFE(nullptr);
}

TEST_F(NotasFiscaisTest, MailCarriesTheXmlAndThePdf) {
    NotaFiscal* n = novaNota();
    n->Assinar();
    EXPECT_EQ(nfeErroDe([&] { n->EnviarEmail("cliente@exemplo.com.br", "NF-e"); }),
              "Componente RUVeMail não associado");

    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = "127.0.0.1";
    mail.Port = QString::number(srv.port());
    mail.From = "loja@exemplo.com.br";
    mail.TimeOut = 5000;
    nfe.SetMAIL(&mail);
    DANFEGravador danfe(pasta.path());
    nfe.SetDANFE(&danfe);
    const QString pdf = pasta.filePath(n->NFe().infNFe.ID + ".pdf");
    // The order matters: the send that keeps the PDF comes last, and the file it leaves is the
    // "earlier PDF" checked after the message contents.
    for (bool manter : {false, true}) {
        SCOPED_TRACE(manter);
        n->EnviarEmail("cliente@exemplo.com.br", "Nota fiscal", {"<p>Segue a nota.</p>"}, true, {}, {}, {},
                       manter);
        EXPECT_EQ(QFile::exists(pdf), manter);
    }
    ASSERT_EQ(srv.messages().size(), 2);
    const auto mime = talvex::test::parseMime(srv.messages().at(0).data);
    QStringList nomes;
    QByteArray xml;
    // Only the parts with a file name are attachments, which leaves out the message body. The XML
    // is expected before the PDF.
    for (const auto* p : mime.leaves()) {
        const QString nome = QString::fromUtf8(p->param("content-disposition", "filename"));
        if (!nome.isEmpty())
            nomes << nome;
        if (nome.endsWith("-nfe.xml"))
            xml = p->body;
    }
    EXPECT_EQ(nomes, (QStringList{n->NumID() + "-nfe.xml", n->NFe().infNFe.ID + ".pdf"}));
    EXPECT_EQ(xml, n->XMLAssinado().toUtf8());

    // Without asking for the PDF, an earlier PDF of the report is left alone.
    n->EnviarEmail("cliente@exemplo.com.br", "Nota fiscal", {}, false, {}, {}, {}, false);
    // The last argument asks for removal, yet the file stays: a send that made no PDF has none of
    // its own to remove.
    EXPECT_TRUE(QFile::exists(pdf));
    // A failed send removes the PDF all the same.
    srv.refuseNext(100);
    mail.Attempts = 1;
    QFile::remove(pdf);
    EXPECT_THROW(n->EnviarEmail("cliente@exemplo.com.br", "Nota fiscal", {}, true, {}, {}, {}, false),
                 ERUVeException);
    EXPECT_FALSE(QFile::exists(pdf));
    nfe.SetDANFE(nullptr);
    nfe.SetMAIL(nullptr);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Documents read back

TEST_F(NotasFiscaisTest, ADocumentReadBackIsSignedAsItsModelSays) {
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    struct Caso {
        QString nome, texto;
    };
    std::vector<Caso> casos = {
        {"shipped bare",
         QString::fromUtf8(lerArquivo(nfeFixture("nfe_layout4_contingencia_sem_assinatura.xml")))}};
    // For each model the same document is kept in four states: never signed, signed, with empty
    // signature values, and changed after signing. Only the texts are stored, because the entries
    // go when the list is cleared.
    for (const int modelo : {55, 65}) {
        notas().Clear();
        NotaFiscal* n = novaNota(modelo);
        const QString nu = n->GerarXML();
        n->Assinar();
        const QString assinado = n->XMLAssinado();
        const QString m = QString::number(modelo);
        casos.push_back({m + " written bare", nu});
        casos.push_back({m + " written signed", assinado});
        casos.push_back({m + " written with empty signature values", assinaturaVazia(assinado)});
        casos.push_back(
            {m + " written with a stale signature", QString(assinado).replace("<xNome>", "<xNome>OUTRO ")});
    }
    // The same checks apply to each starting state: signing again must give a valid document under
    // the old key, whatever signature the text arrived with.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome.toStdString());
        notas().Clear();
        ASSERT_TRUE(notas().LoadFromString(k.texto));
        NotaFiscal* n = notas()[0];
        const QString chave = n->NumID();
        n->Assinar();
        const QString xml = n->XMLAssinado();
        EXPECT_EQ(n->NumID(), chave) << "the key it was issued under stays";
        EXPECT_NO_THROW(n->Validar()) << n->ErroValidacaoCompleto().toStdString();
        EXPECT_TRUE(n->VerificarAssinatura()) << n->ErroValidacao().toStdString();
        QString saida;
        EXPECT_TRUE(xmlsecVerifica(xml, &saida)) << saida.toStdString();
        // The old signature is replaced and not joined by a second one. The space after the name
        // keeps SignatureMethod and SignatureValue out of the count.
        EXPECT_EQ(xml.count("<Signature "), 1);
        EXPECT_FALSE(n->Alertas().contains("Signature")) << n->Alertas().toStdString();
        const TSignature& s = n->NFe().signature();
        EXPECT_TRUE(xml.contains("<DigestValue>" + s.DigestValue + "</DigestValue>"));
        EXPECT_EQ(QByteArray::fromBase64(s.X509Certificate.toLatin1()),
                  QByteArray::fromBase64(nfe.SSL().DadosCertificado().DERBase64.toLatin1()));
        if (n->NFe().Ide.modelo == 65) {
            // The QR code of an NFC-e contains the key, so it has to be there and match even when
            // the text was read without one.
            EXPECT_TRUE(xml.contains("?p=" + chave + "|2|")) << xml.toStdString();
            EXPECT_TRUE(xml.contains("<urlChave>"));
        }
    }
}

TEST_F(NotasFiscaisTest, AFailedSigningLeavesTheEntryAsItWas) {
    nfe.Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFCe);
    const QByteArray outraEmpresa =
        certificado(pasta.path(), "outra", "/C=BR/CN=OUTRA EMPRESA:58716523000119");
    TDFeSSL outro;
    outro.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    outro.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    outro.SetDadosPFX(outraEmpresa);
    outro.SetSenha("senha");
    // Two places to fail: the first hook returns a finished signature that the component refuses
    // afterwards, the second stops before there is any signature.
    const struct {
        const char* caso;
        TDFeSSLAntesDeAssinar gancho;
    } casos[] = {
        {"another company's certificate behind the hook",
         [&](QString& xml, const QString& doc, const QString& inf, const QString&, const QString&,
             const QString&) { xml = outro.Assinar(xml, doc, inf); }},
        {"a hook that throws", [](QString&, const QString&, const QString&, const QString&, const QString&,
                                  const QString&) { throw ERUVeNFeException("token ausente"); }},
    };
    for (const int modelo : {55, 65}) {
        notas().Clear();
        NotaFiscal* n = novaNota(modelo);
        n->Assinar();
        const QString arquivo = pasta.filePath(QString::number(modelo) + "-lido.xml");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The document goes through a file so that the entry read back also has a file name, one
        // more thing a failed signing could spoil.
        f.write(n->XMLAssinado().toUtf8());
        f.close();
        for (const auto& k : casos) {
            SCOPED_TRACE(k.caso);
            SCOPED_TRACE(modelo);
            notas().Clear();
            ASSERT_TRUE(notas().LoadFromFile(arquivo));
            NotaFiscal* d = notas()[0];
            // The values signing would change, taken before the attempt: text, alerts, QR code,
            // digest and the mark of having been read. Each is compared again after the failure.
            const QString lido = d->XMLOriginal(), alertas = d->Alertas(), qr = d->NFe().infNFeSupl.qrCode,
                          digest = d->NFe().signature().DigestValue;
            const bool comoLido = d->NFe().lidoDeArquivo;
            nfe.SSL().AntesDeAssinar = k.gancho;
            EXPECT_NE(nfeErroDe([&] { d->Assinar(); }), "<sem erro>");
            nfe.SSL().AntesDeAssinar = nullptr;
            EXPECT_EQ(d->XMLOriginal(), lido);
            EXPECT_EQ(d->XMLAssinado(), lido);
            EXPECT_EQ(d->NomeArq(), arquivo);
            EXPECT_EQ(d->Alertas(), alertas);
            EXPECT_EQ(d->NFe().infNFeSupl.qrCode, qr);
            EXPECT_EQ(d->NFe().signature().DigestValue, digest);
            EXPECT_EQ(d->NFe().lidoDeArquivo, comoLido);
            // The document's earlier signature is still valid, so text and signature were not left
            // half replaced.
            EXPECT_TRUE(d->VerificarAssinatura()) << d->ErroValidacao().toStdString();
        }
    }
}

TEST_F(NotasFiscaisTest, ARefusedReadingKeepsTheEntriesBeforeIt) {
    NotaFiscal* n = novaNota();
    const QString bom = talvex::dfe::semDeclaracao(n->GerarXML());
    // Text in front of the date makes dhEmi unreadable, while the document is otherwise the one
    // that reads well.
    const QString ruim = QString(bom).replace("<dhEmi>", "<dhEmi>ontem");
    const auto numero = n->NFe().Ide.nNF; // the entry goes with the list's clearing
    notas().Clear();
    ASSERT_TRUE(notas().LoadFromBytes(lerArquivo(nfeFixture("nfe_layout4_contingencia_sem_assinatura.xml"))));
    // Both documents are in one text. The good one is added before the bad one throws, so the list
    // goes from one entry to two: an exception from loading does not mean that nothing was added.
    EXPECT_THROW(notas().LoadFromString(bom + ruim), ERUVeException);
    ASSERT_EQ(notas().Count(), 2) << "no half-read entry";
    EXPECT_EQ(notas()[1]->NFe().Ide.nNF, numero);
    // Read into an entry that holds a document, a refused text leaves it as it was.
    NotaFiscal* e = notas()[1];
    const QString antes = e->XMLOriginal();
    EXPECT_THROW(e->LerXML(ruim), ERUVeException);
    EXPECT_EQ(e->XMLOriginal(), antes);
    EXPECT_EQ(e->NFe().Ide.nNF, numero);
}

// What is shown, validated, saved and signed is the model as it is now: a read document unchanged keeps its
// text byte for byte; a value changed after reading reaches the validated and saved text without writing the
// XML by hand first; the read key stays until a field of the key changes, and then the new key is said.
TEST_F(NotasFiscaisTest, ChangesToAReadDocumentAreValidatedSavedAndSigned) {
    NotaFiscal* n = novaNota();
    n->Assinar();
    const QString lido = n->XMLAssinado();
    const QString chaveLida = n->NFe().infNFe.ID;
    notas().Clear();
    ASSERT_TRUE(notas().LoadFromString(lido));
    NotaFiscal* e = notas()[0];
    // Saves under the given name and returns what is in the file, so the checks look at the bytes
    // on disk and not at the entry's own text.
    const auto salvo = [&](const QString& nome) {
        EXPECT_TRUE(e->GravarXML(nome, pasta.path()));
        return QString::fromUtf8(lerArquivo(pasta.filePath(nome)));
    };

    // Unchanged: validated and saved as read.
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_EQ(salvo("igual.xml"), e->XMLOriginal());
    EXPECT_EQ(e->XMLOriginal(), talvex::dfe::comDeclaracaoUtf8(lido));
    EXPECT_TRUE(e->VerificarAssinatura()) << e->ErroValidacao().toStdString();

    // A value changed: the schema sees it (an issuer without name is refused), the file carries it.
    e->NFe().Emit.xNome.clear();
    // Validar() writes the XML again from the changed model first; checking the text as read would
    // still find the old name and pass.
    EXPECT_THROW(e->Validar(), ERUVeNFeException);
    EXPECT_TRUE(e->ErroValidacaoCompleto().contains("xNome")) << e->ErroValidacaoCompleto().toStdString();
    e->NFe().Emit.xNome = "EMITENTE ALTERADO LTDA";
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_TRUE(salvo("nome.xml").contains("<xNome>EMITENTE ALTERADO LTDA</xNome>"));
    // The issuer's name is not part of the key, so the text is written anew under the key it was
    // read with.
    EXPECT_EQ(e->NFe().infNFe.ID, chaveLida);
    EXPECT_FALSE(e->Alertas().contains("nova chave")) << e->Alertas().toStdString();
    QBuffer fluxo;
    ASSERT_TRUE(fluxo.open(QIODevice::ReadWrite));
    e->NFe().InfAdic.infCpl = "ALTERADO NO FLUXO";
    e->GravarStream(&fluxo);
    EXPECT_TRUE(fluxo.data().contains("<infCpl>ALTERADO NO FLUXO</infCpl>")) << fluxo.data().toStdString();

    // A field of the key changed: the fields' key, said once, saved and signed.
    e->NFe().Ide.nNF = 124;
    const QString arquivo = salvo("numero.xml");
    const QString chaveNova = e->NFe().infNFe.ID;
    EXPECT_NE(chaveNova, chaveLida);
    // The ID starts with 3 letters, then 25 digits for state (2), year and month (4), CNPJ (14),
    // model (2) and series (3). The nine after them are the document number, 124 filled up with
    // zeros.
    EXPECT_EQ(chaveNova.mid(3 + 25, 9), "000000124");
    EXPECT_TRUE(arquivo.contains("Id=\"" + chaveNova + "\"")) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains("<nNF>124</nNF>"));
    // The last digit of the key is its check digit, and the cDV field has to repeat it. Both
    // change with the number.
    EXPECT_TRUE(arquivo.contains("<cDV>" + chaveNova.right(1) + "</cDV>"));
    EXPECT_TRUE(e->Alertas().contains("nova chave de acesso " + chaveNova.mid(3)))
        << e->Alertas().toStdString();
    e->Assinar();
    const QString assinado = e->XMLAssinado();
    EXPECT_TRUE(assinado.contains("Id=\"" + chaveNova + "\""));
    EXPECT_TRUE(assinado.contains("<xNome>EMITENTE ALTERADO LTDA</xNome>"));
    EXPECT_TRUE(assinado.contains("<nNF>124</nNF>"));
    EXPECT_TRUE(e->NFe().lidoDeArquivo);
    // By now the ID agrees with the fields, so writing the document again for signing finds no new
    // key to report.
    EXPECT_FALSE(e->Alertas().contains("nova chave")) << "said once";
    EXPECT_TRUE(e->VerificarAssinatura()) << e->ErroValidacao().toStdString();
    EXPECT_NO_THROW(e->Validar()) << e->ErroValidacaoCompleto().toStdString();
    EXPECT_EQ(salvo("assinado.xml"), assinado) << "the signed text is what is saved";
}
