/*
 * Keeps benchmarks and entry points by folder name and runs one folder per process. Static
 * initialisers fill the map through keepForFolder and addFolderEntry; runFolder then takes its own
 * options out of the arguments, registers the chosen folder's benchmarks and hands control to its
 * entry.
 */
#include "bench_folders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace talvex::bench {

namespace {

struct Folder {
    FolderEntry entry = nullptr;
    std::vector<benchmark::internal::Benchmark*> benchmarks;
};

// Filled before main, from the static initialisers of every folder: a function-local static, so that it
// exists whichever source is initialised first.
std::map<std::string, Folder>& folders() {
    static std::map<std::string, Folder> all;
    return all;
}

const char* const kList = "--talvex-list";
const char* const kBench = "--talvex-bench=";

} // namespace

benchmark::internal::Benchmark* keepForFolder(const char* folder, benchmark::internal::Benchmark* b) {
    // Indexing creates the folder when absent, so benchmarks and entry may arrive in either order.
    folders()[folder].benchmarks.push_back(b);
    return b;
}

bool addFolderEntry(const char* folder, FolderEntry entry) {
    folders()[folder].entry = entry;
    // The value only lets a static variable's initialiser make the call.
    return true;
}

int runFolder(int argc, char** argv) {
    std::string wanted;
    std::vector<char*> rest;
    bool list = false;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], kList) == 0)
            list = true;
        else if (i > 0 && std::strncmp(argv[i], kBench, std::strlen(kBench)) == 0)
            wanted = argv[i] + std::strlen(kBench);
        else
            rest.push_back(argv[i]);
    }
    if (list) {
        for (const auto& [name, folder] : folders())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    auto it = folders().find(wanted);
    // Without the option `wanted` is empty, and a folder that has benchmarks but no entry is
    // refused too.
    if (it == folders().end() || !it->second.entry) {
        std::fprintf(stderr, "%s: name a benchmark folder with %s<folder> (%s lists them)\n", argv[0], kBench,
                     kList);
        return 2;
    }
    // Must come before the entry is called, since that is what runs the registered benchmarks.
    // Those of other folders have no other owner and are deleted here.
    for (auto& [name, folder] : folders()) {
        for (auto* b : folder.benchmarks) {
            if (name == wanted)
                benchmark::internal::RegisterBenchmarkInternal(b); // Google Benchmark owns it from here
            else
                delete b;
        }
        folder.benchmarks.clear();
    }
    int n = static_cast<int>(rest.size());
    // Keeps argv[argc] null, as a main may expect; n is taken first so as not to count it.
    rest.push_back(nullptr);
    return it->second.entry(n, rest.data());
}

} // namespace talvex::bench
