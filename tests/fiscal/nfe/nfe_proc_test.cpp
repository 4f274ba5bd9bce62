/*
 * Checks that TProcNFe joins a document and its protocol into one nfeProc. The protocol comes from
 * a ready text, from separate field values, from the answer to a receipt query or from a status
 * answer. GerarXML returns whether it succeeded and leaves the text and the alerts in Gerador().
 * Most results are then read back with TNFeXmlReader, so text that merely looks right is not
 * enough. Other cases cover absent files, a protocol written by TNFeXmlWriter and names under a
 * namespace prefix.
 */
#include "fiscal/nfe/nfe_proc.h"

#include "../dfe/fixtures.h"
#include "fiscal/nfe/nfe_reader.h"
#include "nfe_model_fixture.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_document.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nfe_teste;

namespace {

// The key starts with the state code, 35, and carries the issuer's CNPJ. The state matters in the
// time offset test, which falls back on it.
const QString chave = QStringLiteral("35170358716523000119550010000000301000000300");
// Only the Id, which holds the key, and the wrapping matter to these tests. The declaration at the
// start and the line break at the end must not end up inside nfeProc.
const QString nfeAssinada =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal."
                   "inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide/></infNFe></NFe>\n")
        .arg(chave);

// Returns the full path. The file is closed when f goes out of scope, so the content is on disk
// before GerarXML opens it. A second call with the same name replaces the content, which the loops
// below rely on. EXPECT is used because ASSERT needs a function that returns void.
QString gravar(QTemporaryDir& dir, const QString& nome, const QString& texto) {
    QFile f(dir.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return f.fileName();
}

// The extra text goes straight after the element name, so it has to begin with a space, as in "
// Id=...". An empty nProt still gives an nProt element, with nothing in it.
QString protocolo(const QString& ch, const QString& nProt, const QString& extra = QString()) {
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt%3><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic>"
               "<chNFe>%1</chNFe><dhRecbto>2024-05-10T15:00:02-03:00</dhRecbto><nProt>%2</nProt>"
               "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
               "</infProt></protNFe>")
        .arg(ch, nProt, extra);
}

// The processed document must be XML the reader takes back.
void conferirLeitura(const QString& proc, const QString& nProt) {
    TNFe n;
    TNFeXmlReader r(&n);
    r.Arquivo = proc.toUtf8();
    r.LerXml();
    // The Id comes from the document and chNFe from the protocol, so checking both shows that the
    // two halves belong together.
    EXPECT_EQ(n.infNFe.ID, QStringLiteral("NFe") + chave);
    EXPECT_EQ(n.procNFe().nProt, nProt);
    EXPECT_EQ(n.procNFe().chNFe, chave);
}

} // namespace

TEST(NFeProc, JuntaOsTextosDados) {
    TProcNFe p;
    p.Versao = QStringLiteral("4.00");
    p.XML_NFe = nfeAssinada;
    p.XML_prot = protocolo(chave, QStringLiteral("135240000000001"));
    ASSERT_TRUE(p.GerarXML());
    const QString r = p.Gerador().ArquivoFormatoXML;
    // One declaration, then the document from "<NFe" on without its own declaration or final line
    // break, then the protocol exactly as given.
    EXPECT_EQ(r, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                     nfeAssinada.mid(nfeAssinada.indexOf(QLatin1String("<NFe"))).trimmed() + p.XML_prot +
                     QStringLiteral("</nfeProc>"));
    conferirLeitura(r, QStringLiteral("135240000000001"));
}

