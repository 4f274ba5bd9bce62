#pragma once

#include <QString>
#include <memory>

class TDBConnection;

namespace talvex::data {

// The session for work that commits on its own, apart from the screens' pending work on the work
// connection `base` (the company register's accounts, the upkeep): the data module's second connection
// when it is open for the same login, so a workstation keeps one such session whatever it opens; else a
// session of the caller's own, made (not connected) with base's login and named after `prefixo`.
std::shared_ptr<TDBConnection> ConexaoParalela(const TDBConnection& base, const QString& prefixo);
// A connection of the caller's own with base's login, options and session mode (not connected), named after
// `prefixo`: its transactions are its own, also when it takes turns on base's shared sessions.
std::unique_ptr<TDBConnection> SessaoPropria(const TDBConnection& base, const QString& prefixo);
// Whether the session is the data module's shared one, which its users never disconnect.
bool ConexaoCompartilhada(const TDBConnection& conexao);

} // namespace talvex::data
