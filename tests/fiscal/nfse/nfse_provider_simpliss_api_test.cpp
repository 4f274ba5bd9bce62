// SimplISS's own API in its simulated city: the national DPS with its series in five digits, the event
// request of its own form posted to the national event path, its answer, and plain-text answers read as the
// API's error object.

#include "provedor_municipal_fixture.h"
#include "provedor_nacional_fixture.h"

#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/nfse_requisicoes.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::nfse::providers::TRUVeNFSeProviderSimplISSAPIPropria;
using namespace RUVeNFSeXConversao;

namespace {

const QString kNsSimplISS = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
const QString kChaveSimplISS = QStringLiteral("35503082123456780001950000000000000000000000000017");

QString arquivoSimplISS(const char* nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The request alone, out of its declaration and signature, without nPedRegEvento: the API's own element
// beside the 1.01 request, which that package does not have.
QString pedidoSemAssinaturaSimplISS(const QString& xml) {
    QString r = xml;
    r.remove(QRegularExpression(QStringLiteral("<nPedRegEvento>[0-9]{3}</nPedRegEvento>")));
    r.remove(QRegularExpression(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)")));
    r.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>")));
    return r;
}

class SimplISSApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().RetirarAcentos = false;
        prov = montar<TRUVeNFSeProviderSimplISSAPIPropria>(
            QStringLiteral("TRUVeNFSeProviderSimplISSAPIPropria"), QStringLiteral("nfse/nacional/v1.01"));
    }
    void responderEvento(const std::string& corpo, const char* tipo = "application/json") {
        const QString caminho =
            kBase + QStringLiteral("/nfse/") + kChaveSimplISS + QStringLiteral("/eventos");
        NFSeResposta r;
        r.status = 200;
        r.contentType = tipo;
        r.body = corpo;
        sim->esquecerRespostas(caminho);
        sim->responder(caminho, r);
    }
    // The request of the last post, inflated.
    QString pedidoEnviado() const {
        const QByteArray b64 = QJsonDocument::fromJson(QByteArray::fromStdString(ultima().body))
                                   .object()
                                   .value(QStringLiteral("pedidoRegistroEventoXmlGZipB64"))
                                   .toString()
                                   .toLatin1();
        return QString::fromUtf8(DFeDescompactar(QByteArray::fromBase64(b64), 1 << 22));
    }
    TNFSeEnviarEventoResponse& enviar(TtpEvento tipo, int sequencia) {
        TInfEvento e;
        e.pedRegEvento.tpAmb = 2;
        e.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
        e.pedRegEvento.dhEvento = QDateTime(QDate(2026, 3, 6), QTime(8, 30, 0));
        e.pedRegEvento.chNFSe = kChaveSimplISS;
        e.pedRegEvento.tpEvento = tipo;
        e.pedRegEvento.nPedRegEvento = sequencia;
        e.pedRegEvento.cMotivo = 1;
        e.pedRegEvento.xMotivo = QStringLiteral("Nota emitida errada");
        e.pedRegEvento.chSubstituta = kChaveSimplISS;
        nfse->EnviarEvento(e);
        return nfse->WebService().EnviarEvento();
    }
    std::shared_ptr<TRUVeNFSeProviderSimplISSAPIPropria> prov;
};

const std::string kEventoAceitoSimplISS =
    R"({"tipoAmbiente":2,"versaoAplicativo":"1","dataHoraProcessamento":"2026-03-06T08:31:00-03:00"})";

} // namespace

// The series is written in five digits, the rest of the national DPS as it is.
TEST_F(SimplISSApi, DpsSeriesInFiveDigits) {
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(arquivoSimplISS("dps_v1.01.xml")));
    conferirRps(*prov, nfse->NotasFiscais()[0]->NFSe(),
                {QStringLiteral("<serie>00001</serie><nDPS>23</nDPS>")},
                {QStringLiteral("<serie>1</serie>")});
}

