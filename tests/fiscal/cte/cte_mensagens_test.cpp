// The CT-e situation query and number voiding: the query request (valid for its schema, its values
// escaped), the answers of an authorised, a cancelled and a refused key with their events, and the voiding
// request (identifier, alerts, signed and valid) read back alone or processed.

#include "cte_evento_teste.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/dfe/dfe_messages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace cte_mensagens {

using namespace cte_evento;
using namespace RUVeCTe;

// The request is compared as one whole string, so element order, the namespace on the root and the
// lack of whitespace between tags are all fixed here; a reordered field fails even when its value
// is right.
TEST(CTeConsultaSituacao, Pedido) {
    TConsSitCTe c;
    c.Versao = QStringLiteral("4.00");
    c.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    c.chCTe = chave();
    const QString xml = c.GerarXML();
    EXPECT_EQ(xml, QStringLiteral("<consSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"
                                  "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chCTe>") +
                       chave() + QStringLiteral("</chCTe></consSitCTe>"));
    QTemporaryDir dir;
    // An empty result from valida is the passing one, so on a mismatch the test prints whatever
    // text came back.
    EXPECT_EQ(valida(xml.toUtf8(), QStringLiteral("cte/PL_CTe_400/consSitCTe_v4.00.xsd"), dir), QString());
    // A key typed with separators names the file by its digits; markup in a value stays text.
    c.chCTe = RUVeDFeUtil::FormatarChaveAcesso(chave());
    EXPECT_EQ(c.ObterNomeArquivo(), chave() + QStringLiteral("-ped-sit.xml"));
    c.chCTe = QStringLiteral("</chCTe><x>");
    const QString escapado = c.GerarXML();
    // The first half proves the value was written with its opening bracket escaped, the second
    // that no element x came of it. The expected text stops before the closing bracket, so either
    // way of writing that one passes.
    EXPECT_TRUE(escapado.contains(QStringLiteral("<chCTe>&lt;/chCTe")) &&
                !escapado.contains(QStringLiteral("<x>")))
        << escapado.toStdString();
}

