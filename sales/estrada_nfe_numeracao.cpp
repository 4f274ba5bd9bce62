/*
 * Gives a sale its fiscal number inside one transaction that this code begins and ends itself. The
 * sale's row is locked first, then its present number is looked at, and only a sale without one
 * takes the next from the database counter. The number is written to the sale, and for an NF-e
 * also to its VCTOVENDA rows, before the commit, so a failure at any step leaves none of it
 * stored.
 */
#include "sales/estrada_nfe_numeracao.h"

#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::sales {

namespace {
// The series every note of the desk is issued in.
constexpr int kSerieDF = 1;
} // namespace

int SortearNumeroDF(TDBConnection& con, TDFeModeloDF modelo, int codVenda, const QString& cpfCnpjEmpresa) {
    const bool nfce = modelo == TDFeModeloDF::moNFCe;
    const QVariantMap cod{{QStringLiteral("cod"), codVenda}};
    // Nothing else of the connection may ride on this commit: pending writes of another task stop the draw.
    if (con.MayHaveWritten())
        throw ERUVeException(
            QStringLiteral("Há alterações não gravadas nesta conexão. Salve ou cancele a saída "
                           "em edição antes de numerar a nota."));
    // A transaction open at this point holds no writes, so ending it loses nothing, and the locks
    // below belong to a fresh one.
    if (con.InTransaction())
        con.Rollback();
    try {
        // The row lock makes two draws for the same sale take turns, so the second finds the
        // number of the first. The closing '' keeps the value from being null: an invalid result
        // means that the sale has no row.
        const QVariant empresa = con.ExecSQLScalar(
            QStringLiteral(R"(select coalesce(nullif(trim("NOME_EMPRESA"), ''), :emp, '') from "VENDAS" )"
                           R"(where "CODVENDA" = :cod for update)"),
            {{QStringLiteral("cod"), codVenda}, {QStringLiteral("emp"), cpfCnpjEmpresa.trimmed()}});
        if (!empresa.isValid())
            throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
        const QVariant atual =
            con.ExecSQLScalar(nfce ? QStringLiteral(R"(select "N_CFE" from "VENDAS" where "CODVENDA" = :cod)")
                                   : QStringLiteral(R"(select "NF" from "VENDAS" where "CODVENDA" = :cod)"),
                              cod);
        // Nothing was written yet, so the rollback only frees the sale's row.
        if (!atual.isNull()) {
            con.Rollback();
            return atual.toInt();
        }
        // The counter's row stays locked to the commit: a second workstation waits and takes the next one.
        const int numero =
            con.ExecSQLScalar(QStringLiteral("select talvex_proximo_numero_df(:emp, :modelo, :serie)"),
                              {{QStringLiteral("emp"), empresa.toString()},
                               {QStringLiteral("modelo"), nfce ? 65 : 55},
                               {QStringLiteral("serie"), kSerieDF}})
                .toInt();
        if (nfce) {
            con.ExecSQL(
                QStringLiteral(
                    R"(update "VENDAS" set "N_CFE" = :n, "MODELO_DF" = 'NFCE' where "CODVENDA" = :cod)"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("cod"), codVenda}});
        } else {
            con.ExecSQL(QStringLiteral(R"(update "VENDAS" set "NF" = :n where "CODVENDA" = :cod)"),
                        {{QStringLiteral("n"), numero}, {QStringLiteral("cod"), codVenda}});
            // Rows whose NF is null or blank take the number, as text; a row already filled keeps
            // its own.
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
