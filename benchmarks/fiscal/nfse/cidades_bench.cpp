// Choosing a city in the built-in table (the table parsed once per process, shared by the settings, the
// component and the provider's configuration), beside a plain loop that only trims the same lines and picks
// out the section headers (the floor), in alternating blocks of the same run. "leituras_na_medida" counts the
// tables parsed while the lookups ran (0 when choosing a city costs no parse), "leituras_no_processo" those
// parsed since the program started.
#include "alternado.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <benchmark/benchmark.h>

namespace {

class ComponenteNFSe : public TRUVeDFe {
public:
    TGeralConfNFSe& Geral() { return static_cast<TConfiguracoesNFSe&>(Configuracoes()).Geral(); }
    QStringList& Params() { return Configuracoes().WebServices->Params; }
    // The built-in table; no program folder to look in without an application object.
    void tabelaInterna() {
        Configuracoes().Arquivos->SetIniServicos(QStringLiteral("/nonexistent/cidades.ini"));
    }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        return std::make_unique<TConfiguracoesNFSe>(this);
    }
};

using talvex::bench::segundos;

void BM_Cidades_Consulta(benchmark::State& state) {
    ComponenteNFSe comp;
    comp.tabelaInterna();
    comp.Geral().LayoutNFSe = RUVeNFSeXConversao::TLayoutNFSe::lnfsPadraoNacionalv101;
    comp.Geral().SetCodigoMunicipio(5300108); // loads the built-in table once
    benchmark::DoNotOptimize(
        talvex::nfse::TabelaCidadesDoPrograma().SectionExists(QStringLiteral("3550308")));
    const int antes = talvex::nfse::TabelaCidades::Leituras();
    bool alterna = false;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                alterna = !alterna;
                comp.Geral().SetCodigoMunicipio(alterna ? 3550308 : 3304557);
                benchmark::DoNotOptimize(comp.Geral().xMunicipio());
            });
        },
        [&] {
            return segundos([&] {
                const QString texto = comp.Params().join(QLatin1Char('\n'));
                int secoes = 0;
                for (QStringView linha : QStringView(texto).split(QLatin1Char('\n')))
                    if (linha.trimmed().startsWith(QLatin1Char('[')))
                        ++secoes;
                benchmark::DoNotOptimize(secoes);
            });
        });
    state.counters["leituras_na_medida"] = talvex::nfse::TabelaCidades::Leituras() - antes;
    state.counters["leituras_no_processo"] = talvex::nfse::TabelaCidades::Leituras();
}
BENCHMARK(BM_Cidades_Consulta)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
