#pragma once

// A figure and its peer measured in alternating blocks of the same run: each iteration times the program
// once and the peer once, in turn, so that both see the same machine load; the report gives each side's
// median and minimum and the factors between them.

#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

namespace talvex::bench {

// Runs `programa` and then `par` once per iteration of `state`; each returns its seconds (a negative peer
// time is an error). The iteration time is the program's; the counters are "mediana_ms", "minimo_ms",
// "par_mediana_ms", "par_minimo_ms", "fator_mediana" and "fator_minimo".
void Alternar(benchmark::State& state, const std::function<double()>& programa,
              const std::function<double()>& par);

// The seconds `trabalho` takes, for either side of Alternar.
double segundos(const std::function<void()>& trabalho);

} // namespace talvex::bench