// Every kind of event: the request signed, valid against its package, its number written (1 when unset),
// rejection motives inside infRej, posted to the key's event path; only an accepted cancellation or
// substitution cancels the note, and an answer with errors cancels nothing.
TEST_F(SimplISSApi, EventsSentAndTheirAnswersRead) {
    const std::string comErro =
        R"({"dataHoraProcessamento":"2026-03-06T08:31:00-03:00","erros":[{"codigo":"E0840","descricao":"Nota já cancelada"}]})";
    struct Caso {
        const char* nome;
        TtpEvento tipo;
        int sequencia;
        std::string resposta;
        QStringList presentes;
        QStringList erros;
        bool cancelada;
    };
    for (const Caso& k : std::vector<Caso>{
             {"cancellation, number unset",
              TtpEvento::teCancelamento,
              0,
              kEventoAceitoSimplISS,
              {QStringLiteral(
                  "<nPedRegEvento>001</nPedRegEvento><e101101><xDesc>Cancelamento de NFS-e</xDesc>"
                  "<cMotivo>1</cMotivo>")},
              {},
              true},
             {"substitution, third request",
              TtpEvento::teCancelamentoSubstituicao,
              3,
              kEventoAceitoSimplISS,
              {QStringLiteral("<nPedRegEvento>003</nPedRegEvento><e105102>"),
               QStringLiteral("<cMotivo>01</cMotivo>"), QStringLiteral("<chSubstituta>") + kChaveSimplISS},
              {},
              true},
             {"taker rejection",
              TtpEvento::teRejeicaoTomador,
              1,
              kEventoAceitoSimplISS,
              {QStringLiteral("<infRej><cMotivo>1</cMotivo><xMotivo>Nota emitida errada</xMotivo></infRej>")},
              {},
              false},
             {"cancellation refused",
              TtpEvento::teCancelamento,
              1,
              comErro,
              {QStringLiteral("<nPedRegEvento>001</nPedRegEvento>")},
              {QStringLiteral("E0840")},
              false},
         }) {
        SCOPED_TRACE(k.nome);
        responderEvento(k.resposta);
        TNFSeEnviarEventoResponse& r = enviar(k.tipo, k.sequencia);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        const auto q = ultima();
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(
            q.path,
            (kBase + QStringLiteral("/nfse/") + kChaveSimplISS + QStringLiteral("/eventos")).toStdString());
        const QString pedido = pedidoEnviado();
        EXPECT_TRUE(pedido.contains(QStringLiteral("<infPedReg Id=\"PRE") + kChaveSimplISS +
                                    tpEventoToStr(k.tipo).remove(QLatin1Char('e')) + QStringLiteral("\">")))
            << pedido.toStdString();
        for (const QString& p : k.presentes)
            EXPECT_TRUE(pedido.contains(p)) << p.toStdString() << "\n" << pedido;
        EXPECT_FALSE(pedido.contains(QLatin1Char('\n')));
        EXPECT_EQ(xmlsec(pedido, kNsSimplISS, {kNsSimplISS + QStringLiteral(":infPedReg")}), QString())
            << pedido.toStdString();
        // A rejection's infRej is the first layout's form, which the 1.01 package does not take.
        if (!pedido.contains(QStringLiteral("<infRej>")))
            EXPECT_EQ(
                talvex::test::SefazSimulador::validar(
                    talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/pedRegEvento_v1.01.xsd")),
                    pedidoSemAssinaturaSimplISS(pedido))
                    .toStdString(),
                "")
                << pedido.toStdString();
        EXPECT_EQ(r.SucessoCanc, k.cancelada);
        EXPECT_EQ(r.DescSituacao == QStringLiteral("Nota Cancelada"), k.cancelada)
            << r.DescSituacao.toStdString();
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.tpEvento, k.tipo);
            EXPECT_EQ(r.Data,
                      QDateTime::fromString(QStringLiteral("2026-03-06T08:31:00-03:00"), Qt::ISODate));
        }
    }

    const size_t antes = sim->requisicoes().size();
    TInfEvento vazio;
    nfse->EnviarEvento(vazio);
    EXPECT_EQ(codigos(nfse->WebService().EnviarEvento().Erros()), QStringList{QStringLiteral("X004")});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// What the API may send instead of its JSON: a plain-text message or broken JSON is its error "E9999" with
// that text, XML a reading error; none of them cancels the note.
TEST_F(SimplISSApi, AnswersThatAreNotTheApisObject) {
    struct Caso {
        const char* nome;
        std::string corpo;
        const char* tipo;
        QString erro;
        QString texto;
    };
    for (const Caso& k : std::vector<Caso>{
             {"plain text", "Serviço em manutenção até 22h", "text/plain", QStringLiteral("E9999"),
              QString::fromUtf8("Serviço em manutenção até 22h")},
             {"xml", "<?xml version=\"1.0\"?>\n<erro>\n  <msg>falha</msg>\n</erro>", "text/xml",
              QStringLiteral("X999"), QStringLiteral("JSON")},
             {"truncated json", R"({"dataHoraProcessamento":"2026-03-06T08:3)", "application/json",
              QStringLiteral("E9999"), QStringLiteral("2026-03-06T08:3")},
         }) {
        SCOPED_TRACE(k.nome);
        responderEvento(k.corpo, k.tipo);
        TNFSeEnviarEventoResponse& r = enviar(TtpEvento::teCancelamento, 1);
        ASSERT_EQ(codigos(r.Erros()), QStringList{k.erro}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.texto)) << textos(r.Erros());
        EXPECT_FALSE(r.SucessoCanc);
        EXPECT_NE(r.DescSituacao, QStringLiteral("Nota Cancelada"));
    }
}
