// Ten million city-code lookups each way over the compiled table, beside a loop that only formats the same
// number of results (the floor: every lookup returns a new text), in alternating blocks of the same run.
#include "alternado.h"
#include "bench_mode.h"
#include "fiscal/nfse/tom_ibge.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kVezes = 10000000;
// Codes spread over every state, a few without a city among them.
constexpr int kIbge[] = {1100015, 1302603, 2304400, 2611606, 2927408, 3106200, 3304557, 3550308,
                         4106902, 4205407, 4314902, 5002704, 5208707, 5300108, 3550309};

using talvex::bench::segundos;

// The floor: the same number of results formatted, nothing looked up.
double soFormatar() {
    return segundos([] {
        for (int i = 0; i < kVezes; ++i)
            benchmark::DoNotOptimize(QString::number(kIbge[i % std::size(kIbge)]));
    });
}

void BM_TOM_IBGEParaTOM(benchmark::State& state) {
    talvex::bench::Alternar(
        state,
        [] {
            return segundos([] {
                for (int i = 0; i < kVezes; ++i)
                    benchmark::DoNotOptimize(TraduzirIBGEParaTOM(kIbge[i % std::size(kIbge)]));
            });
        },
        soFormatar);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVezes);
}
BENCHMARK(BM_TOM_IBGEParaTOM)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

void BM_TOM_TOMParaIBGE(benchmark::State& state) {
    const QString tom[] = {QStringLiteral("0033"), QStringLiteral("7107"), QStringLiteral("9701"),
                           QStringLiteral("319"),  QStringLiteral("8105"), QStringLiteral("$270D")};
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                for (int i = 0; i < kVezes; ++i)
                    benchmark::DoNotOptimize(TraduzirTOMParaIBGE(tom[i % std::size(tom)]));
            });
        },
        soFormatar);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVezes);
}
BENCHMARK(BM_TOM_TOMParaIBGE)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

} // namespace

BENCHMARK_MAIN();
