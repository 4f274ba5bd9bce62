#pragma once

#include <QString>

namespace talvex::test {

// Test data kept in the repository under tests/fixtures (documents, certificates, public tables).
inline QString fixturePath(const QString& relative) {
    return QStringLiteral(TALVEX_FIXTURES_DIR "/") + relative;
}

// The official schema packages the program ships, as they stand in resources/schemas.
inline QString schemaPath(const QString& relative) {
    return QStringLiteral(TALVEX_SCHEMAS_DIR "/") + relative;
}

// The SQL files an installation loads, as they stand in db/.
inline QString dbPath(const QString& relative) {
    return QStringLiteral(TALVEX_DB_DIR "/") + relative;
}

} // namespace talvex::test
