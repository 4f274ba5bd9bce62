#pragma once

#include <QString>

class TDBConnection;

namespace talvex::data {

// The customer columns a screen or printout selects in place of "CADCLI".*: every column the login may read
// except the portal password ("SENHA"), which the program only ever writes and a plain user may not read.
// Each name is qualified by the given table name or alias (quoted as it stands in the query).
QString ColunasCliente(TDBConnection& conexao, const QString& apelido = QStringLiteral("\"CADCLI\""));

} // namespace talvex::data
