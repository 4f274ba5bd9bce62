// The processed envelope of the CT-e family: the envelope of each kind around the document copied as it
// stands (so its signature still verifies, prefixed or not), the protocol from the texts, a receipt answer,
// a situation answer or the holder's fields, and the failures that must leave nothing to store.

#include "fiscal/cte/cte_proc.h"
#include "fiscal/dfe/xmlsign.h"
#include "platform/xml/gerador.h"
#include "test_paths.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using RUVeCTe::TProcCTe;

namespace {

// 44 digits, with the model, 57, at indexes 20 and 21. The signed fixtures carry this same key, so
// changing it here would break the tests that match a protocol to its document.
const QString chave57 = QStringLiteral("35260411222333000181570010000001231123456782");
const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");

// A function that returns a value cannot use ASSERT, so a file that does not open records a
// failure and yields an empty text, and the caller goes on.
QString ler(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return QString::fromUtf8(f.readAll());
}

QString fixture(const QString& nome) {
    return ler(talvex::test::fixturePath(QStringLiteral("cte/") + nome));
}

// A key of the given model with the rest of the fixture's key.
QString chaveModelo(const QString& modelo) {
    // Keeps indexes 0 to 19, puts the new model at 20 and 21 and continues from 22, so modelo must
    // have two characters to keep the length at 44. The other digits, the last one included, are
    // copied unchanged.
    return chave57.left(20) + modelo + chave57.mid(22);
}

// The number fills two places, the Id and nProt, while the key fills chCTe. The element declares
// no namespace, because inside the envelope it takes the one declared on the root.
QString protocolo(const QString& chave, const QString& nProt = QStringLiteral("135260000001234")) {
    return QStringLiteral("<protCTe versao=\"4.00\"><infProt Id=\"CTe%2\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP-CTe-2026</verAplic><chCTe>%1</chCTe>"
                          "<dhRecbto>2026-04-10T10:16:02-03:00</dhRecbto><nProt>%2</nProt>"
                          "<digVal>c2FtcGxlZGlnZXN0dmFsdWU9PT0=</digVal><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
        .arg(chave, nProt);
}

// The element from its start tag to its end tag, as it stands in the text.
QString recorte(const QString& xml, const QString& abre, const QString& fecha) {
    const qsizetype i = xml.indexOf(abre);
    // The search for the end tag starts at the start tag, so an earlier end tag of the same name
    // is not taken.
    const qsizetype f = xml.indexOf(fecha, i);
    // Both positions are checked: a start tag that is not found gives -1, which Qt takes as an
    // offset from the end of the text, so the second search could still succeed on its own.
    return i < 0 || f < 0 ? QString() : xml.mid(i, f + fecha.size() - i);
}

// Runs an external tool and gives back all it printed, so a failed expectation can show the tool's
// own explanation.
bool executar(const QString& programa, const QStringList& args, QString* saida) {
    QProcess p;
    // The tools report problems on standard error; merging the channels puts those lines in saida
    // as well.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    // False after one minute, and also when the program could not be started, so a tool that is
    // not installed ends here too.
    if (!p.waitForFinished(60000)) {
        p.kill();
        *saida = programa + QStringLiteral(" não terminou");
        return false;
    }
    *saida = QString::fromUtf8(p.readAll());
    // The exit code means nothing after a crash, so a normal exit is required first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Holds copies of one run's results, so a test can run the same proc again and still look at the
// earlier outcome.
struct Envelope {
    bool ok;
    QString saida;
    QStringList alertas;
};

// The run comes first and its output and alerts are read afterwards; the output is copied on
// failure too, because several tests check that it is empty then.
Envelope montar(TProcCTe& proc) {
    const bool ok = proc.GerarXML();
    return {ok, proc.Gerador().ArquivoFormatoXML, proc.Gerador().ListaDeAlertas};
}

// Uses a new holder with both texts given and no path set, so nothing is read from disk and
// nothing is left over from another case.
Envelope montarTexto(const QString& cte, const QString& prot) {
    TProcCTe proc;
    proc.Versao = QStringLiteral("4.00");
    proc.XML_CTe = cte;
    proc.XML_prot = prot;
    return montar(proc);
}

} // namespace

TEST(EnvelopeCTe, EachKindGetsItsEnvelopeAroundItsDocument) {
    // The fixture's Id is only a placeholder. It receives a key of model 67 because a key whose
    // model does not fit its document is refused, as the last row of the failure table shows.
    const QString os =
        fixture("xmls_from_xsd/cteOS_v4.00.xml")
            .replace(QStringLiteral("Id=\"string\""), QStringLiteral("Id=\"CTe%1\"").arg(chaveModelo("67")));
    // The namespace after another attribute, as the GTV-e and CT-e OS write it.
    const QString gtve =
        QStringLiteral("<GTVe versao=\"4.00\" xmlns=\"%1\"><infCte versao=\"4.00\" Id=\"CTe%2\">"
                       "<ide><mod>64</mod></ide></infCte></GTVe>")
            .arg(ns, chaveModelo("64"));
    const QString complemento = fixture("cte_complemento.xml");
    struct Caso {
        const char* nome;
        QString cte;
        QString envelope;
        QString documento; // the document element as the envelope must hold it
    };
    // For a document that does not declare the default namespace itself, the envelope must add it
    // right after the element name. The insert positions are the lengths of the start: 6 for CTeOS
    // with its bracket, 8 for CTeSimp, 4 for CTe. The signed CT-e and the GTV-e already declare it
    // and must come out unchanged.
    const std::vector<Caso> casos = {
        {"signed CT-e", complemento, "cteProc", recorte(complemento, "<CTe xmlns", "</CTe>")},
        {"CT-e OS, model 67", os, "cteOSProc",
         recorte(os, "<CTeOS versao", "</CTeOS>").insert(6, QStringLiteral(" xmlns=\"%1\"").arg(ns))},
        {"GTV-e, model 64", gtve, "GTVeProc", gtve},
        {"simplified CT-e", fixture("xmls_from_xsd/cteSimp_v4.00_RTC.xml"), "cteProcSimp",
         recorte(fixture("xmls_from_xsd/cteSimp_v4.00_RTC.xml"), "<CTeSimp xmlns", "</CTeSimp>")
             .insert(8, QStringLiteral(" xmlns=\"%1\"").arg(ns))},
        {"CT-e skeleton in no namespace", fixture("cte_v4.00.xml"), "cteProc",
         recorte(fixture("cte_v4.00.xml"), "<CTe xmlns", "</CTe>")
             .insert(4, QStringLiteral(" xmlns=\"%1\"").arg(ns))},
    };
    for (const Caso& c : casos) {
        ASSERT_FALSE(c.documento.isEmpty()) << c.nome;
        // The same model 57 protocol goes into each envelope, the OS and GTV-e ones included: a
        // protocol given as text is inserted as it stands and is not matched against the
        // document's key.
        const QString prot = protocolo(chave57);
        const Envelope e = montarTexto(c.cte, prot);
        EXPECT_TRUE(e.ok) << c.nome << ": " << e.alertas.join('\n').toStdString();
        // Compares the whole output, so no space or line break may slip in between the
        // declaration, the document and the protocol.
        EXPECT_EQ(e.saida, declaracao +
                               QStringLiteral("<%1 versao=\"4.00\" xmlns=\"%2\">").arg(c.envelope, ns) +
                               c.documento + prot + QStringLiteral("</%1>").arg(c.envelope))
            << c.nome;
    }
}

// The envelope is verified by two independent implementations, an external tool reading the file
// and the project's own verifier reading the same bytes from memory, so an error shared by writer
// and verifier would not go unnoticed.
TEST(EnvelopeCTe, TheSignedDocumentInsideStillVerifiesAndTheEnvelopeIsValid) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* nome :
         {"cte_complemento.xml", "cte_complemento_prefixo.xml", "cte_complemento_atributo.xml"}) {
        TProcCTe proc;
        proc.Versao = QStringLiteral("4.00");
        proc.XML_CTe = fixture(QString::fromLatin1(nome));
        proc.XML_prot = protocolo(chave57);
        ASSERT_TRUE(proc.GerarXML()) << nome << proc.Gerador().ListaDeAlertas.join('\n').toStdString();
        // The test never sets this field; the run fills it from the document.
        EXPECT_EQ(proc.chCTe, chave57);
        const QByteArray envelope = proc.Gerador().ArquivoFormatoXML.toUtf8();

        const QString arquivo = dir.filePath(QString::fromLatin1(nome));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(envelope);
        // Closed explicitly because the file is read by another process within this same scope,
        // and unflushed bytes would be missing from it.
        f.close();

        QString saida;
        // Without a DTD the tool does not know that Id on infCte is an identifier, and the
        // signature's reference could not be resolved; id-attr tells it. The insecure option
        // leaves out the certificate check, so the result depends on the digest and the signature
        // value.
        EXPECT_TRUE(
            executar("xmlsec1", {"--verify", "--insecure", "--id-attr:Id", "infCte", arquivo}, &saida))
            << nome << ": " << saida.toStdString();
        TDFeSSLXmlSignLibXml2 verificador;
        QString erro;
        EXPECT_TRUE(verificador.VerificarAssinatura(envelope, erro, QStringLiteral("infCte")))
            << nome << ": " << erro.toStdString();
        // The third fixture is checked for its signature only; the schema check applies to the
        // other two.
        if (QByteArray(nome) != "cte_complemento_atributo.xml") {
            // The nonet option keeps xmllint from fetching anything over the network, so the
            // schemas must all be found locally.
            EXPECT_TRUE(executar("xmllint",
                                 {"--noout", "--nonet", "--schema",
                                  talvex::test::schemaPath("cte/PL_CTe_400/procCTe_v4.00.xsd"), arquivo},
                                 &saida))
                << nome << ": " << saida.toStdString();
        }
    }
}