TEST(NFeProc, ProtocoloDosValores) {
    QTemporaryDir dir;
    fusoPCN();
    // The state that sets the offset is taken from verAplic before the key: "AM4.00" gives -04:00
    // although the key is from state 35. The date counts too, as SP has -03:00 in the May row and
    // -02:00 in the January one. The clock time is kept and only the offset is added. The Id is
    // "ID" followed by nProt.
    struct Caso {
        const char* verAplic;
        const char* nProt;
        const char* id;
        QDateTime recebido;
        const char* dhRecbto;
    } casos[] = {
        {"SP_NFE_PL_009_V4", "135240000000001", "ID135240000000001",
         QDateTime(QDate(2024, 5, 10), QTime(15, 0, 2)), "2024-05-10T15:00:02-03:00"},
        // A contingency service names no state: the key's state is used (SP, in summer time).
        {"SVRS202401", "ID135180000000002", "ID135180000000002", QDateTime(QDate(2018, 1, 15), QTime(9, 0)),
         "2018-01-15T09:00:00-02:00"},
        {"AM4.00", "1", "ID1", QDateTime(QDate(2018, 1, 15), QTime(9, 0)), "2018-01-15T09:00:00-04:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.verAplic);
        TProcNFe p;
        p.PathNFe = gravar(dir, QStringLiteral("nfe.xml"), nfeAssinada);
        p.Versao = QStringLiteral("4.00");
        p.tpAmb = TRUVeTipoAmbiente::taHomologacao;
        p.verAplic = QLatin1String(c.verAplic);
        p.nProt = QLatin1String(c.nProt);
        p.dhRecbto = c.recebido;
        p.digVal = QStringLiteral("abc=");
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        ASSERT_TRUE(p.GerarXML()) << qPrintable(p.Gerador().ListaDeAlertas.join('\n'));
        // The key was not set above; it was taken from the document in the file.
        EXPECT_EQ(p.chNFe, chave);
        EXPECT_EQ(p.XML_prot,
                  QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"%1\"><tpAmb>2</tpAmb><verAplic>%2"
                                 "</verAplic><chNFe>%3</chNFe><dhRecbto>%4</dhRecbto><nProt>%5</nProt>"
                                 "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                                 "</xMotivo><cMsg>0</cMsg><xMsg></xMsg></infProt></protNFe>")
                      .arg(QLatin1String(c.id), QLatin1String(c.verAplic), chave, QLatin1String(c.dhRecbto),
                           QLatin1String(c.nProt)));
        conferirLeitura(p.Gerador().ArquivoFormatoXML, QLatin1String(c.nProt));
    }
}

TEST(NFeProc, RespostaDoReciboComVariosProtocolos) {
    QTemporaryDir dir;
    const QString outra = QStringLiteral("43180906929383000163550010000000261000010301");
    // The order of the four groups is what is tested: another document's key, this key with an
    // empty number, the match, and this key again with a different number. The first group with
    // both the right key and a number is used, so the one ending in 777 must not replace it.
    const QString resposta =
        QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                       "<tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>Lote processado</xMotivo>") +
        protocolo(outra, QStringLiteral("143180000000009")) + protocolo(chave, QString()) +
        protocolo(chave, QStringLiteral("135240000000001")) +
        protocolo(chave, QStringLiteral("135240000000777")) + QStringLiteral("</retConsReciNFe>");
    TProcNFe p;
    p.Versao = QStringLiteral("4.00");
    p.PathNFe = gravar(dir, QStringLiteral("nfe.xml"), nfeAssinada);
    p.PathRetConsReciNFe = gravar(dir, QStringLiteral("pro-rec.xml"), resposta);
    ASSERT_TRUE(p.GerarXML()) << qPrintable(p.Gerador().ListaDeAlertas.join('\n'));
    EXPECT_TRUE(p.Gerador().ListaDeAlertas.isEmpty()) << "alerts of the groups before the match are cleared";
    EXPECT_EQ(p.nProt, QStringLiteral("135240000000001"));
    // The group in the answer has no Id; it is added from the protocol number and the rest stays
    // as it was.
    EXPECT_EQ(p.XML_prot, protocolo(chave, QStringLiteral("135240000000001"),
                                    QStringLiteral(" Id=\"ID135240000000001\"")));
    conferirLeitura(p.Gerador().ArquivoFormatoXML, QStringLiteral("135240000000001"));

    // No protocol of this document in the answer: one alert per group, no result.
    TProcNFe semProtocolo;
    semProtocolo.Versao = QStringLiteral("4.00");
    semProtocolo.PathNFe = p.PathNFe;
    // The root is called r and has no namespace, yet both groups are found, as the two alerts
    // show.
    semProtocolo.PathRetConsReciNFe =
        gravar(dir, QStringLiteral("outro.xml"),
               QStringLiteral("<r>") + protocolo(outra, QStringLiteral("1")) +
                   protocolo(outra, QStringLiteral("2")) + QStringLiteral("</r>"));
    EXPECT_FALSE(semProtocolo.GerarXML());
    EXPECT_EQ(semProtocolo.Gerador().ListaDeAlertas.size(), 2);
    EXPECT_TRUE(semProtocolo.Gerador().ArquivoFormatoXML.isEmpty());
}

