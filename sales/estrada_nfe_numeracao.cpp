#include "sales/estrada_nfe_numeracao.h"

#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::sales {

namespace {
// Advisory lock keys of the two number series ("TVNF55", "TVNF65" as bytes).
constexpr qint64 kTravaNFe = 0x54564E463535LL;
constexpr qint64 kTravaNFCe = 0x54564E463635LL;

int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
} // namespace

int SortearNumeroDF(TDBConnection& con, TDFeModeloDF modelo, int codVenda, const QString& cpfCnpjEmpresa) {
    const bool nfce = modelo == TDFeModeloDF::moNFCe;
    const QVariantMap cod{{QStringLiteral("cod"), codVenda}};
    // Nothing else of the connection may ride on this commit: pending writes of another task stop the draw.
    if (con.MayHaveWritten())
        throw ERUVeException(QStringLiteral("Há alterações não gravadas nesta conexão. Salve ou cancele a saída "
                                            "em edição antes de numerar a nota."));
    if (con.InTransaction())
        con.Rollback();
    try {
        con.ExecSQL(QStringLiteral("select pg_advisory_xact_lock(:k)"),
                    {{QStringLiteral("k"), nfce ? kTravaNFCe : kTravaNFe}});
        const QVariant atual = con.ExecSQLScalar(
            nfce ? QStringLiteral(R"(select "N_CFE" from "VENDAS" where "CODVENDA" = :cod for update)")
                 : QStringLiteral(R"(select "NF" from "VENDAS" where "CODVENDA" = :cod for update)"),
            cod);
        if (!con.ExecSQLScalar(QStringLiteral(R"(select 1 from "VENDAS" where "CODVENDA" = :cod)"), cod).isValid())
            throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
        if (!atual.isNull()) {
            con.Rollback();
            return atual.toInt();
        }
        int numero = 0;
        if (nfce) {
            numero = inteiro(con.ExecSQLScalar(
                         QStringLiteral(R"(select coalesce(max("VENDAS"."N_CFE"),0) as nf from "VENDAS" )"
                                        R"(where "VENDAS"."N_CFE" is not null and "VENDAS"."MODELO_DF" = 'NFCE')"))) +
                     1;
            con.ExecSQL(
                QStringLiteral(R"(update "VENDAS" set "N_CFE" = :n, "MODELO_DF" = 'NFCE' where "CODVENDA" = :cod)"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("cod"), codVenda}});
        } else {
            int s = inteiro(con.ExecSQLScalar(
                QStringLiteral(R"(select coalesce(max("VENDAS"."NF"),0) as nf from "VENDAS" where "VENDAS"."NF" )"
                               R"(is not null and "VENDAS"."NOME_EMPRESA" = :emp)"),
                {{QStringLiteral("emp"), cpfCnpjEmpresa}}));
            if (s == 0)
                s = inteiro(con.ExecSQLScalar(QStringLiteral(
                    R"(select coalesce(max("VENDAS"."NF"),0) as nf from "VENDAS" where "VENDAS"."NF" is not null)")));
            // Purchase numbers are text: only those made of digits count, compared as numbers.
            const int p = inteiro(con.ExecSQLScalar(
                QStringLiteral(R"(select coalesce(max(cast(trim("COMPRAS"."NF") as bigint)),0) as nf from "COMPRAS" )"
                               R"(where trim("COMPRAS"."NF") ~ '^[0-9]{1,9}$')")));
            numero = qMax(s, p) + 1;
            con.ExecSQL(QStringLiteral(R"(update "VENDAS" set "NF" = :n where "CODVENDA" = :cod)"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("cod"), codVenda}});
            con.ExecSQL(QStringLiteral(R"(update "VCTOVENDA" set "NF" = :n where "CODVENDA" = :cod )"
                                       R"(and coalesce(trim("NF"), '') = '')"),
                        {{QStringLiteral("n"), QString::number(numero)}, {QStringLiteral("cod"), codVenda}});
        }
        con.Commit();
        return numero;
    } catch (...) {
        con.Rollback();
        throw;
    }
}

} // namespace talvex::sales