TEST(EnvelopeCTe, NothingUsableMeansFalseAnEmptyOutputAndAnAlert) {
    struct Caso {
        const char* nome;
        QString cte;
        QString prot;
        QString alerta; // a piece of the alert that says what is missing
    };
    const QString complemento = fixture("cte_complemento.xml");
    // Several rows derive from the valid document by one change, made on a copy because replace
    // edits in place. In the last row the key says model 67 while the root is still that of a
    // CT-e, and that mismatch alone must be refused.
    const std::vector<Caso> casos = {
        {"no protocol", complemento, "", "PROTOCOLO/CTe"},
        {"no document", "", protocolo(chave57), "XR01/CTe"},
        {"none of the four documents", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>",
         protocolo(chave57), "CT-e OS, GTV-e"},
        {"a CT-e of another namespace", QString(complemento).replace(ns, "urn:outro"), protocolo(chave57),
         "CT-e OS, GTV-e"},
        {"an unclosed document", complemento.left(complemento.indexOf("</CTe>")), protocolo(chave57),
         "CT-e OS, GTV-e"},
        {"a CT-e OS key over a CT-e", QString(complemento).replace(chave57, chaveModelo("67")),
         protocolo(chave57), "CT-e OS, GTV-e"},
    };
    for (const Caso& c : casos) {
        TProcCTe proc;
        proc.Versao = QStringLiteral("4.00");
        // A previous envelope must not survive a failed run.
        proc.XML_CTe = complemento;
        proc.XML_prot = protocolo(chave57);
        // The first run has to succeed; otherwise an empty output after the second one would prove
        // nothing about clearing the earlier envelope.
        ASSERT_TRUE(proc.GerarXML());
        proc.XML_CTe = c.cte;
        proc.XML_prot = c.prot;
        const Envelope e = montar(proc);
        EXPECT_FALSE(e.ok) << c.nome;
        EXPECT_TRUE(e.saida.isEmpty()) << c.nome;
        // Exactly one alert: the failure must not set off others, and none may remain from the run
        // before.
        ASSERT_EQ(e.alertas.size(), 1) << c.nome << ": " << e.alertas.join('\n').toStdString();
        EXPECT_TRUE(e.alertas.first().contains(c.alerta))
            << c.nome << ": " << e.alertas.first().toStdString();
    }
}