// The same route as the receipt test above, with stored 3.10 files in place of texts built here.
TEST(NFeProc, RespostaRealDoRecibo) {
    TProcNFe p;
    p.Versao = QStringLiteral("3.10");
    p.PathNFe = nfeFixture(QStringLiteral("2017signed.xml"));
    p.PathRetConsReciNFe = nfeFixture(QStringLiteral("2017reconsrec.xml"));
    ASSERT_TRUE(p.GerarXML()) << qPrintable(p.Gerador().ListaDeAlertas.join('\n'));
    const QString r = p.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(r.contains(QStringLiteral("<infProt Id=\"ID135170001136476\">")));
    TNFe n;
    TNFeXmlReader leitor(&n);
    leitor.Arquivo = r.toUtf8();
    leitor.LerXml();
    EXPECT_EQ(n.procNFe().nProt, QStringLiteral("135170001136476"));
    EXPECT_EQ(n.procNFe().cStat, 100);
    // QDateTime equality compares the moment, so this holds whichever way the reader keeps the
    // offset.
    EXPECT_EQ(n.procNFe().dhRecbto,
              QDateTime(QDate(2017, 3, 16), QTime(15, 50, 2), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.Emit.xNome, QStringLiteral("FIMATEC TEXTIL LTDA"));
}

TEST(NFeProc, RespostaDaSituacaoCancelada) {
    QTemporaryDir dir;
    // The answer for a cancelled document has two protocols, 111 for the authorization and 222 for
    // the cancellation. The number and time are expected from retCancNFe, digVal from protNFe, and
    // the environment, application, key, status and reason from the answer's own top level.
    const QString situacao =
        QStringLiteral(
            "<retConsSitNFe "
            "versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic><cStat>101</cStat>"
            "<xMotivo>Cancelamento de NF-e homologado</xMotivo><chNFe>%1</chNFe>"
            "<protNFe "
            "versao=\"4.00\"><infProt><dhRecbto>2024-05-10T15:00:02-03:00</dhRecbto><nProt>111</nProt>"
            "<digVal>abc=</digVal></infProt></protNFe>"
            "<retCancNFe><infCanc><dhRecbto>2024-05-11T09:00:00-03:00</dhRecbto><nProt>222</nProt></infCanc>"
            "</retCancNFe></retConsSitNFe>")
            .arg(chave);
    TProcNFe p;
    p.Versao = QStringLiteral("4.00");
    p.PathNFe = gravar(dir, QStringLiteral("nfe.xml"), nfeAssinada);
    p.PathRetConsSitNFe = gravar(dir, QStringLiteral("sit.xml"), situacao);
    ASSERT_TRUE(p.GerarXML()) << qPrintable(p.Gerador().ListaDeAlertas.join('\n'));
    // The Id follows the cancellation number. cMsg is written empty here, while a protocol made
    // from field values has 0 in it.
    EXPECT_EQ(p.XML_prot,
              QStringLiteral(
                  "<protNFe versao=\"4.00\"><infProt Id=\"ID222\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009_V4"
                  "</verAplic><chNFe>%1</chNFe><dhRecbto>2024-05-11T09:00:00-03:00</dhRecbto><nProt>222"
                  "</nProt><digVal>abc=</digVal><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado"
                  "</xMotivo><cMsg></cMsg><xMsg></xMsg></infProt></protNFe>")
                  .arg(chave));
}

TEST(NFeProc, ArquivosQueFaltam) {
    // The first two alerts are the same in each row: without the document file there is no key
    // either. The third depends on which path was given: neither, the receipt answer or the status
    // answer.
    struct Caso {
        const char* recibo;
        const char* situacao;
        QStringList alertas;
    } casos[] = {
        {"",
         "",
         {"ID:XR04/NFE(NFE) - Arquivo não encontrado",
          "ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor", "ID:XR06/RECIBO/SITUAÇÃO"}},
        {"/nao/existe.xml", "", {"ID:XR04/NFE", "ID:XR01/ID/NFE", "ID:XR06/PROTOCOLO"}},
        {"", "/nao/existe.xml", {"ID:XR04/NFE", "ID:XR01/ID/NFE", "ID:XR06/SITUAÇÃO"}},
    };
    for (const Caso& c : casos) {
        TProcNFe p;
        p.PathNFe = QStringLiteral("/nao/existe-nfe.xml");
        p.PathRetConsReciNFe = QLatin1String(c.recibo);
        p.PathRetConsSitNFe = QLatin1String(c.situacao);
        EXPECT_FALSE(p.GerarXML());
        EXPECT_TRUE(p.Gerador().ArquivoFormatoXML.isEmpty());
        const QString alertas = p.Gerador().ListaDeAlertas.join('\n');
        // The texts are matched by part only, so the equal count is what shows that there are no
        // further alerts. A mismatch ends the test here.
        ASSERT_EQ(p.Gerador().ListaDeAlertas.size(), c.alertas.size()) << qPrintable(alertas);
        for (const QString& a : c.alertas)
            EXPECT_TRUE(alertas.contains(a)) << qPrintable(a) << "\n" << qPrintable(alertas);
    }
}

TEST(NFeProc, ProtocoloNoDocumentoEscrito) {
    fusoPCN();
    TNFe n;
    // A layout below 3.10, so the time is written without an offset even though fusoPCN has set a
    // mode.
    preencher(n, 3.00);
    n.procNFe().nProt = QStringLiteral("135240000000001");
    n.procNFe().dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(15, 0, 2));
    // Filled on purpose: their absence from the XML is then the writer's doing, and the 0 read
    // back shows they were not carried over. Assign at the end must still copy them.
    n.procNFe().cMsg = 55;
    n.procNFe().xMsg = QStringLiteral("mensagem");
    TNFeXmlWriter w(n);
    w.GerarXml();
    const QString prot = grupo(xml(w), QStringLiteral("protNFe"));
    EXPECT_TRUE(prot.contains(QStringLiteral("<dhRecbto>2024-05-10T15:00:02</dhRecbto>")))
        << "no offset below 3.10";
    EXPECT_FALSE(prot.contains(QStringLiteral("cMsg")));
    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = xml(w).toUtf8();
    r.LerXml();
    EXPECT_EQ(lido.procNFe().cMsg, 0);
    EXPECT_TRUE(lido.procNFe().xMsg.isEmpty());
    EXPECT_EQ(lido.procNFe().nProt, QStringLiteral("135240000000001"));
    EXPECT_EQ(lido.procNFe().tpAmb, TRUVeTipoAmbiente::taProducao);

    TProcNFe copia;
    copia.Assign(n.procNFe());
    EXPECT_EQ(copia.nProt, n.procNFe().nProt);
    EXPECT_EQ(copia.cMsg, 55);
}

