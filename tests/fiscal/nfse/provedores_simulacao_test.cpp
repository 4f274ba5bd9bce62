// Every provider of the program's registration table, run against the simulated municipality: each query
// and cancellation it offers reaches the city with the certificate, a city's fault comes back in the
// answer's errors (never as an exception), and no secret of the issuer lands in a saved file. The table is
// the built-in one plus the own-layout family's test provider, so a provider joins this run by registering.

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "provedor_proprio_teste.h"

#include <map>

using namespace talvex::nfse::teste;
using talvex::nfse::providers::FabricaProvedor;

namespace {

std::map<std::string, FabricaProvedor>& fabricasInternas() {
    struct Coletor : talvex::nfse::providers::RegistroProvedores {
        std::map<std::string, FabricaProvedor> fabricas;
        void Registrar(const QString& classe, FabricaProvedor fabrica) override {
            fabricas[classe.toStdString()] = std::move(fabrica);
        }
    };
    static Coletor c = [] {
        Coletor r;
        for (auto f : talvex::nfse::providers::registrosInternos())
            f(r);
        // The family bases stand on the test provider until the municipal providers join.
        registrarProvedorProprioTeste(r);
        return r;
    }();
    return c.fabricas;
}

std::vector<std::string> classesInternas() {
    std::vector<std::string> r;
    for (const auto& [nome, f] : fabricasInternas())
        r.push_back(nome);
    return r;
}

void apontar(talvex::nfse::TWebserviceInfo& w, const QString& url) {
    for (QString* s : {&w.Recepcionar,
                       &w.ConsultarLote,
                       &w.ConsultarNFSeRps,
                       &w.ConsultarSituacao,
                       &w.ConsultarNFSe,
                       &w.ConsultarNFSePorChave,
                       &w.ConsultarNFSePorFaixa,
                       &w.ConsultarNFSeServicoPrestado,
                       &w.ConsultarNFSeServicoTomado,
                       &w.ConsultarLinkNFSe,
                       &w.CancelarNFSe,
                       &w.GerarNFSe,
                       &w.RecepcionarSincrono,
                       &w.SubstituirNFSe,
                       &w.GerarToken,
                       &w.EnviarEvento,
                       &w.ConsultarEvento,
                       &w.ConsultarDFe,
                       &w.ConsultarParam,
                       &w.ConsultarSeqRps,
                       &w.ObterDANFSE})
        *s = url;
}

class ProvedorRegistrado : public TransporteNFSe, public ::testing::WithParamInterface<std::string> {};

} // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProvedorRegistrado);

TEST_P(ProvedorRegistrado, OffersReachTheCityAndFaultsComeBackAsErrors) {
    const FabricaProvedor fabrica = fabricasInternas().at(GetParam());
    nfse->SetFabricaProvider([fabrica](TRUVeNFSeX& c) { return fabrica(c); });
    ASSERT_TRUE(nfse->SetProvider());
    auto& ws = nfse->Provider()->GetConfigWebServices();
    apontar(ws.Producao(), sim->url(QStringLiteral("/ws/p")));
    apontar(ws.Homologacao(), sim->url(QStringLiteral("/ws/p")));
    sim->responder(
        QStringLiteral("/ws/p"),
        xml(NFSeSimulador::faultSoap11(QStringLiteral("soap:Server"), QStringLiteral("Indisponível")), 500));
    const auto& s = nfse->Provider()->GetConfigGeral().ServicosDisponibilizados();
    talvex::nfse::TWebServices& r = nfse->WebService();
    struct Caso {
        const char* nome;
        bool oferecido;
        std::function<void()> chamar;
        talvex::nfse::TNFSeWebserviceResponse* resposta;
    };
    talvex::nfse::TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("1");
    canc.CodCancelamento = QStringLiteral("1");
    const std::vector<Caso> casos = {
        {"situação", s.ConsultarSituacao,
         [&] { nfse->ConsultarSituacao(QStringLiteral("1"), QStringLiteral("1")); }, &r.ConsultaSituacao()},
        {"lote", s.ConsultarLote, [&] { nfse->ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("1")); },
         &r.ConsultaLoteRps()},
        {"RPS", s.ConsultarRps,
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")); },
         &r.ConsultaNFSeporRps()},
        {"NFS-e", s.ConsultarNfse, [&] { nfse->ConsultarNFSePorNumero(QStringLiteral("1")); },
         &r.ConsultaNFSe()},
        {"cancelamento", s.CancelarNfse, [&] { nfse->CancelarNFSe(canc); }, &r.CancelaNFSe()},
        {"parâmetros", s.ConsultarParam,
         [&] {
             nfse->ConsultarParametros(TParamMunic::pmAliquota, QStringLiteral("0101"),
                                       QDateTime::currentDateTime(), {});
         },
         &r.ConsultarParam()},
        {"sequencial", s.ConsultarSeqRps, [&] { nfse->ConsultarSeqRps(); }, &r.ConsultarSeqRps()},
        {"DANFSe", s.ObterDANFSE, [&] { nfse->ObterDANFSE(QStringLiteral("1")); }, &r.ObterDANFSE()},
    };
    for (const Caso& k : casos) {
        if (!k.oferecido)
            continue;
        SCOPED_TRACE(k.nome);
        const size_t antes = sim->requisicoes().size();
        EXPECT_NO_THROW(k.chamar());
        const auto reqs = sim->requisicoes();
        ASSERT_GT(reqs.size(), antes);
        if (nfse->Provider()->GetConfigGeral().UseCertificateHTTP)
            EXPECT_FALSE(reqs.back().clientSubject.empty());
        EXPECT_GT(k.resposta->Erros().Count(), 0);
    }
    for (const QByteArray& f : arquivos())
        EXPECT_FALSE(f.contains(kSenha));
}

INSTANTIATE_TEST_SUITE_P(Tabela, ProvedorRegistrado, ::testing::ValuesIn(classesInternas()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