// Each test gets a new proc and a new directory, so paths and texts set in one do not reach
// another. The directory is deleted with its files at the end.
class EnvelopeCTeArquivos : public ::testing::Test {
protected:
    // Checked here and not in a constructor because a fatal failure in SetUp keeps the test body
    // from running.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The file is closed on return, so it is complete before the path is given to proc.
    QString gravar(const QString& nome, const QString& texto) {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return caminho;
    }

    TProcCTe proc;
    QTemporaryDir dir;
};

TEST_F(EnvelopeCTeArquivos, AMissingDocumentFileAndNoAnswerGiveTheirThreeAlerts) {
    proc.PathCTe = dir.filePath("nao_existe.xml");
    const Envelope e = montar(proc);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.saida.isEmpty());
    // The full list is compared, which fixes the order too: after the missing document the run
    // goes on to report the key and the answer instead of stopping at the first problem.
    EXPECT_EQ(e.alertas,
              QStringList({"TAG: ID:XR04/CTe(CTe) - Arquivo não encontrado.",
                           "TAG: ID:XR01/ID/CTe(Numero da chave do CTe) - Nenhum valor informado.",
                           "TAG: ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado."}));
}

TEST_F(EnvelopeCTeArquivos, BothAnswerFilesNamedAreRefused) {
    // Both files exist and hold a protocol of this very document, so the refusal comes from naming
    // two answers and not from their content.
    proc.PathCTe = gravar("cte.xml", fixture("cte_complemento.xml"));
    proc.PathRetConsReciCTe = gravar("recibo.xml", protocolo(chave57));
    proc.PathRetConsSitCTe = gravar("situacao.xml", protocolo(chave57));
    const Envelope e = montar(proc);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.saida.isEmpty());
    ASSERT_EQ(e.alertas.size(), 1);
    EXPECT_TRUE(e.alertas.first().contains("Informe apenas um arquivo de resposta"))
        << e.alertas.first().toStdString();
}

