// The national DPS along the component's own road: a document read and written again holds every value it
// held (a provider outside the Simples with a federal retention, one of the Simples, a note without taker),
// its identifier follows its cLocEmi, and the instants read, written, sent and stored are the document's
// whatever zone the machine is set to (the suite also runs under three zones).

#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "provedor_nacional_fixture.h"
#include "qstring_print.h"

#include <QRegularExpression>

using namespace talvex::nfse::teste;

namespace {

class FidelidadeDPS : public ProvedorNacionalTeste {};

QString semDeclaracao(const QString& x) {
    return QString(x).remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>"))).trimmed();
}

QString fixture(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

QDateTime instante(const char* texto) {
    return QDateTime::fromString(QString::fromLatin1(texto), Qt::ISODate);
}

} // namespace

TEST_F(FidelidadeDPS, ADocumentReadAndWrittenAgainKeepsEveryValue) {
    versao(TVersaoNFSe::ve101);
    struct Caso {
        const char* arquivo;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
    };
    const Caso casos[] = {
        // The component's city is 3550308; the document's cLocEmi names the identifier's city.
        {"dps_regime_normal.xml",
         {"Id=\"DPS3304557", "<serie>00007</serie>", "<opSimpNac>1</opSimpNac>",
          "<tribFed><vRetCP>0.40</vRetCP></tribFed>", "<cMun>3550308</cMun>"},
         {}},
        {"dps_simples.xml", {"<dhEmi>2026-03-05T09:20:30-04:00</dhEmi>", "<regApTribSN>1</regApTribSN>"}, {}},
        // The name the component gives a note without taker goes nowhere.
        {"dps_sem_tomador.xml", {}, {"<toma>", "cNaoNIF", "Identificado"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        nfse->NotasFiscais().Clear();
        talvex::nfse::TNotaFiscal& nota = carregar(c.arquivo);
        const QString escrito = nota.GerarXML();
        EXPECT_EQ(semDeclaracao(escrito), semDeclaracao(fixture(c.arquivo)));
        for (const char* t : c.tem)
            EXPECT_TRUE(escrito.contains(QLatin1String(t))) << t;
        for (const char* t : c.naoTem)
            EXPECT_FALSE(escrito.contains(QLatin1String(t))) << t;
    }
}

TEST_F(FidelidadeDPS, InstantsSentAndStoredAreTheDocumentsUnderAnyZone) {
    versao(TVersaoNFSe::ve101);
    talvex::nfse::TNotaFiscal& nota = carregar("dps_simples.xml");
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(nfse->WebService().Emite().Erros().Count(), 0) << erros(nfse->WebService().Emite());
    EXPECT_EQ(ultima().erro, QString()); // the API's schema and signature checks passed

    const QJsonObject corpo = QJsonDocument::fromJson(QByteArray::fromStdString(ultima().body)).object();
    const QByteArray enviado = DFeDescompactar(
        QByteArray::fromBase64(corpo.value(QStringLiteral("dpsXmlGZipB64")).toString().toLatin1()), 1 << 20);
    EXPECT_TRUE(enviado.contains("<dhEmi>2026-03-05T09:20:30-04:00</dhEmi>")) << enviado.constData();

    // The stored note: its emission is the DPS's instant, its processing the NFS-e's (offset -02:00).
    const talvex::nfse::TNFSe& n = nota.NFSe();
    EXPECT_EQ(n.DataEmissaoRps, instante("2026-03-05T13:20:30Z"));
    EXPECT_EQ(n.DataEmissao, instante("2026-03-05T13:20:30Z"));
    EXPECT_EQ(n.infNFSe.dhProc, instante("2026-03-05T12:21:00Z"));

    // And the NFS-e written from it carries the same instants with the same offsets.
    talvex::nfse::TNFSeW_PadraoNacional w(*nfse->Provider());
    w.NFSe = &nota.NFSe();
    w.VersaoNFSe = TVersaoNFSe::ve101;
    w.CodMunEmit = 3550308;
    w.Document().SetRoot(w.GerarXmlNFSe());
    const QByteArray xml = w.Document().Xml();
    EXPECT_TRUE(xml.contains("<dhProc>2026-03-05T10:21:00-02:00</dhProc>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<dhEmi>2026-03-05T09:20:30-04:00</dhEmi>")) << xml.constData();
}

// National DPS of other systems, made from the shipped documents changed in one place: each is read through
// the component, written back as it was read (its signature byte for byte, every retention in every regime,
// amounts with every digit their element allows) and read again to the same values; what the schema does
// not let a DPS hold is refused naming the element and the text.
namespace {

class DPSIdaEVolta : public ProvedorNacionalTeste {
protected:
    static QString semDeclaracao(const QString& x) {
        return QString(x).remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>"))).trimmed();
    }
    static QString documento(const char* nome) {
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
    // The note read from the text: the component's own reading, with its refusal when it has one.
    talvex::nfse::TNotaFiscal& ler(const QString& x) {
        nfse->NotasFiscais().Clear();
        nfse->NotasFiscais().LoadFromString(x);
        return *nfse->NotasFiscais()[nfse->NotasFiscais().Count() - 1];
    }
};

// The municipal tax of dps_regime_normal.xml.
constexpr const char kTribMun[] =
    "<tribMun><tribISSQN>1</tribISSQN><tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq></tribMun>";

struct Troca {
    const char* nome;
    const char* arquivo;
    const char* de;
    const char* para;
};

TEST_F(DPSIdaEVolta, LidaEscritaELidaDeNovoIgual) {
    versao(TVersaoNFSe::ve101);
    const Troca casos[] = {
        {"assinada, leiaute 1.01", "dps_v1.01.xml", "", ""},
        {"regime normal", "dps_regime_normal.xml", "", ""},
        {"regime normal com PIS/COFINS e as três retenções", "dps_regime_normal.xml",
         "<tribFed><vRetCP>0.40</vRetCP></tribFed>",
         "<tribFed><piscofins><CST>01</CST><vBCPisCofins>3.64</vBCPisCofins><pAliqPis>0.65</pAliqPis>"
         "<pAliqCofins>3.00</pAliqCofins><vPis>0.02</vPis><vCofins>0.11</vCofins><tpRetPisCofins>2"
         "</tpRetPisCofins></piscofins><vRetCP>0.40</vRetCP><vRetIRRF>0.05</vRetIRRF><vRetCSLL>0.04</"
         "vRetCSLL>"
         "</tribFed>"},
        {"regime normal com os totais em valores", "dps_regime_normal.xml",
         "<totTrib><indTotTrib>0</indTotTrib></totTrib>",
         "<totTrib><vTotTrib><vTotTribFed>0.50</vTotTribFed><vTotTribEst>0.00</vTotTribEst><vTotTribMun>0.07"
         "</vTotTribMun></vTotTrib></totTrib>"},
        {"regime normal com os totais em percentuais", "dps_regime_normal.xml",
         "<totTrib><indTotTrib>0</indTotTrib></totTrib>",
         "<totTrib><pTotTrib><pTotTribFed>13.45</pTotTribFed><pTotTribEst>0.00</pTotTribEst><pTotTribMun>2.00"
         "</pTotTribMun></pTotTrib></totTrib>"},
        {"Simples com as três retenções", "dps_simples.xml", "<totTrib>",
         "<tribFed><vRetCP>1.00</vRetCP><vRetIRRF>2.00</vRetIRRF><vRetCSLL>3.00</vRetCSLL></"
         "tribFed><totTrib>"},
        {"MEI com retenção", "dps_regime_normal.xml", "<opSimpNac>1</opSimpNac>", "<opSimpNac>2</opSimpNac>"},
        {"regime normal sem alíquota, com o nome do prestador", "dps_regime_normal.xml",
         "<IM>123</IM><email>", "<IM>123</IM><xNome>Prestadora Ltda</xNome><email>"},
        {"regime normal com regime especial", "dps_regime_normal.xml", "<regEspTrib>0</regEspTrib>",
         "<regEspTrib>6</regEspTrib>"},
        {"regime normal com PIS/COFINS sem valores", "dps_regime_normal.xml",
         "<tribFed><vRetCP>0.40</vRetCP></tribFed>",
         "<tribFed><piscofins><CST>00</CST></piscofins></tribFed>"},
        {"regime normal com valor recebido", "dps_regime_normal.xml", "<vServPrest><vServ>",
         "<vServPrest><vReceb>3.64</vReceb><vServ>"},
        {"regime normal com ISS retido pelo tomador", "dps_regime_normal.xml",
         "<tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq>", "<tpRetISSQN>2</tpRetISSQN><pAliq>2.00</pAliq>"},
        {"valor de quinze dígitos antes do ponto", "dps_regime_normal.xml", "<vServ>3.64</vServ>",
         "<vServ>999999999999999.99</vServ>"},
        // The other forms of the municipal tax a provider outside the Simples declares.
        {"regime normal com imunidade", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>2</tribISSQN><tpImunidade>3</tpImunidade><tpRetISSQN>1</tpRetISSQN></tribMun>"},
        {"regime normal com exportação", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>3</tribISSQN><cPaisResult>US</cPaisResult><tpRetISSQN>1</tpRetISSQN></"
         "tribMun>"},
        {"regime normal sem incidência", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>4</tribISSQN><tpRetISSQN>1</tpRetISSQN></tribMun>"},
        {"regime normal com exigibilidade suspensa", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>1</tribISSQN><exigSusp><tpSusp>2</tpSusp><nProcesso>"
         "123456789012345678901234567890</nProcesso></exigSusp><tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq>"
         "</tribMun>"},
        {"regime normal com redução da base em valor", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>1</tribISSQN><BM><nBM>12345678901234</nBM><vRedBCBM>1.00</vRedBCBM></BM>"
         "<tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq></tribMun>"},
        {"regime normal com redução da base em percentual", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>1</tribISSQN><BM><nBM>12345678901234</nBM><pRedBCBM>10.00</pRedBCBM></BM>"
         "<tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq></tribMun>"},
        {"regime normal com ISS retido pelo intermediário", "dps_regime_normal.xml", kTribMun,
         "<tribMun><tribISSQN>1</tribISSQN><tpRetISSQN>3</tpRetISSQN><pAliq>2.00</pAliq></tribMun>"},
        {"regime normal com o percentual do Simples", "dps_regime_normal.xml",
         "<totTrib><indTotTrib>0</indTotTrib></totTrib>", "<totTrib><pTotTribSN>4.50</pTotTribSN></totTrib>"},
    };
    for (const Troca& c : casos) {
        SCOPED_TRACE(c.nome);
        QString x = documento(c.arquivo);
        ASSERT_TRUE(x.contains(QLatin1String(c.de))) << c.de;
        if (*c.de)
            x.replace(QLatin1String(c.de), QLatin1String(c.para));
        talvex::nfse::TNotaFiscal* nota = nullptr;
        ASSERT_NO_THROW(nota = &ler(x));
        QString escrito;
        ASSERT_NO_THROW(escrito = nota->GerarXML());
        EXPECT_EQ(semDeclaracao(escrito).toStdString(), semDeclaracao(x).toStdString());
        talvex::nfse::TNotaFiscal* outra = nullptr;
        ASSERT_NO_THROW(outra = &ler(escrito));
        EXPECT_EQ(semDeclaracao(outra->GerarXML()).toStdString(), semDeclaracao(x).toStdString());
    }
}

// Amounts at the limits of the schema (fifteen digits before the point and two places, more than a double
// holds: 999999999999999.99 became ...999.88) are held in the note as read, and written from the note alone,
// with no read text to fall back on, with every digit; read again they are the same.
TEST_F(DPSIdaEVolta, AmountsAtTheSchemaLimitsKeepEveryDigit) {
    versao(TVersaoNFSe::ve101);
    using Valor = const DecimalExato& (*)(const talvex::nfse::TNFSe&);
    struct Caso {
        const char* nome;
        const char* de;
        const char* para;
        std::vector<std::pair<const char*, Valor>> valores;
    };
    const Caso casos[] = {
        {"valor do serviço",
         "<vServ>3.64</vServ>",
         "<vServ>999999999999999.99</vServ>",
         {{"vServ",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.ValorServicos;
           }}}},
        {"dedução",
         "</vServPrest>",
         "</vServPrest><vDedRed><vDR>123456789012345.67</vDR></vDedRed>",
         {{"vDR",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.ValorDeducoes;
           }}}},
        {"retenções federais",
         "<tribFed><vRetCP>0.40</vRetCP></tribFed>",
         "<tribFed><vRetCP>900719925474099.31</vRetCP><vRetIRRF>0.01</vRetIRRF><vRetCSLL>555555555555555.55"
         "</vRetCSLL></tribFed>",
         {{"vRetCP",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.tribFed.vRetCP;
           }},
          {"vRetIRRF",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.tribFed.vRetIRRF;
           }},
          {"vRetCSLL",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.tribFed.vRetCSLL;
           }}}},
        {"totais dos tributos",
         "<totTrib><indTotTrib>0</indTotTrib></totTrib>",
         "<totTrib><vTotTrib><vTotTribFed>999999999999999.99</vTotTribFed><vTotTribEst>0.00</vTotTribEst>"
         "<vTotTribMun>100000000000000.01</vTotTribMun></vTotTrib></totTrib>",
         {{"vTotTribFed",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.totTrib.vTotTribFed;
           }},
          {"vTotTribMun",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.totTrib.vTotTribMun;
           }}}},
        {"alíquota",
         "<pAliq>2.00</pAliq>",
         "<pAliq>4.99</pAliq>",
         {{"pAliq",
           [](const talvex::nfse::TNFSe& n) -> const DecimalExato& {
               return n.Servico.Valores.tribMun.pAliq;
           }}}},
    };
    const auto texto = [](const QString& x, const char* tag) {
        const QString abre = QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
        const qsizetype i = x.indexOf(abre);
        return i < 0 ? QString()
                     : x.mid(i + abre.size(), x.indexOf(QLatin1Char('<'), i + 1) - i - abre.size());
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString x = documento("dps_regime_normal.xml");
        ASSERT_TRUE(x.contains(QLatin1String(c.de))) << c.de;
        x.replace(QLatin1String(c.de), QLatin1String(c.para));
        talvex::nfse::TNotaFiscal* nota = nullptr;
        ASSERT_NO_THROW(nota = &ler(x));
        for (const auto& [tag, valor] : c.valores)
            EXPECT_EQ(valor(nota->NFSe()).texto(2), texto(x, tag)) << tag;
        // From the note alone: the text it was read from no longer stands behind it.
        nota->NFSe().dpsLido.clear();
        QString escrito;
        ASSERT_NO_THROW(escrito = nota->GerarXML());
        talvex::nfse::TNotaFiscal* outra = nullptr;
        ASSERT_NO_THROW(outra = &ler(escrito));
        for (const auto& [tag, valor] : c.valores) {
            EXPECT_EQ(texto(escrito, tag), texto(x, tag)) << tag;
            EXPECT_EQ(valor(outra->NFSe()).texto(2), texto(x, tag)) << tag;
        }
    }
}

