// An NF-e of 990 items through the INI form: the writer over the model and the reader over the text it
// wrote, each beside its floor in alternating blocks of the same run: the writer's the same text assembled
// from its lines, the reader's the bare INI object built from the same lines, without a document (what any
// reader of the form pays before the first key).

#include "alternado.h"
#include "documento990.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfe/nfe_ini.h"
#include "fiscal/nfe/nfe_ini_forma.h"
#include "fiscal/nfe/nfe_model.h"

#include <benchmark/benchmark.h>

namespace {

using nfe_bench::documento990;
using nfe_bench::kItens;

const QString& texto990() {
    static const QString t = [] {
        TNFe nfe;
        return documento990(nfe) ? TNFeIniWriter(nfe).GravarIni() : QString();
    }();
    return t;
}

using talvex::bench::segundos;

// The writer beside its floor in alternating blocks: the same text assembled from its lines, each already
// formatted (what any writer of the form pays once the values are texts).
void BM_NFeIniGravar990Itens(benchmark::State& state) {
    TNFe nfe;
    if (!documento990(nfe)) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    const QStringList linhas = texto990().split(QLatin1Char('\n'));
    qsizetype tamanho = 0;
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { tamanho = TNFeIniWriter(nfe).GravarIni().size(); }); },
        [&] {
            return segundos([&] {
                QString t;
                for (const QString& l : linhas) {
                    t += l;
                    t += QLatin1Char('\n');
                }
                benchmark::DoNotOptimize(t.size());
            });
        });
    benchmark::DoNotOptimize(tamanho);
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
}
BENCHMARK(BM_NFeIniGravar990Itens)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_NFeIniLer990Itens(benchmark::State& state) {
    const QString& ini = texto990();
    if (ini.isEmpty()) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TNFe nfe;
                TNFeIniReader(nfe).LerIni(ini);
                benchmark::DoNotOptimize(nfe.Det.Count());
            });
        },
        [&] {
            return segundos([&] {
                const talvex::nfe::ini::IniTexto t(talvex::dfe::carregarLinhasIni(ini));
                benchmark::DoNotOptimize(t.existe(QStringLiteral("Produto990")));
            });
        });
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
    state.SetBytesProcessed(int64_t(state.iterations()) * ini.size() * 2);
}
BENCHMARK(BM_NFeIniLer990Itens)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