TEST_F(EnvelopeCTeArquivos, AReceiptAnswerGivesTheProtocolOfThisDocument) {
    // Differs from this document's key in the model only, and comes first in the answer, so taking
    // the first protocol found would fail the test.
    const QString outro = protocolo(chaveModelo("58"), "135260000009999");
    const QString deste = protocolo(chave57);
    proc.Versao = QStringLiteral("4.00");
    proc.PathCTe = gravar("cte.xml", fixture("cte_complemento.xml"));
    proc.PathRetConsReciCTe = gravar(
        "recibo.xml", QStringLiteral("<retConsReciCTe versao=\"4.00\" xmlns=\"%1\"><cStat>104</cStat>%2%3"
                                     "</retConsReciCTe>")
                          .arg(ns, outro, deste));
    const Envelope e = montar(proc);
    EXPECT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // The protocol is copied from the answer character for character, and its number is also
    // placed in the field checked next.
    EXPECT_EQ(proc.XML_prot, deste);
    EXPECT_EQ(proc.nProt, "135260000001234");
    EXPECT_TRUE(e.saida.endsWith(deste + "</cteProc>"));

    // An answer without this document's protocol leaves one alert per protocol and builds nothing.
    // The run filled both texts: cleared, the next run reads the files again.
    proc.XML_CTe.clear();
    proc.XML_prot.clear();
    proc.PathRetConsReciCTe = gravar("recibo2.xml", outro + outro);
    const Envelope nenhum = montar(proc);
    EXPECT_FALSE(nenhum.ok);
    EXPECT_TRUE(nenhum.saida.isEmpty());
    EXPECT_EQ(nenhum.alertas.size(), 2);

    proc.XML_CTe.clear();
    proc.XML_prot.clear();
    // Naming a receipt file that does not exist gives an alert about PROTOCOLO, whereas naming no
    // answer at all gives the one about RECIBO/SITUAÇÃO seen in the first test of this class.
    proc.PathRetConsReciCTe = dir.filePath("sem_recibo.xml");
    EXPECT_EQ(montar(proc).alertas,
              QStringList({"TAG: ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado."}));
}

// A receipt answer whose elements stand under a prefix declared on its root gives the same protocol.
TEST_F(EnvelopeCTeArquivos, AReceiptAnswerUnderAPrefixGivesTheSameProtocol) {
    QString resposta = QStringLiteral("<retConsReciCTe versao=\"4.00\" xmlns=\"%1\"><cStat>104</cStat>%2"
                                      "</retConsReciCTe>")
                           .arg(ns, protocolo(chave57));
    // The optional slash is captured so that one pattern handles both kinds of tag: cStat becomes
    // ns2:cStat in its start and end tags alike. The next replacement turns the root's default
    // declaration into one for that prefix; without it the prefix would be undeclared.
    resposta.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")), QStringLiteral("<\\1ns2:\\2"));
    resposta.replace(QStringLiteral("xmlns=\""), QStringLiteral("xmlns:ns2=\""));
    proc.Versao = QStringLiteral("4.00");
    proc.PathCTe = gravar("cte.xml", fixture("cte_complemento.xml"));
    proc.PathRetConsReciCTe = gravar("recibo.xml", resposta);
    const Envelope e = montar(proc);
    EXPECT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // The expected text has no prefix, so the elements must be renamed when the protocol is taken
    // out of the answer.
    EXPECT_EQ(proc.XML_prot, protocolo(chave57));
    EXPECT_EQ(proc.nProt, "135260000001234");
}

