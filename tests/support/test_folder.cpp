#include "test_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talvex::test {

namespace {

// The folder of a test's source as the compiler named it: absolute, or relative to the build folder.
bool inFolder(const char* file, const std::string& folder) {
    std::string dir(file ? file : "");
    const auto slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? std::string() : dir.substr(0, slash);
    const std::string tail = "tests/" + folder;
    if (dir == tail)
        return true;
    return dir.size() > tail.size() && dir.compare(dir.size() - tail.size(), tail.size(), tail) == 0 &&
           dir[dir.size() - tail.size() - 1] == '/';
}

// Every test of the executable belongs to one of the folders (comma separated): a test whose source sits
// elsewhere would run under no suite.
bool checkFolders(const std::string& list) {
    std::vector<std::string> folders;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from)
            folders.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    bool ok = true;
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const auto* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* info = suite->GetTestInfo(t);
            bool found = false;
            for (const auto& f : folders)
                found = found || inFolder(info->file(), f);
            if (!found) {
                std::fprintf(stderr, "%s.%s (%s) is in no test folder\n", suite->name(), info->name(),
                             info->file());
                ok = false;
            }
        }
    }
    return ok;
}

} // namespace

bool selectTestFolder(int& argc, char** argv) {
    static const char kOption[] = "--talvex-folder=";
    static const char kCheck[] = "--talvex-check-folders=";
    std::string folder;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, sizeof kOption - 1) == 0)
            folder = argv[i] + sizeof kOption - 1;
        else if (std::strncmp(argv[i], kCheck, sizeof kCheck - 1) == 0)
            std::exit(checkFolders(argv[i] + sizeof kCheck - 1) ? 0 : 1);
        else
            argv[out++] = argv[i];
    }
    argc = out;
    argv[argc] = nullptr;
    if (folder.empty())
        return true;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();

    // A long folder runs as several suites: TALVEX_TEST_SHARD "k/n" takes every n-th of its tests from the
    // k-th. The setting is taken out of the environment here, so that a workstation the test starts as a
    // child process of this executable runs its own test whole.
    int shard = 0, shards = 1;
    if (const char* valor = std::getenv("TALVEX_TEST_SHARD")) {
        if (std::sscanf(valor, "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 1 || shard > shards) {
            std::fprintf(stderr, "TALVEX_TEST_SHARD \"%s\" is not k/n\n", valor);
            return false;
        }
        --shard;
        ::unsetenv("TALVEX_TEST_SHARD");
    }

    // The folder's tests by full name; a filter given as well narrows them further (gtest's own syntax).
    const std::string given = GTEST_FLAG_GET(filter);
    std::string names;
    int posicao = 0;
    bool algum = false;
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const auto* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* info = suite->GetTestInfo(t);
            if (!inFolder(info->file(), folder))
                continue;
            algum = true;
            if (posicao++ % shards != shard)
                continue;
            if (!names.empty())
                names += ':';
            names += std::string(suite->name()) + '.' + info->name();
        }
    }
    if (algum && names.empty()) {
        std::printf("shard %d/%d of tests/%s has no test\n", shard + 1, shards, folder.c_str());
        GTEST_FLAG_SET(filter, "-*");
        return true;
    }
    if (names.empty()) {
        std::fprintf(stderr, "no test in folder tests/%s\n", folder.c_str());
        return false;
    }
    if (given != "*" && !given.empty()) {
        std::fprintf(stderr, "--talvex-folder and --gtest_filter cannot be combined\n");
        return false;
    }
    GTEST_FLAG_SET(filter, names);
    return true;
}

} // namespace talvex::test
