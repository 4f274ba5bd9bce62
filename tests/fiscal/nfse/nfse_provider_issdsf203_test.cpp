// ISSDSF 2.03 and ISSCampinas 2.03 against the simulated city of each fixture folder: the ten requests in
// their "nfse:" operations (each, put into the ABRASF namespace, held to the 2.03 package, and signed as the
// provider says), the RPS each writes, and the city's answers in each wire form.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issdsf203.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "qstring_print.h"
#include "sefaz/sefaz_server.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Each class's city and how it answers: ISSDSF 2.03 escapes the ABRASF answer inside the operation's
// answer element, ISSCampinas 2.03 sends it as markup.
struct Classe203 {
    const char* nome;
    bool escapada;
};
const Classe203 kClasses203[] = {{"TRUVeNFSeProviderISSDSF203", true},
                                 {"TRUVeNFSeProviderISSCampinas203", false}};

class Cidade203 : public CidadeDoProvedor, public ::testing::WithParamInterface<Classe203> {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        const QString c = QString::fromLatin1(GetParam().nome);
        if (GetParam().escapada)
            prov = montar<pv::TRUVeNFSeProviderISSDSF203>(c, QStringLiteral("nfse/ABRASF/2.02"));
        else
            prov = montar<pv::TRUVeNFSeProviderISSCampinas203>(c, QStringLiteral("nfse/ABRASF/2.02"));
    }
    // The ABRASF answer of the operation as the class's city sends it.
    std::string respostaDe(const char* operacao, const QString& abrasf) const {
        return envelopeResposta(QStringLiteral("ns1:%1Response").arg(QLatin1String(operacao)),
                                QStringLiteral("xmlns:ns1=\"http://nfse.abrasf.org.br\""),
                                GetParam().escapada ? abrasf.toHtmlEscaped() : abrasf);
    }
    std::shared_ptr<TRUVeNFSeXProvider> prov;
};

INSTANTIATE_TEST_SUITE_P(Classes, Cidade203, ::testing::ValuesIn(kClasses203),
                         [](const ::testing::TestParamInfo<Classe203>& i) {
                             return std::string(i.param.nome);
                         });

// The message of a request with its root put into the ABRASF namespace (where the city's own elements stand
// without one), for the 2.03 package.
QString noNamespaceAbrasf(QString dados) {
    const QRegularExpression raiz(QStringLiteral("^(<\\?xml[^>]*>)?\\s*<(\\w+)"));
    const auto m = raiz.match(dados);
    EXPECT_TRUE(m.hasMatch()) << dados.toStdString();
    dados.insert(m.capturedEnd(2), QStringLiteral(" xmlns=\"") + kNsAbrasf + QLatin1Char('"'));
    return dados;
}

// A query's signature, which closes its root, taken off: the package describes the queries unsigned.
QString semAssinaturaDaRaiz(QString dados) {
    static const QRegularExpression fim(QStringLiteral("<Signature [\\s\\S]*</Signature>(</\\w+>)\\s*$"));
    return dados.replace(fim, QStringLiteral("\\1"));
}

} // namespace

// The manager: 2.03 of each system is its class.
TEST(ISSDSF203Gerenciador, TheClassOfTheVersion) {
    for (const auto& [sistema, classe] : {std::pair{"ISSDSF", "TRUVeNFSeProviderISSDSF203"},
                                          std::pair{"ISSCampinas", "TRUVeNFSeProviderISSCampinas203"}}) {
        SCOPED_TRACE(sistema);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade\nUF=MS\nProvedor=%1\nVersao=2.03\n")
                .arg(QLatin1String(sistema))
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        ASSERT_TRUE(p);
        if (QByteArray(sistema) == "ISSDSF")
            EXPECT_TRUE(dynamic_cast<pv::TRUVeNFSeProviderISSDSF203*>(p.get()));
        else
            EXPECT_TRUE(dynamic_cast<pv::TRUVeNFSeProviderISSCampinas203*>(p.get()));
    }
}