TEST_F(EnvelopeCTeArquivos, ACancelledSituationTakesTheProtocolFromInfCanc) {
    proc.Versao = QStringLiteral("4.00");
    proc.PathCTe = gravar("cte.xml", fixture("cte_complemento.xml"));
    // The answer carries two numbers, 111 in the authorisation protocol and 222 in infCanc, so the
    // result shows which one was used.
    proc.PathRetConsSitCTe =
        gravar("sit.xml",
               QStringLiteral(
                   "<retConsSitCTe versao=\"4.00\" xmlns=\"%1\"><tpAmb>2</tpAmb><cStat>101</cStat>"
                   "<xMotivo>Cancelamento homologado</xMotivo>"
                   "<protCTe versao=\"4.00\"><infProt Id=\"CTe111\"><nProt>111</nProt></infProt></protCTe>"
                   "<infCanc Id=\"ID222\"><tpAmb>2</tpAmb><verAplic>SP-2</verAplic><chCTe>%2</chCTe>"
                   "<dhRecbto>2026-04-11T08:00:00-03:00</dhRecbto><nProt>222</nProt><cStat>101</cStat>"
                   "<xMotivo>Cancelamento homologado</xMotivo></infCanc></retConsSitCTe>")
                   .arg(ns, chave57));
    const Envelope e = montar(proc);
    EXPECT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // The infCanc data is recast as a protocol: its Id, 222, its date and its status 101 take the
    // places of the authorisation's. It has no digest, so digVal is written empty instead of being
    // left out.
    EXPECT_EQ(proc.XML_prot,
              QStringLiteral(
                  "<protCTe versao=\"4.00\"><infProt Id=\"ID222\"><tpAmb>2</tpAmb><verAplic>SP-2</verAplic>"
                  "<chCTe>%1</chCTe><dhRecbto>2026-04-11T08:00:00-03:00</dhRecbto><nProt>222</nProt>"
                  "<digVal></digVal><cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo>"
                  "</infProt></protCTe>")
                  .arg(chave57));
}

TEST_F(EnvelopeCTeArquivos, WithoutAnAnswerTheProtocolIsComposedFromTheFields) {
    // Neither answer path is set, so the protocol has to come from the fields below. The key is
    // not among them: the expected chCTe comes from the document in the file.
    proc.Versao = QStringLiteral("4.00");
    proc.PathCTe = gravar("cte.xml", fixture("cte_complemento.xml"));
    proc.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    // Contains markup characters on purpose; the composed text must escape them, or the protocol
    // would not be well-formed XML.
    proc.verAplic = QStringLiteral("SP<1>");
    // Built without an offset, and written without one: 2026-04-10T10:16:02.
    proc.dhRecbto = QDateTime(QDate(2026, 4, 10), QTime(10, 16, 2));
    proc.digVal = QStringLiteral("abc=");
    proc.cStat = 100;
    proc.xMotivo = QStringLiteral("Autorizado o uso do CT-e");
    proc.Id = QStringLiteral("ID1");
    // The code and its message do not go into infProt but into an infFisco group of their own
    // after it.
    proc.cMsg = 200;
    proc.xMsg = QStringLiteral("Mensagem do fisco");
    const Envelope e = montar(proc);
    EXPECT_TRUE(e.ok) << e.alertas.join('\n').toStdString();
    // File mode starts from no protocol number: the caller's would belong to another run.
    EXPECT_EQ(proc.XML_prot,
              QStringLiteral("<protCTe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb>"
                             "<verAplic>SP&lt;1&gt;</verAplic><chCTe>%1</chCTe>"
                             "<dhRecbto>2026-04-10T10:16:02</dhRecbto><nProt></nProt><digVal>abc=</digVal>"
                             "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt>"
                             "<infFisco><cMsg>200</cMsg><xMsg>Mensagem do fisco</xMsg></infFisco></protCTe>")
                  .arg(chave57));
    // File mode also fills the document text, with the file's content unchanged. This is why a
    // holder that is reused must have its texts cleared first.
    EXPECT_EQ(proc.XML_CTe, fixture("cte_complemento.xml"));
}