TEST_F(DPSIdaEVolta, RecusasNomeiamElementoETexto) {
    versao(TVersaoNFSe::ve101);
    struct Caso {
        const char* de;
        const char* para;
        std::vector<const char*> mensagem;
    };
    const Caso casos[] = {
        {"<nDPS>41</nDPS>", "<nDPS>4A</nDPS>", {"nDPS", "'4A'"}},
        {"<nDPS>41</nDPS>", "<nDPS></nDPS>", {"nDPS", "''"}},
        {"<prest><CNPJ>12345678000195</CNPJ><IM>123</IM><email>fiscal@prestadora.com.br</email><regTrib>"
         "<opSimpNac>1</opSimpNac><regEspTrib>0</regEspTrib></regTrib></prest>",
         "<prest></prest>",
         {"prest", "''"}},
        {"<prest><CNPJ>12345678000195</CNPJ><IM>123</IM><email>fiscal@prestadora.com.br</email><regTrib>"
         "<opSimpNac>1</opSimpNac><regEspTrib>0</regEspTrib></regTrib></prest>",
         "<prest/>",
         {"prest", "''"}},
        {"<vServ>3.64</vServ>", "<vServ>3,64</vServ>", {"vServ", "'3,64'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        QString x = documento("dps_regime_normal.xml");
        ASSERT_TRUE(x.contains(QLatin1String(c.de))) << c.de;
        x.replace(QLatin1String(c.de), QLatin1String(c.para));
        try {
            ler(x);
            ADD_FAILURE() << "lida";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            for (const char* t : c.mensagem)
                EXPECT_TRUE(m.contains(QString::fromUtf8(t))) << e.what();
        }
    }
}

} // namespace
