#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class TDBConnection;

namespace talvex::registers {

// Work that commits by itself runs on a connection of its own, with the work connection's login, whose
// transaction holds a session of its own: the commit then carries only these statements, never a pending edit
// another screen keeps on the work connection. A lock held by that pending edit makes the work fail after a
// short wait instead of hanging.
class OwnTransaction {
public:
    explicit OwnTransaction(const TDBConnection& work);
    ~OwnTransaction();
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;

    int ExecSQL(const QString& sql, const QVariantMap& params = {});
    QVariant ExecSQLScalar(const QString& sql, const QVariantMap& params = {});
    // The session itself, for queries that read inside the transaction.
    TDBConnection& Conexao() { return *m_conexao; }
    // Commits; on failure rolls back and raises.
    void Commit();

    // Runs the work and commits it; any failure rolls back and reaches the caller.
    static void Run(const TDBConnection& work, const std::function<void(OwnTransaction&)>& body);

private:
    std::unique_ptr<TDBConnection> m_conexao;
};

} // namespace talvex::registers
