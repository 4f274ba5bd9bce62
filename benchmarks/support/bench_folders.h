#pragma once

// The benchmark folders linked into one executable: each folder's benchmarks and its main (see
// folder/benchmark/benchmark.h), and the executable's main that runs one folder.

namespace benchmark::internal {
class Benchmark;
}

namespace talvex::bench {

using FolderEntry = int (*)(int argc, char** argv);

// Called during static initialisation by the folders' sources.
benchmark::internal::Benchmark* keepForFolder(const char* folder, benchmark::internal::Benchmark* b);
bool addFolderEntry(const char* folder, FolderEntry entry);

// The executable's main: --talvex-list prints the folders; --talvex-bench=<folder> registers that folder's
// benchmarks and runs its main with the remaining arguments.
int runFolder(int argc, char** argv);

} // namespace talvex::bench
