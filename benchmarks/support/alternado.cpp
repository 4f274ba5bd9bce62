/*
 * Times two pieces of work in pairs and condenses both series into counters. Alternar collects the
 * seconds of each pair and, after the loop, divides the program's median and minimum by the
 * peer's, so a factor of 2 means the program took twice as long.
 */
#include "alternado.h"

#include <QElapsedTimer>
#include <algorithm>

namespace talvex::bench {

namespace {

// Takes a copy because sorting reorders it. An even count averages the middle pair: 1, 2, 3, 10
// gives 2.5.
double mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double minimo(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

double segundos(const std::function<void()>& trabalho) {
    QElapsedTimer t;
    t.start();
    trabalho();
    return double(t.nsecsElapsed()) / 1e9;
}

void Alternar(benchmark::State& state, const std::function<double()>& programa,
              const std::function<double()>& par) {
    std::vector<double> nossos, deles;
    for (auto _ : state) {
        const double a = programa();
        const double b = par();
        if (b < 0) {
            state.SkipWithError("the peer failed");
            // Leaves before the counters are set, so a failed peer yields no factors.
            return;
        }
        nossos.push_back(a);
        deles.push_back(b);
        state.SetIterationTime(a);
    }
    const double mA = mediana(nossos), mB = mediana(deles), nA = minimo(nossos), nB = minimo(deles);
    state.counters["mediana_ms"] = mA * 1e3;
    state.counters["minimo_ms"] = nA * 1e3;
    state.counters["par_mediana_ms"] = mB * 1e3;
    state.counters["par_minimo_ms"] = nB * 1e3;
    state.counters["fator_mediana"] = mB > 0 ? mA / mB : 0;
    state.counters["fator_minimo"] = nB > 0 ? nA / nB : 0;
}

} // namespace talvex::bench
