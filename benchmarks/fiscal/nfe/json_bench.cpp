// An NF-e of 990 items through the JSON form: the writer over the model and the reader over the text it
// wrote, beside the floor of the same run: the bare JSON tree parsed from the same text, without a
// document.

#include "components/ruve_json.h"
#include "documento990.h"
#include "fiscal/nfe/nfe_json.h"

#include <benchmark/benchmark.h>

namespace {

using nfe_bench::documento990;
using nfe_bench::kItens;

const QString& json990() {
    static const QString t = [] {
        TNFe nfe;
        return documento990(nfe) ? TNFeJSONWriter(nfe).GerarJSON() : QString();
    }();
    return t;
}

void BM_NFeJsonGerar990Itens(benchmark::State& state) {
    TNFe nfe;
    if (!documento990(nfe)) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TNFeJSONWriter(nfe).GerarJSON());
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
}
BENCHMARK(BM_NFeJsonGerar990Itens)->Unit(benchmark::kMillisecond);

void BM_NFeJsonLer990Itens(benchmark::State& state) {
    const QString& json = json990();
    if (json.isEmpty()) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    for (auto _ : state) {
        TNFe nfe;
        TNFeJSONReader(nfe).LerJSON(json);
        benchmark::DoNotOptimize(nfe.Det.Count());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size() * 2);
}
BENCHMARK(BM_NFeJsonLer990Itens)->Unit(benchmark::kMillisecond);

// The floor: the same text parsed into the JSON tree, no member looked up.
void BM_JsonArvoreSo990Itens(benchmark::State& state) {
    const QString& json = json990();
    for (auto _ : state)
        benchmark::DoNotOptimize(TRUVeJSONObject::Parse(json));
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size() * 2);
}
BENCHMARK(BM_JsonArvoreSo990Itens)->Unit(benchmark::kMillisecond);

} // namespace
