#include "data/direitos_coluna.h"

#include "platform/db/connection.h"

namespace talvex::data {

bool PodeGravarColuna(TDBConnection& conexao, const QString& tabela, const QString& coluna) {
    return conexao
        .ExecSQLScalar(
            QStringLiteral("select coalesce((select has_column_privilege(a.attrelid, a.attnum, 'UPDATE') "
                           "from pg_catalog.pg_attribute a where a.attrelid = to_regclass(:t) "
                           "and a.attname = :c and a.attnum > 0 and not a.attisdropped), false)"),
            {{QStringLiteral("t"), QStringLiteral("public.\"%1\"").arg(tabela)},
             {QStringLiteral("c"), coluna}})
        .toBool();
}

} // namespace talvex::data
