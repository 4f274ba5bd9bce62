/*
 * Chooses smoke or full runs: TALVEX_BENCH_SMOKE unset, empty or starting with 0 means full.
 */
#include "bench_mode.h"

#include <cstdlib>

namespace talvex::bench {

bool smoke() {
    const char* v = std::getenv("TALVEX_BENCH_SMOKE");
    return v && *v && *v != '0';
}

int iterations(int full) {
    return smoke() ? 1 : full;
}

} // namespace talvex::bench
