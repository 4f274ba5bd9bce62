// An NF-e of 990 items through the INI form: the writer over the model and the reader over the text it
// wrote, beside the floor of the same run: the bare INI object built from the same lines, without a
// document (what any reader of the form pays before the first key).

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

void BM_NFeIniGravar990Itens(benchmark::State& state) {
    TNFe nfe;
    if (!documento990(nfe)) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TNFeIniWriter(nfe).GravarIni());
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
}
BENCHMARK(BM_NFeIniGravar990Itens)->Unit(benchmark::kMillisecond);

void BM_NFeIniLer990Itens(benchmark::State& state) {
    const QString& ini = texto990();
    if (ini.isEmpty()) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    for (auto _ : state) {
        TNFe nfe;
        TNFeIniReader(nfe).LerIni(ini);
        benchmark::DoNotOptimize(nfe.Det.Count());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
    state.SetBytesProcessed(int64_t(state.iterations()) * ini.size() * 2);
}
BENCHMARK(BM_NFeIniLer990Itens)->Unit(benchmark::kMillisecond);

// The floor: the same text split into lines and loaded into the INI object, no key looked up.
void BM_IniTextoSo990Itens(benchmark::State& state) {
    const QString& ini = texto990();
    for (auto _ : state) {
        const talvex::nfe::ini::IniTexto t(talvex::dfe::carregarLinhasIni(ini));
        benchmark::DoNotOptimize(t.existe(QStringLiteral("Produto990")));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ini.size() * 2);
}
BENCHMARK(BM_IniTextoSo990Itens)->Unit(benchmark::kMillisecond);

} // namespace
