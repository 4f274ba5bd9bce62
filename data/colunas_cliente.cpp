/*
 * Asks the database catalogue for a SELECT list of customer columns, fitted to the rights of the
 * login on the given connection.
 */
#include "data/colunas_cliente.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

namespace talvex::data {

// apelido goes in as given, while quote_ident quotes the column: with apelido c, a column NOME
// comes out as c."NOME".
QString ColunasCliente(TDBConnection& conexao, const QString& apelido) {
    // Read from the catalogue each time: the upkeep adds columns, and the rights differ per login.
    const QString lista =
        conexao
            .ExecSQLScalar(
                QStringLiteral("select string_agg(:apelido || '.' || quote_ident(a.attname), ', ' "
                               "order by a.attnum) from pg_catalog.pg_attribute a "
                               "where a.attrelid = to_regclass('public.\"CADCLI\"') and a.attnum > 0 "
                               "and not a.attisdropped and a.attname <> 'SENHA' "
                               "and has_column_privilege(a.attrelid, a.attnum, 'SELECT')"),
                {{QStringLiteral("apelido"), apelido}})
            .toString();
    // string_agg over no rows is null, which toString turns into an empty string, so a missing
    // table ends here too.
    if (lista.isEmpty())
        throw ERUVeException(QStringLiteral("O usuário não pode ler o cadastro de clientes. Peça ao "
                                            "administrador que gere as permissões do usuário."));
    return lista;
}

} // namespace talvex::data
