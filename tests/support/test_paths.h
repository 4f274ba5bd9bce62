#pragma once

#include <QString>

namespace talvex::test {

// Folder of the shared fixtures, schemas and public tables (TALVEX_SHARED_DIR overrides the build's default).
inline QString sharedDir() {
    const QByteArray env = qgetenv("TALVEX_SHARED_DIR");
    return env.isEmpty() ? QStringLiteral(TALVEX_SHARED_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

inline QString sharedPath(const QString& relative) {
    return sharedDir() + QLatin1Char('/') + relative;
}

} // namespace talvex::test
