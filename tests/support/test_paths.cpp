#include "test_paths.h"

namespace talvex::test {

QString sourceRoot() {
    return QStringLiteral(TALVEX_SOURCE_ROOT);
}

QString buildRoot() {
    return QStringLiteral(TALVEX_BUILD_ROOT);
}

} // namespace talvex::test
