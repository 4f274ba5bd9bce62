#pragma once

// The peer of a list benchmark: psql running the same statement with the same values against the same
// database, timed from start to exit (as a user would time it at a terminal), output discarded.

#include <QString>
#include <QVariantMap>

namespace talvex::test {
class TestDatabase;
}

namespace talvex::bench {

// Runs the statement once through psql; the ":name" parameters become psql variables quoted as literals.
// Returns the seconds taken, or a negative number when psql is missing or the statement fails (the reason
// on standard error).
double psqlSeconds(const talvex::test::TestDatabase& db, const QString& sql, const QVariantMap& params);

} // namespace talvex::bench