// The environment is a parameter so that a test can give the protocol a value that differs from
// the enclosing answer's. The fragment declares no namespace and takes the one of the root it is
// put in.
QString protocolo(const char* tpAmb = "2") {
    return QStringLiteral("<protCTe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>SP-CTe</verAplic>"
                          "<chCTe>%2</chCTe><dhRecbto>2026-04-10T10:16:00-03:00</dhRecbto>"
                          "<nProt>135260000012345</nProt><digVal>aGFzaGRvY29tcHJvdmFudGUxMjM=</digVal>"
                          "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
        .arg(QString::fromLatin1(tpAmb), chave());
}

// The code fills %1 first and the groups fill %2 last. In the other order, a percent marker inside
// the groups' text could be taken for a place to fill.
QString respostaSituacao(int cStat, const QString& grupos) {
    return QStringLiteral(
               "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<verAplic>SP-CTe</verAplic><cStat>%1</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF>%2"
               "</retConsSitCTe>")
        .arg(cStat)
        .arg(grupos);
}

// Events built here differ only in xMotivo, which goes into the answer half (retEventoCTe); that
// text is what tells two of them apart in a list.
QString processoEvento(const QString& xMotivo) {
    return QStringLiteral(
               "<procEventoCTe versao=\"4.00\"><eventoCTe versao=\"4.00\"><infEvento Id=\"ID1\">"
               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>%1</chCTe>"
               "<dhEvento>2026-04-12T09:30:15-03:00</dhEvento><tpEvento>110110</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCCeCTe>"
               "<descEvento>Carta de Correcao</descEvento></evCCeCTe></detEvento></infEvento></eventoCTe>"
               "<retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
               "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>%2</xMotivo></infEvento></retEventoCTe>"
               "</procEventoCTe>")
        .arg(chave(), xMotivo);
}

TEST(CTeConsultaSituacao, Respostas) {
    // The cancellation has its own code (101) and protocol number, different from those in
    // protocolo(), so a value read into the wrong group shows up.
    const QString canc =
        QStringLiteral("<infCanc><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat>"
                       "<xMotivo>Cancelamento homologado</xMotivo><cUF>35</cUF><chCTe>%1</chCTe>"
                       "<dhRecbto>2026-04-11T08:00:00-03:00</dhRecbto><nProt>135260000099999</nProt>"
                       "</infCanc>")
            .arg(chave());
    {
        // Authorised: the protocol is filled, the cancellation keeps its zero code, and the event
        // list exists although it is empty.
        TRetConsSitCTe r(QStringLiteral("4.00"));
        r.XmlRetorno = respostaSituacao(100, protocolo());
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        EXPECT_EQ(r.protCTe().nProt, QStringLiteral("135260000012345"));
        EXPECT_EQ(r.protCTe().chDFe, chave());
        // The expected time is the clock time as written before the -03:00 offset. Converting it
        // to UTC would give 13:16 and fail.
        EXPECT_EQ(r.protCTe().dhRecbto.time(), QTime(10, 16, 0));
        EXPECT_TRUE(r.XMLprotCTe.startsWith(QStringLiteral("<protCTe")));
        EXPECT_EQ(r.retCancCTe.cStat, 0);
        EXPECT_EQ(r.cUF, 35);
        ASSERT_NE(r.procEventoCTe(), nullptr);
        EXPECT_EQ(r.procEventoCTe()->Count(), 0);
    }
    {
        TRetConsSitCTe r(QStringLiteral("4.00"));
        // Both groups arrive together, and the protocol must keep its own 100 while the
        // cancellation holds 101; neither overwrites the other.
        r.XmlRetorno = respostaSituacao(101, protocolo() + canc);
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        EXPECT_EQ(r.protCTe().cStat, 100);
        EXPECT_EQ(r.retCancCTe.cStat, 101);
        EXPECT_EQ(r.retCancCTe.nProt, QStringLiteral("135260000099999"));
    }
    {
        // A refused query fills neither group, and still lists the events, each with its own text.
        TRetConsSitCTe r(QStringLiteral("4.00"));
        // These are the same protocol and cancellation that filled the fields under 101, so the
        // empty fields below follow from code 217 and not from missing elements.
        r.XmlRetorno =
            respostaSituacao(217, protocolo() + canc + processoEvento(QStringLiteral("Evento registrado")) +
                                      processoEvento(QStringLiteral("Correção registrada")));
        ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
        EXPECT_TRUE(r.protCTe().nProt.isEmpty());
        EXPECT_EQ(r.retCancCTe.cStat, 0);
        ASSERT_EQ(r.procEventoCTe()->Count(), 2);
        // The second event is the one checked, because a reader that kept giving the first one's
        // data would return "Evento registrado" here.
        const RUVeEventoCTe::TRetEventoCTe& ev = r.procEventoCTe()->Items(1)->RetEventoCTe;
        EXPECT_EQ(ev.InfEvento.tpEvento, E::teCCe);
        EXPECT_EQ(ev.cStat, 135);
        EXPECT_EQ(ev.xMotivo, QStringLiteral("Correção registrada"));
        EXPECT_TRUE(QString::fromUtf8(ev.XML).contains(QStringLiteral("Correção registrada")));
    }
    {
        TRetConsSitCTe r(QStringLiteral("4.00"));
        // Only the protocol's environment is 9; the answer's own is still 2. One bad value in the
        // inner group is enough to make the whole reading fail with an error text.
        r.XmlRetorno = respostaSituacao(100, protocolo("9"));
        EXPECT_FALSE(r.LerXml());
        EXPECT_FALSE(r.Erro().isEmpty());
        // A reader that was given no text also reports failure.
        TRetConsSitCTe vazio(QStringLiteral("4.00"));
        EXPECT_FALSE(vazio.LerXml());
    }
}

// Baseline that generates without alerts; each case then changes one field. The year has four
// digits and the CNPJ has punctuation on purpose, since generation has to reduce both.
void preencher(TinutCTe& i) {
    i.Versao = QStringLiteral("3.00");
    i.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    i.cUF = 35;
    i.ano = 2026;
    i.CNPJ = QStringLiteral("11.222.333/0001-81");
    i.modelo = 57;
    i.serie = 1;
    i.nCTIni = 10;
    i.nCTFin = 20;
    i.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
}

TEST(CTeInutilizacao, PedidoEAlertas) {
    // An empty mudar leaves the baseline as it is. The alert is matched as a part of the joined
    // alerts, so others may stand beside it.
    struct Caso {
        const char* nome;
        std::function<void(TinutCTe&)> mudar;
        int tamanhoId;
        const char* alerta; // nullptr: none
        const char* ano;
    };
    // The identifier's length is "ID" (2) + state (2) + CNPJ (14) + model (2) + series (3) + two
    // numbers of 9, which is 41; a CPF has 11 digits, hence 38. The short justification has 14
    // characters.
    const Caso casos[] = {
        {"CNPJ", nullptr, 41, nullptr, "26"},
        {"CPF", [](TinutCTe& i) { i.CNPJ = QStringLiteral("52998224725"); }, 38,
         "ID de inutilização inválido", "26"},
        {"two-digit year", [](TinutCTe& i) { i.ano = 5; }, 41, nullptr, "05"},
        {"short justification", [](TinutCTe& i) { i.xJust = QStringLiteral("Quatorze letra"); }, 41,
         "CP14/xJust(Justificativa) - Tamanho menor que o mínimo permitido [Quatorze letra]", "26"},
        {"final below initial", [](TinutCTe& i) { i.nCTFin = 5; }, 41,
         "O numero final não pode ser menor que o inicial", "26"},
        {"state that is none", [](TinutCTe& i) { i.cUF = 99; }, 41,
         "DP07/cUF(Código IBGE da UF) - Conteúdo inválido", "26"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TinutCTe i;
        preencher(i);
        // Calling an empty std::function throws, so the baseline case must skip the call.
        if (c.mudar)
            c.mudar(i);
        // Alerts do not stop generation: the XML is expected to hold the year and the
        // justification in every case. The returned flag is asserted only where no alert is
        // expected.
        const bool limpo = i.GerarXML();
        EXPECT_EQ(i.ID.size(), c.tamanhoId);
        EXPECT_TRUE(i.XML().contains(QStringLiteral("<ano>%1</ano>").arg(QString::fromLatin1(c.ano))));
        EXPECT_TRUE(i.XML().contains(QStringLiteral("<xJust>")));
        const QString alertas = i.Alertas().join('\n');
        if (c.alerta)
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << alertas.toStdString();
        else
            EXPECT_TRUE(limpo) << alertas.toStdString();
    }
    TinutCTe i;
    preencher(i);
    i.GerarXML();
    // GerarXML writes back into the object: the 2026 set by preencher is 26 afterwards, so a
    // caller that reads the year later gets the short form.
    EXPECT_EQ(i.ano, 26);
    // Series 1 is padded to 001 and the numbers to nine digits. The file name uses the same 39
    // digits without the "ID" prefix.
    const QString id = QStringLiteral("35") + QStringLiteral("11222333000181") + QStringLiteral("57") +
                       QStringLiteral("001") + QStringLiteral("000000010") + QStringLiteral("000000020");
    EXPECT_EQ(i.ID, QStringLiteral("ID") + id);
    EXPECT_EQ(i.ObterNomeArquivo(), id + QStringLiteral("-ped-inu.xml"));
}

// The range and the protocol are present whatever the code, so a test can tell what the reader
// leaves out from what the answer lacks.
QString voidingAnswer(int cStat) {
    return QStringLiteral(
               "<retInutCTe versao=\"3.00\"><infInut Id=\"ID135260000000001\"><tpAmb>2</tpAmb>"
               "<verAplic>SP-CTe</verAplic><cStat>%1</cStat><xMotivo>Motivo</xMotivo><cUF>35</cUF>"
               "<ano>26</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie><nCTIni>10</nCTIni>"
               "<nCTFin>20</nCTFin><dhRecbto>2026-04-12T10:00:00-03:00</dhRecbto>"
               "<nProt>135260000000001</nProt></infInut></retInutCTe>")
        .arg(cStat);
}

TEST(CTeInutilizacao, AssinadoValidoELidoDeVolta) {
    QTemporaryDir dir;
    TinutCTe i;
    preencher(i);
    // Generation runs twice because the signature's URI is "#" plus the identifier, which exists
    // only after the first run. That run also shortens the year, so it is set again before the
    // second.
    ASSERT_TRUE(i.GerarXML()) << qPrintable(i.Alertas().join('\n'));
    // The signing step appends the template after infInut; xmlsec1 fills it.
    i.signature().URI = QLatin1Char('#') + i.ID;
    i.ano = 2026;
    ASSERT_TRUE(i.GerarXML()) << qPrintable(i.Alertas().join('\n'));
    QString erro;
    const QByteArray assinado = assinar(i.XML(), "infInut", dir, erro);
    ASSERT_FALSE(assinado.isEmpty()) << erro.toStdString();
    EXPECT_EQ(valida(assinado, QStringLiteral("cte/PL_CTe_300a_NT2022.001/inutCTe_v3.00.xsd"), dir),
              QString());

    // Only the inutCTe element goes into the wrapper; an XML declaration ahead of it would not be
    // well formed there.
    const QString pedido = cte_teste::elemento(QString::fromUtf8(assinado), QStringLiteral("inutCTe"));
    const QString proc =
        QStringLiteral("<procInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">") +
        pedido + voidingAnswer(102) + QStringLiteral("</procInutCTe>");
    const QString arquivo = dir.filePath(QStringLiteral("inut.xml"));
    ASSERT_TRUE(cte_teste::gravarTexto(arquivo, proc));
    TinutCTe lido;
    ASSERT_TRUE(lido.LerXML(arquivo));
    EXPECT_EQ(lido.ID, i.ID);
    EXPECT_EQ(lido.nCTFin, 20);
    EXPECT_EQ(lido.xJust, i.xJust);
    EXPECT_FALSE(lido.signature().SignatureValue.isEmpty());
    EXPECT_EQ(lido.RetInutCTe().cStat, 102);
    EXPECT_EQ(lido.RetInutCTe().nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(lido.RetInutCTe().nCTIni, 10);
    // The answer has no xJust element, so this value can only have come from the request in the
    // same file.
    EXPECT_EQ(lido.RetInutCTe().xJust, i.xJust);

    // Another answer code carries no range or protocol.
    TRetInutCTe r;
    r.XmlRetorno = voidingAnswer(241);
    // True means that the answer could be read, not that the voiding was granted; cStat tells
    // that.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, 241);
    EXPECT_EQ(r.versao, QStringLiteral("3.00"));
    EXPECT_EQ(r.nCTIni, 0);
    EXPECT_TRUE(r.nProt.isEmpty());

    // One object takes all the rejected inputs. Text that is no voiding returns false, while a
    // file that does not exist throws, so callers of LerXML have both outcomes to handle.
    TinutCTe ruim;
    EXPECT_FALSE(ruim.LerXMLFromString(QStringLiteral("<outro/>")));
    // A CT-e handed as a voiding is no voiding.
    EXPECT_FALSE(
        ruim.LerXMLFromString(QString::fromUtf8(cte_teste::arquivoFixture(QStringLiteral("cte_v4.00.xml")))));
    EXPECT_TRUE(ruim.ID.isEmpty());
    EXPECT_FALSE(ruim.LerXMLFromString(QStringLiteral("não é XML")));
    EXPECT_THROW(ruim.LerXML(dir.filePath(QStringLiteral("falta.xml"))), ERUVeException);
}

} // namespace cte_mensagens

// An answer whose prefix is declared on its root only: the protocol kept out of it and each event read from
// it still stand in the CT-e namespace.
TEST(CTeConsultaSituacao, RespostaComPrefixoNaRaiz) {
    using namespace cte_mensagens;
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/cte");
    QString xml = respostaSituacao(100, protocolo() + processoEvento(QStringLiteral("Evento registrado")));
    // Matches opening and closing tags alike and keeps the slash, so "</cStat>" becomes
    // "</ns2:cStat>"; attributes are left alone because no "<" precedes them.
    static const QRegularExpression tag(QStringLiteral("<(/?)(\\w+)"));
    xml.replace(tag, QStringLiteral("<\\1ns2:\\2"));
    // The root holds the only xmlns in the text, so this one declaration serves every prefixed
    // element below it.
    xml.replace(QStringLiteral("xmlns=\""), QStringLiteral("xmlns:ns2=\""));
    RUVeCTe::TRetConsSitCTe r(QStringLiteral("4.00"));
    r.XmlRetorno = xml;
    ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
    EXPECT_EQ(r.protCTe().nProt, QStringLiteral("135260000012345"));
    TRUVeXmlDocument prot;
    // The kept protocol is parsed on its own. Cut out as plain text it would use ns2 without
    // declaring it, and could not resolve to the namespace checked next.
    ASSERT_NO_THROW(prot.LoadFromXml(r.XMLprotCTe.toUtf8())) << r.XMLprotCTe.toStdString();
    EXPECT_EQ(talvex::dfe::namespaceDe(prot.Root()), ns);
    ASSERT_EQ(r.procEventoCTe()->Count(), 1);
    EXPECT_EQ(r.procEventoCTe()->Items(0)->RetEventoCTe.cStat, 135);
}

// An answer read from a file into text keeps its byte-order mark before a declaration of the code page it
// came in: the text is decoded already, and its accents stay as they are.
TEST(CTeConsultaSituacao, RespostaComMarcaEDeclaracaoDeOutraPaginaDeCodigos) {
    using namespace cte_mensagens;
    RUVeCTe::TRetConsSitCTe r(QStringLiteral("4.00"));
    // Only the outer xMotivo is replaced, as the protocol's has other words.
    r.XmlRetorno = QChar(0xFEFF) + QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n") +
                   respostaSituacao(100, protocolo())
                       .replace(QStringLiteral("<xMotivo>Motivo</xMotivo>"),
                                QStringLiteral("<xMotivo>Autorização concedida</xMotivo>"));
    ASSERT_TRUE(r.LerXml()) << r.Erro().toStdString();
    // Obeying the declaration on UTF-8 bytes would turn "ç" into "Ã§", and this comparison would
    // fail.
    EXPECT_EQ(r.xMotivo, QStringLiteral("Autorização concedida"));
    EXPECT_EQ(r.protCTe().nProt, QStringLiteral("135260000012345"));
}
