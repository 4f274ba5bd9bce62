// Tiplan's own API in its simulated city: the national DPS gzipped from its UTF-8 bytes and posted to the
// endpoint itself, the query by DPS a GET of "/" + its number, and the API's {"Message":...} refusals.

#include "provedor_municipal_fixture.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::nfse::providers::TRUVeNFSeProviderTiplanAPIPropria;
using namespace RUVeNFSeXConversao;

namespace {

const QString kNsTiplan = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");

class TiplanApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<TRUVeNFSeProviderTiplanAPIPropria>(QStringLiteral("TRUVeNFSeProviderTiplanAPIPropria"),
                                                  QStringLiteral("nfse/nacional/v1.01"));
        nfse->Configuracoes().Geral().RetirarAcentos = false;
    }
    void responderTiplan(const QString& caminho, const std::string& corpo, int status = 200) {
        NFSeResposta r;
        r.status = status;
        r.contentType = "application/json";
        r.body = corpo;
        sim->esquecerRespostas(kBase + caminho);
        sim->responder(kBase + caminho, r);
    }
};

} // namespace

// The DPS goes to the endpoint itself, its accents intact through the gzip and signed; a refusal in the
// API's {"Message":...} form is its error "E9999" with that text, whatever the status.
TEST_F(TiplanApi, EmissionToTheEndpointAndTheApisRefusal) {
    for (int status : {400, 200}) {
        SCOPED_TRACE(status);
        responderTiplan(QString(), R"({"Message":"A requisição é inválida: \"serie\"."})", status);
        nfse->NotasFiscais().Clear();
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/dps_v1.01.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(
            QString::fromUtf8(f.readAll())
                .replace(QStringLiteral("Prestadora Ltda"), QString::fromUtf8("Prestação & Serviços Ltda"))));
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E9999")}) << textos(r.Erros());
        EXPECT_EQ(r.Erros()[0]->Descricao, QString::fromUtf8("A requisição é inválida: \"serie\"."));
        const auto q = ultima();
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.path, kBase.toStdString());
        const QByteArray b64 = QJsonDocument::fromJson(QByteArray::fromStdString(q.body))
                                   .object()
                                   .value(QStringLiteral("dpsXmlGZipB64"))
                                   .toString()
                                   .toLatin1();
        const QString dps = QString::fromUtf8(DFeDescompactar(QByteArray::fromBase64(b64), 1 << 22));
        EXPECT_TRUE(dps.contains(QString::fromUtf8("<xNome>Prestação &amp; Serviços Ltda</xNome>")))
            << dps.toStdString();
        EXPECT_EQ(xmlsec(dps, kNsTiplan, {kNsTiplan + QStringLiteral(":infDPS")}), QString())
            << dps.toStdString();
    }
}

// The query by DPS is a GET of "/" + the number; a number that is not digits only is refused before
// sending.
TEST_F(TiplanApi, QueryByDpsNumber) {
    responderTiplan(QStringLiteral("/15"), R"({"Message":"DPS não encontrada"})", 404);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(ultima().method, "GET");
    EXPECT_EQ(ultima().alvo, (kBase + QStringLiteral("/15")).toStdString());
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E9999")}) << textos(r.Erros());

    for (const char* numero : {"1/5", "", "15?x=1"}) {
        SCOPED_TRACE(numero);
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarNFSePorRps(QString::fromUtf8(numero), QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()),
                  QStringList{QStringLiteral("X102")});
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}