// The ten requests: each in its operation element, the message as markup (never escaped), no root declaring
// a namespace, valid against the 2.03 package once put into the ABRASF namespace, and every signature
// verified; ISSDSF's RPS declare the ABRASF namespace, ISSCampinas's none, and ISSCampinas signs each RPS
// of a batch.
TEST_P(Cidade203, TheTenRequests) {
    const bool dsf = GetParam().escapada;
    const QDateTime de(QDate(2024, 3, 1), QTime(0, 0)), ate(QDate(2024, 3, 31), QTime(0, 0));
    struct Caso {
        const char* operacao;
        const char* corpo;
        const char* raiz;
        std::function<void()> chamar;
    };
    const auto emitir = [this](TmodoEnvio modo) {
        nfse->NotasFiscais().Clear();
        novaNota(15);
        if (modo != TmodoEnvio::meUnitario)
            novaNota(16);
        nfse->Emitir(QStringLiteral("12"), modo, false);
    };
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3550308;
    canc.CodVerificacao = QStringLiteral("CV901");
    const Caso casos[] = {
        {"Recepcionar", "RecepcionarLoteRps", "EnviarLoteRpsEnvio",
         [&] { emitir(TmodoEnvio::meLoteAssincrono); }},
        {"RecepcionarSincrono", "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio",
         [&] { emitir(TmodoEnvio::meAutomatico); }},
        {"GerarNFSe", "GerarNfse", "GerarNfseEnvio", [&] { emitir(TmodoEnvio::meUnitario); }},
        {"ConsultarLote", "ConsultarLoteRps", "ConsultarLoteRpsEnvio",
         [&] { nfse->ConsultarLoteRps(QStringLiteral("P-12"), QStringLiteral("12")); }},
        {"ConsultarNFSePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsEnvio",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); }},
        {"ConsultarNFSePorFaixa", "ConsultarNfseFaixa", "ConsultarNfseFaixaEnvio",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9")); }},
        {"ConsultarNFSeServicoPrestado", "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoEnvio",
         [&] { nfse->ConsultarNFSeServicoPrestadoPorPeriodo(de, ate, 1, TtpPeriodo::tpEmissao); }},
        {"ConsultarNFSeServicoTomado", "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio",
         [&] { nfse->ConsultarNFSeServicoTomadoPorPeriodo(de, ate, 1, TtpPeriodo::tpEmissao); }},
        {"Cancelar", "CancelarNfse", "CancelarNfseEnvio", [&] { nfse->CancelarNFSe(canc); }},
        {"SubstituirNFSe", "SubstituirNfse", "SubstituirNfseEnvio",
         [&] {
             nfse->NotasFiscais().Clear();
             novaNota(17);
             TInfCancelamento sub = canc;
             sub.MotCancelamento = QStringLiteral("Valor errado");
             nfse->SubstituirNFSe(sub);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.operacao);
        k.chamar();
        const auto q = aceita(QString::fromLatin1(k.operacao));
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(
            corpo.contains(QStringLiteral("<nfse:%1 xmlns:nfse=\"http://nfse.abrasf.org.br\"><%2")
                               .arg(QLatin1String(k.corpo), QLatin1String(k.raiz))) ||
            corpo.contains(QStringLiteral("<nfse:%1><%2").arg(QLatin1String(k.corpo), QLatin1String(k.raiz))))
            << corpo.toStdString();
        const QString dados = q.dados;
        EXPECT_TRUE(dados.startsWith(QLatin1Char('<') + QLatin1String(k.raiz) + QLatin1Char('>')))
            << dados.toStdString();
        EXPECT_EQ(talvex::test::SefazSimulador::validar(
                      talvex::test::fixturePath(QStringLiteral("nfse/abrasf/nfse_v2-03.xsd")),
                      noNamespaceAbrasf(
                          QByteArray(k.raiz).startsWith("Consultar") ? semAssinaturaDaRaiz(dados) : dados))
                      .toStdString(),
                  "")
            << dados.toStdString();
        EXPECT_EQ(xmlsec(dados, dsf ? kNsAbrasf : QString()), QString()) << dados.toStdString();
        const int rps = int(dados.count(QStringLiteral("<InfDeclaracaoPrestacaoServico ")));
        EXPECT_EQ(int(dados.count(QStringLiteral("<Rps xmlns=\"") + kNsAbrasf + QLatin1Char('"'))),
                  dsf ? rps : 0);
        if (QByteArray(k.operacao) == "RecepcionarSincrono") {
            EXPECT_EQ(rps, 2);
            EXPECT_TRUE(dados.contains(QStringLiteral("<LoteRps Id=\"Lote_12\" versao=\"2.03\">")))
                << dados.toStdString();
            // The batch is signed, and ISSCampinas signs each of its RPS as well.
            EXPECT_EQ(int(dados.count(QStringLiteral("<Signature "))), dsf ? 1 : 3) << dados.toStdString();
        }
        if (QByteArray(k.operacao) == "ConsultarLote")
            EXPECT_TRUE(dados.contains(QRegularExpression(
                QStringLiteral("^<ConsultarLoteRpsEnvio><Prestador>.*</Prestador><Protocolo>P-12</Protocolo>"
                               "<Signature"))))
                << dados.toStdString();
    }
}

// The RPS each writes: the service description and its city once, after the national service code, and no
// NBS code under ISSDSF; ISSCampinas with its rates in two decimals and no namespace.
TEST_P(Cidade203, TheRpsWritten) {
    TNFSe& n = novaNota(15)->NFSe();
    n.Servico.CodigoServicoNacional = QStringLiteral("140101");
    n.Servico.CodigoNBS = QStringLiteral("123456789");
    n.Servico.Discriminacao = QStringLiteral("Conserto\r\nde motor");
    const QString depois = QStringLiteral("<CodigoServicoNacional>140101</CodigoServicoNacional>(<CodigoNbs>"
                                          "123456789</CodigoNbs>)?<Discriminacao>Conserto.{1,4}de motor"
                                          "</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>");
    const QStringList antes = {
        QStringLiteral("<Discriminacao>.*<Discriminacao>"),
        QStringLiteral("<CodigoMunicipio>3550308</CodigoMunicipio>.*<CodigoServicoNacional>")};
    if (GetParam().escapada)
        conferirRps(*prov, n,
                    {depois, QStringLiteral("^<Rps xmlns=\"") + kNsAbrasf + QStringLiteral("\">"),
                     QStringLiteral("<Aliquota>5.0000</Aliquota>")},
                    antes + QStringList{QStringLiteral("CodigoNbs")});
    else
        conferirRps(*prov, n, {depois, QStringLiteral("^<Rps>"), QStringLiteral("<Aliquota>5.00</Aliquota>")},
                    antes + QStringList{QStringLiteral("xmlns")});
}

// The city's answer to a batch: the note stored, the city's messages, and the bad answers of a new user's
// first days (a cut answer, an HTML page at 500, an empty body, a note of another RPS), each leaving the note
// as it was; ISSDSF's city escapes the answer, ISSCampinas's sends it as markup.
TEST_P(Cidade203, TheBatchAnswers) {
    emitirContraRespostas(
        QStringLiteral("RecepcionarSincrono"), false,
        [this](const QString& c) {
            return respostaDe("RecepcionarLoteRpsSincrono",
                              resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), c));
        },
        [this] {
            novaNota(15);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
        });
}
