#pragma once

// The peers of the database benchmarks: psql running the same statement with the same values against the
// same database, timed from start to exit (as a user would time it at a terminal), output discarded; and
// the same statements through bare libpq on a kept connection.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace talvex::test {
class TestDatabase;
}

namespace talvex::bench {

// Runs the statement once through psql; the ":name" parameters become psql variables quoted as literals.
// Returns the seconds taken, or a negative number when psql is missing or the statement fails (the reason
// on standard error).
double psqlSeconds(const talvex::test::TestDatabase& db, const QString& sql, const QVariantMap& params);

// The values a program's query holds for its markers (a TParams), to send its own statement to a peer.
template <class Params> QVariantMap paramValues(const Params& params) {
    QVariantMap m;
    for (int i = 0; i < params.Count(); ++i)
        m.insert(params[i].Name(), params[i].Value());
    return m;
}

// The peer of a search: the same statements with the same values through bare libpq, on one connection
// kept open as the program keeps its own, every value of every row fetched as text.
class LibpqPeer {
public:
    explicit LibpqPeer(const talvex::test::TestDatabase& db);
    ~LibpqPeer();
    LibpqPeer(const LibpqPeer&) = delete;
    LibpqPeer& operator=(const LibpqPeer&) = delete;

    // Runs the statements in turn, their ":name" parameters bound from `params`. Returns the seconds taken,
    // or a negative number when a statement fails (the reason on standard error).
    double seconds(const QStringList& sql, const QVariantMap& params);
    // A statement as the program sent it (a connection's statement recorder): "?" markers, their values.
    struct Enviado {
        QString sql;
        QVariantList valores;
    };
    // The program's statements sent again in order, the markers as $1, $2... and byte values in binary.
    // Returns the seconds taken, or a negative number when a statement fails (the reason on standard error).
    double seconds(const std::vector<Enviado>& enviados);

    // Rows the last statement returned.
    int rows() const { return m_rows; }
    // Bytes of text in the last statement's values.
    long long bytes() const { return m_bytes; }

private:
    struct Conn;
    std::unique_ptr<Conn> m_conn;
    int m_rows = 0;
    long long m_bytes = 0;
};

// The statements of several program connections in the order they were sent, each sent again on a bare
// libpq connection of its own (one per program connection), so that their transactions stay apart.
class LibpqPeers {
public:
    struct Enviado {
        int conexao; // 0 .. n - 1
        LibpqPeer::Enviado comando;
    };
    LibpqPeers(const talvex::test::TestDatabase& db, int n);

    // The seconds the statements took, or a negative number when one fails.
    double seconds(const std::vector<Enviado>& enviados);

private:
    std::vector<std::unique_ptr<LibpqPeer>> m_peers;
};

} // namespace talvex::bench
