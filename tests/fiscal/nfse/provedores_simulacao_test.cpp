// Every provider of the program's registration table, run against the simulated municipality from its own
// fixture folder (its city table and its city's fault): each query, cancellation and event it offers
// reaches the city with the certificate, the city's fault comes back in the answer's errors (never as an
// exception), and no secret of the issuer lands in a saved file. The table is the built-in one plus the
// families' test providers, so a provider joins this run by registering, and fails it without fixtures.

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "provedor_proprio_teste.h"
#include "test_paths.h"

#include <QDir>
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

class ProvedorRegistrado : public TransporteNFSe, public ::testing::WithParamInterface<std::string> {};

} // namespace

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProvedorRegistrado);

TEST_P(ProvedorRegistrado, OffersReachTheCityAndFaultsComeBackAsErrors) {
    const QDir pasta(
        talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + QString::fromStdString(GetParam())));
    QFile cidades(pasta.filePath(QStringLiteral("cidades.ini"))),
        falha(pasta.filePath(QStringLiteral("falha.http")));
    ASSERT_TRUE(cidades.open(QIODevice::ReadOnly) && falha.open(QIODevice::ReadOnly))
        << "sem fixtures em " << pasta.path().toStdString();
    talvex::nfse::TabelaCidades argumentos;
    QFile arqArgumentos(pasta.filePath(QStringLiteral("argumentos.ini")));
    if (arqArgumentos.open(QIODevice::ReadOnly))
        argumentos.Carregar(QString::fromUtf8(arqArgumentos.readAll()));
    const auto argumento = [&](const char* chave) {
        return argumentos.ReadString(QStringLiteral("Argumentos"), QLatin1String(chave), QStringLiteral("1"));
    };

    // The city's fault on every address under the provider's base.
    const QString base = QStringLiteral("/ws/") + QString::fromStdString(GetParam());
    const QByteArray bruto = falha.readAll();
    const QList<QByteArray> linha = bruto.left(bruto.indexOf('\n')).split(' ');
    NFSeResposta f;
    f.status = linha.value(0).toInt();
    f.contentType = bruto.left(bruto.indexOf('\n')).mid(linha.value(0).size() + 1).toStdString();
    f.body = bruto.mid(bruto.indexOf('\n') + 1).toStdString();
    sim->rota("GET", (base + QStringLiteral("(/.*)?")).toStdString(), {},
              [f](talvex::test::NFSeRequisicao&) { return f; });
    sim->rota("POST", (base + QStringLiteral("(/.*)?")).toStdString(), {},
              [f](talvex::test::NFSeRequisicao&) { return f; });

    const FabricaProvedor fabrica = fabricasInternas().at(GetParam());
    nfse->SetFabricaProvider([fabrica](TRUVeNFSeX& c) { return fabrica(c); });
    TConfiguracoesNFSe& conf = nfse->Configuracoes();
    conf.WebServices().Params = QString::fromUtf8(cidades.readAll())
                                    .replace(QStringLiteral("{{url}}"), sim->url(base))
                                    .split(QLatin1Char('\n'));
    if (argumentos.ValueExists(QStringLiteral("Argumentos"), QStringLiteral("Schemas"))) {
        conf.Geral().MontarPathSchema = false;
        conf.Arquivos().SetPathSchemas(talvex::test::schemaPath(argumento("Schemas")) + QLatin1Char('/'));
    }
    conf.Geral().Emitente.CNPJ = QStringLiteral("12345678000195");
    conf.Geral().SetCodigoMunicipio(9999999);
    ASSERT_TRUE(nfse->Provider());
    const QString chave = argumento("Chave");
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
    talvex::nfse::TInfEvento evento;
    evento.pedRegEvento.tpAmb = 2;
    evento.pedRegEvento.verAplic = QStringLiteral("Talvex 1.0");
    evento.pedRegEvento.dhEvento = QDateTime::currentDateTime();
    evento.pedRegEvento.chNFSe = chave;
    evento.pedRegEvento.nPedRegEvento = 1;
    evento.pedRegEvento.cMotivo = 1;
    evento.pedRegEvento.xMotivo = QStringLiteral("Motivo do evento de teste");
    const std::vector<Caso> casos = {
        {"situação", s.ConsultarSituacao,
         [&] { nfse->ConsultarSituacao(QStringLiteral("1"), QStringLiteral("1")); }, &r.ConsultaSituacao()},
        {"lote", s.ConsultarLote, [&] { nfse->ConsultarLoteRps(QStringLiteral("1"), QStringLiteral("1")); },
         &r.ConsultaLoteRps()},
        {"RPS", s.ConsultarRps,
         [&] { nfse->ConsultarNFSePorRps(argumento("Rps"), QStringLiteral("1"), QStringLiteral("1")); },
         &r.ConsultaNFSeporRps()},
        {"NFS-e", s.ConsultarNfse, [&] { nfse->ConsultarNFSePorNumero(QStringLiteral("1")); },
         &r.ConsultaNFSe()},
        {"NFS-e por chave", s.ConsultarNfseChave, [&] { nfse->ConsultarNFSePorChave(chave); },
         &r.ConsultaNFSe()},
        {"cancelamento", s.CancelarNfse, [&] { nfse->CancelarNFSe(canc); }, &r.CancelaNFSe()},
        {"evento", s.EnviarEvento, [&] { nfse->EnviarEvento(evento); }, &r.EnviarEvento()},
        {"consulta de evento", s.ConsultarEvento, [&] { nfse->ConsultarEvento(chave); },
         &r.ConsultarEvento()},
        {"DF-e", s.ConsultarDFe, [&] { nfse->ConsultarDFe(0); }, &r.ConsultarDFe()},
        {"parâmetros", s.ConsultarParam,
         [&] {
             nfse->ConsultarParametros(TParamMunic::pmAliquota, QStringLiteral("0101"),
                                       QDateTime::currentDateTime(), {});
         },
         &r.ConsultarParam()},
        {"sequencial", s.ConsultarSeqRps, [&] { nfse->ConsultarSeqRps(); }, &r.ConsultarSeqRps()},
        {"DANFSe", s.ObterDANFSE, [&] { nfse->ObterDANFSE(chave); }, &r.ObterDANFSE()},
    };
    int oferecidos = 0;
    for (const Caso& k : casos) {
        if (!k.oferecido)
            continue;
        ++oferecidos;
        SCOPED_TRACE(k.nome);
        const size_t antes = sim->requisicoes().size();
        EXPECT_NO_THROW(k.chamar());
        const auto reqs = sim->requisicoes();
        ASSERT_GT(reqs.size(), antes)
            << (k.resposta->Erros().Count() ? k.resposta->Erros()[0]->Descricao.toStdString()
                                            : std::string());
        if (nfse->Provider()->GetConfigGeral().UseCertificateHTTP)
            EXPECT_FALSE(reqs.back().clientSubject.empty());
        EXPECT_GT(k.resposta->Erros().Count(), 0);
    }
    EXPECT_GT(oferecidos, 0);
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kSenha));
}

INSTANTIATE_TEST_SUITE_P(Tabela, ProvedorRegistrado, ::testing::ValuesIn(classesInternas()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
