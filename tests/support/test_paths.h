#pragma once

#include <QString>

namespace talvex::test {

// The checkout the tests read their data from, and the build folder beside it. Only test_paths.cpp is
// compiled with these two paths, so that every other test object is the same in any checkout and a second
// checkout's build takes it from the compiler cache.
// test_paths.cpp includes nothing, so that this one object a second checkout cannot take from the cache
// compiles at once.
const char* sourceRootText();
const char* buildRootText();
inline QString sourceRoot() {
    return QString::fromUtf8(sourceRootText());
}
inline QString buildRoot() {
    return QString::fromUtf8(buildRootText());
}

// A file of the checkout, named from its root (a folder's data: TALVEX_TEST_DATA_DIR "/...").
inline QString sourcePath(const QString& relative) {
    return sourceRoot() + QLatin1Char('/') + relative;
}

// A file this build made, named from the build folder.
inline QString buildPath(const QString& relative) {
    return buildRoot() + QLatin1Char('/') + relative;
}

// Test data kept in the repository under tests/fixtures (documents, certificates, public tables).
inline QString fixturePath(const QString& relative) {
    return sourcePath(QStringLiteral("tests/fixtures/") + relative);
}

// The official schema packages the program ships, as they stand in resources/schemas.
inline QString schemaPath(const QString& relative) {
    return sourcePath(QStringLiteral("resources/schemas/") + relative);
}

// The SQL files an installation loads, as they stand in db/.
inline QString dbPath(const QString& relative) {
    return sourcePath(QStringLiteral("db/") + relative);
}

} // namespace talvex::test