// The document or the receipt answer under a namespace prefix: the processed document is still made, the
// document keeping its own names (its signature covers them).
TEST(NFeProc, DocumentoERespostaComPrefixo) {
    // Puts the prefix on each opening and closing element name and turns the default namespace
    // into a prefixed one: with "n", <NFe xmlns="u"> becomes <n:NFe xmlns:n="u">. arg fills %1
    // first, then replace fills \1 with the slash, if there is one, and \2 with the name. The text
    // is taken by value, so the caller's string is unchanged.
    const auto prefixado = [](QString xml, const QString& prefixo) {
        xml.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")),
                    QStringLiteral("<\\1%1:\\2").arg(prefixo));
        return xml.replace(QStringLiteral("xmlns=\""), QStringLiteral("xmlns:%1=\"").arg(prefixo));
    };
    const QString resposta =
        QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                       "<tpAmb>2</tpAmb><cStat>104</cStat><xMotivo>Lote processado</xMotivo>") +
        protocolo(chave, QStringLiteral("135240000000001")) + QStringLiteral("</retConsReciNFe>");
    const QString semDeclaracao = nfeAssinada.mid(nfeAssinada.indexOf(QLatin1String("<NFe")));
    // inicio is how the document must still begin inside nfeProc: plain when only the answer has a
    // prefix, and with n: when the document has its own.
    const struct {
        const char* nome;
        QString nfe, resposta, inicio;
    } casos[] = {
        {"resposta", nfeAssinada, prefixado(resposta, QStringLiteral("ns2")), QStringLiteral("<NFe xmlns=")},
        {"documento", prefixado(semDeclaracao, QStringLiteral("n")), resposta,
         QStringLiteral("<n:NFe xmlns:n=")},
    };
    QTemporaryDir dir;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.Versao = QStringLiteral("4.00");
        p.PathNFe = gravar(dir, QStringLiteral("nfe.xml"), c.nfe);
        p.PathRetConsReciNFe = gravar(dir, QStringLiteral("pro-rec.xml"), c.resposta);
        ASSERT_TRUE(p.GerarXML()) << qPrintable(p.Gerador().ListaDeAlertas.join('\n'));
        EXPECT_TRUE(p.Gerador().ArquivoFormatoXML.contains(c.inicio))
            << qPrintable(p.Gerador().ArquivoFormatoXML);
        // The number is found only if the protocol can be read back from the result, whichever of
        // the two inputs had the prefix.
        conferirLeitura(p.Gerador().ArquivoFormatoXML, QStringLiteral("135240000000001"));
    }
}
