#pragma once

// scripts/bench runs every program twice over: a smoke pass (TALVEX_BENCH_SMOKE set) that only shows each
// benchmark still runs, and the full measurement. Benchmarks with a fixed iteration count ask for it here.

namespace talvex::bench {

// True in the smoke pass.
bool smoke();

// The count for a benchmark that fixes its iterations: one in the smoke pass, `full` otherwise.
int iterations(int full);

} // namespace talvex::bench
