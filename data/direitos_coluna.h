#pragma once

#include <QString>

class TDBConnection;

namespace talvex::data {

// Whether the login may write the column (UPDATE right on it, through the table or the column): the screens
// lock a field the server would refuse, such as where a secret is sent for a plain user. False for a table or
// column the database does not have.
bool PodeGravarColuna(TDBConnection& conexao, const QString& tabela, const QString& coluna);

} // namespace talvex::data
