#pragma once

// Seen instead of Google Benchmark's header by the sources of a benchmark folder (their include path puts
// this folder first). The folders of a layer share one executable, so each folder's benchmarks are kept
// aside instead of registered at start, and the folder's main becomes an entry the executable's main picks
// with --talvex-bench=<folder>; only that folder's benchmarks then run, with that folder's own setup.

#include_next <benchmark/benchmark.h>

#include "bench_folders.h"

#if defined(TALVEX_BENCH_FOLDER) && defined(TALVEX_BENCH_ENTRY)

namespace benchmark::internal {
// Internal linkage: every folder keeps the name of its own folder.
[[maybe_unused]] static Benchmark* TalvexKeepForFolder(Benchmark* b) {
    return ::talvex::bench::keepForFolder(TALVEX_BENCH_FOLDER, b);
}
} // namespace benchmark::internal

// The registration macros (BENCHMARK, BENCHMARK_CAPTURE, BENCHMARK_F, ...) expand in the folder's sources,
// after this definition, so they keep their benchmarks with the folder.
#define RegisterBenchmarkInternal TalvexKeepForFolder

int TALVEX_BENCH_ENTRY(int argc, char** argv);
[[maybe_unused]] static const bool talvex_bench_entry_known =
    ::talvex::bench::addFolderEntry(TALVEX_BENCH_FOLDER, &TALVEX_BENCH_ENTRY);

#define main TALVEX_BENCH_ENTRY

#endif
