#pragma once

namespace talvex::test {

// The layer executables hold the tests of several folders; `--talvex-folder=<folder>` (a folder under tests/,
// e.g. fiscal/nfe) keeps only the tests whose sources sit in that folder, so each folder stays a suite of its
// own. Call after testing::InitGoogleTest; returns false (after saying why) when the folder holds no test.
bool selectTestFolder(int& argc, char** argv);

} // namespace talvex::test
