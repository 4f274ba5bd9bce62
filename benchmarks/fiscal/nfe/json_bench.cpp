// An NF-e of 990 items through the JSON form: the writer over the model and the reader over the text it
// wrote, each beside its floor in alternating blocks of the same run: for the reader the bare JSON tree
// parsed from the same text, without a document; for the writer the same text written from that bare tree.

#include "alternado.h"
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

using talvex::bench::segundos;

void BM_NFeJsonGerar990Itens(benchmark::State& state) {
    TNFe nfe;
    if (!documento990(nfe)) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    const std::unique_ptr<TRUVeJSONObject> arvore = TRUVeJSONObject::Parse(json990());
    if (!arvore) {
        state.SkipWithError("the written JSON does not parse");
        return;
    }
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { benchmark::DoNotOptimize(TNFeJSONWriter(nfe).GerarJSON()); }); },
        [&] { return segundos([&] { benchmark::DoNotOptimize(arvore->ToJSON()); }); });
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
}
BENCHMARK(BM_NFeJsonGerar990Itens)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_NFeJsonLer990Itens(benchmark::State& state) {
    const QString& json = json990();
    if (json.isEmpty()) {
        state.SkipWithError("fixture nfe/nfe_layout4.xml not found");
        return;
    }
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TNFe nfe;
                TNFeJSONReader(nfe).LerJSON(json);
                benchmark::DoNotOptimize(nfe.Det.Count());
            });
        },
        [&] { return segundos([&] { benchmark::DoNotOptimize(TRUVeJSONObject::Parse(json)); }); });
    state.SetItemsProcessed(int64_t(state.iterations()) * kItens);
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size() * 2);
}
BENCHMARK(BM_NFeJsonLer990Itens)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
