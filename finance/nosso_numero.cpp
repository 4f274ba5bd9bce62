#include "finance/nosso_numero.h"

#include "finance/movimentos.h"
#include "platform/db/connection.h"

#include <QVariant>

namespace talvex::finance {

qint64 ProximoNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta) {
    const qint64 contador = ProximoNumeroEntre(
        conexao, QStringLiteral("AUX_NOSSO_NUMERO"), QStringLiteral("NOSSO_NUMERO"),
        {{QStringLiteral("NUM_BANCO"), numBanco}, {QStringLiteral("NUM_CONTA"), numConta}});
    const qint64 nasParcelas =
        conexao
            .ExecSQLScalar(QStringLiteral(R"(select coalesce(max("NOSSO_NUMERO"), 0) + 1 from "VCTOVENDA" )"
                                          R"(where "NUM_BANCO" = :banco and "NUM_CONTA" = :conta)"),
                           {{QStringLiteral("banco"), numBanco}, {QStringLiteral("conta"), numConta}})
            .toLongLong();
    return std::max(contador, nasParcelas);
}

void RegistrarNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta,
                          const QString& nossoNumero) {
    conexao.ExecSQL(
        QStringLiteral(R"(insert into "AUX_NOSSO_NUMERO" ("NUM_BANCO", "NUM_CONTA", "NOSSO_NUMERO") )"
                       R"(values (:banco, :conta, cast(:nosso as numeric)) )"
                       R"(on conflict ("NUM_BANCO", "NUM_CONTA") do update set "NOSSO_NUMERO" = )"
                       R"(greatest("AUX_NOSSO_NUMERO"."NOSSO_NUMERO", excluded."NOSSO_NUMERO"))"),
        {{QStringLiteral("banco"), numBanco},
         {QStringLiteral("conta"), numConta},
         {QStringLiteral("nosso"), nossoNumero}});
}

} // namespace talvex::finance
