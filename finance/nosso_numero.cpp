/*
 * Both functions leave the counter work to a database function, called through a one-value select
 * on the caller's connection; nothing is calculated, cached or committed here.
 */
#include "finance/nosso_numero.h"

#include "finance/movimentos.h"
#include "platform/db/connection.h"

#include <QVariant>

namespace talvex::finance {

qint64 ProximoNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta) {
    return conexao
        .ExecSQLScalar(QStringLiteral("select cast(talvex_proximo_nosso_numero(:banco, :conta) as bigint)"),
                       {{QStringLiteral("banco"), numBanco}, {QStringLiteral("conta"), numConta}})
        .toLongLong();
}

void RegistrarNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta,
                          const QString& nossoNumero) {
    // The number is bound as text and cast to numeric by the database, so it passes through no C++
    // integer type.
    conexao.ExecSQLScalar(
        QStringLiteral("select talvex_registrar_nosso_numero(:banco, :conta, cast(:nosso as numeric))"),
        {{QStringLiteral("banco"), numBanco},
         {QStringLiteral("conta"), numConta},
         {QStringLiteral("nosso"), nossoNumero}});
}

} // namespace talvex::finance
