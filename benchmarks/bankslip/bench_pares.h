#pragma once
// A figure and its floor measured in the same run: blocks alternate between the program and the plain code
// (which runs first swaps every block), and the medians and minimums of both are reported with their ratio.

#include "bench_mode.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace talvex::bench::bank {

inline double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs `programa` and `piso` once each before the clock (the memory both touch is grown, as a second file of
// a session finds it), then `blocos` alternating blocks; each block times one run of each.
inline void alternar(benchmark::State& state, int64_t linhas, const std::function<void()>& programa,
                     const std::function<void()>& piso, int blocos = 15) {
    using clock = std::chrono::steady_clock;
    const auto tempo = [](const std::function<void()>& f) {
        const auto t0 = clock::now();
        f();
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    programa();
    piso();
    const int n = talvex::bench::iterations(blocos);
    std::vector<double> p, f;
    for (auto _ : state) {
        for (int b = 0; b < n; ++b) {
            if (b % 2 == 0) {
                p.push_back(tempo(programa));
                f.push_back(tempo(piso));
            } else {
                f.push_back(tempo(piso));
                p.push_back(tempo(programa));
            }
        }
    }
    const double pMed = medianOf(p), fMed = medianOf(f);
    const double pMin = *std::min_element(p.begin(), p.end()), fMin = *std::min_element(f.begin(), f.end());
    const auto mlps = [&](double s) { return double(linhas) / s / 1e6; };
    state.counters["Mlines/s_med"] = mlps(pMed);
    state.counters["Mlines/s_min"] = mlps(pMin);
    state.counters["floor_Mlines/s_med"] = mlps(fMed);
    state.counters["floor_Mlines/s_min"] = mlps(fMin);
    state.counters["x_floor_med"] = pMed / fMed;
    state.counters["x_floor_min"] = pMin / fMin;
}

} // namespace talvex::bench::bank
