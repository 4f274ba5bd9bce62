// The national DPS along the component's own road: a document read and written again holds every value it
// held (a provider outside the Simples with a federal retention, one of the Simples, a note without taker),
// its identifier follows its cLocEmi, and the instants read, written, sent and stored are the document's
// whatever zone the machine is set to (the suite also runs under three zones).

#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "provedor_nacional_fixture.h"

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
