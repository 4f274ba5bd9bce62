/*
 * Looks up a seller's stock location and the stock held at a location, using query objects owned
 * by the caller. Each look-up closes the query, replaces its SQL and reopens it, so earlier rows
 * are lost. The location look-up copies its result out and closes the query, while the product
 * look-ups leave their rows open for the caller to read.
 */
#include "registers/dao_estoque.h"

#include "platform/db/query.h"

namespace {

// Codes arrive as text; an empty one matches nothing instead of failing the conversion.
const char* const kCodigoLocalidade = R"(CAST(NULLIF(trim(:localidade), '') AS integer))";

} // namespace

TModeloDAOEstoqueLocalidade::TModeloDAOEstoqueLocalidade(TDBQuery& consulta) : m_q(consulta) {}

// The inner join skips users without a location, so when several users share a seller the lowest
// CODUSER that has one decides.
int TModeloDAOEstoqueLocalidade::Consultar(const QString& aIDVendedor) {
    // Cleared first, so a look-up that finds nothing leaves no earlier name behind.
    DescricaoLocalidade.clear();
    TDBQuery& q = m_q;
    q.Close();
    q.SQL.SetText(QStringLiteral(
        R"(select l."ID_ESTOQUE_LOCALIDADE", l."DESCRICAO_LOCALIDADE" from "CADUSER" u join "ESTOQUE_LOCALIDADE" l )"
        R"(on l."ID_ESTOQUE_LOCALIDADE" = u."ID_ESTOQUE_LOCALIDADE" where u."CODVEND" = )"
        R"(CAST(NULLIF(trim(:vendedor), '') AS integer) order by u."CODUSER" limit 1)"));
    // Blank text becomes null and finds no user, but text such as "abc" makes the cast fail when
    // the query opens.
    q.ParamByName(QStringLiteral("vendedor")).SetAsString(aIDVendedor);
    q.Open();
    int id = 0;
    if (!q.IsEmpty()) {
        id = q.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE")).AsInteger();
        DescricaoLocalidade = q.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).AsString();
    }
    q.Close();
    return id;
}

TModeloDAOEstoqueProduto::TModeloDAOEstoqueProduto(TDBQuery& estoque) : m_q(estoque) {}

void TModeloDAOEstoqueProduto::ConsultarEstAtual(const QString& aIDLocalidade, const QString& aIDOrc) {
    TDBQuery& q = m_q;
    q.Close();
    // With QTDE 10 and quote lines of 2 and 3 for the product, qtdeVeiculo is 5. A blank quote
    // code matches no lines, and COALESCE then subtracts 0 instead of turning the result null.
    q.SQL.SetText(
        QStringLiteral(
            R"(select ep."QTDE" - COALESCE((select sum(i."ITEMVEN_QTDE") from "ITEMORC" i where )"
            R"(i."CODVENDA" = CAST(NULLIF(trim(:orcamento), '') AS integer) and i."CODPROD" = )"
            R"(ep."ID_PRODUTO"), 0) as "qtdeVeiculo", ep."QTDE", p."DESCRICAO", p."UNIDADE", )"
            R"(p."VALORF", p."CODPROD" from "ESTOQUE_PRODUTO" ep join "CADPROD" p on p."CODPROD" = )"
            R"(ep."ID_PRODUTO" where ep."ID_ESTOQUE_LOCALIDADE" = %1 order by p."DESCRICAO")")
            .arg(QLatin1String(kCodigoLocalidade)));
    q.ParamByName(QStringLiteral("orcamento")).SetAsString(aIDOrc);
    q.ParamByName(QStringLiteral("localidade")).SetAsString(aIDLocalidade);
    q.Open();
}

double TModeloDAOEstoqueProduto::ConsultarEstAtualPorProduto(const QString& aIDLocalidade,
                                                             const QString& aIDProduto) {
    TDBQuery& q = m_q;
    q.Close();
    q.SQL.SetText(
        QStringLiteral(R"(select ep."QTDE", p."DESCRICAO", p."UNIDADE", p."VALORF", p."CODPROD" from )"
                       R"("ESTOQUE_PRODUTO" ep join "CADPROD" p on p."CODPROD" = ep."ID_PRODUTO" where )"
                       R"(ep."ID_ESTOQUE_LOCALIDADE" = %1 and ep."ID_PRODUTO" = )"
                       R"(CAST(NULLIF(trim(:produto), '') AS integer))")
            .arg(QLatin1String(kCodigoLocalidade)));
    q.ParamByName(QStringLiteral("localidade")).SetAsString(aIDLocalidade);
    q.ParamByName(QStringLiteral("produto")).SetAsString(aIDProduto);
    q.Open();
    // A result of 0 means either no stock row or a stored zero; IsEmpty on the query, which stays
    // open, tells them apart.
    return q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("QTDE")).AsFloat();
}

void TModeloDAOEstoqueProduto::ConsultarEstMin(const QString& aIDLocalidade) {
    TDBQuery& q = m_q;
    q.Close();
    // The comparison is strict: a minimum of 5 with 5 in stock is not listed, with 4 it is. A null
    // on either side also leaves the row out.
    q.SQL.SetText(
        QStringLiteral(R"(select ep.*, p."DESCRICAO", p."UNIDADE" from "ESTOQUE_PRODUTO" ep join )"
                       R"("CADPROD" p on p."CODPROD" = ep."ID_PRODUTO" where ep."ID_ESTOQUE_LOCALIDADE" = )"
                       R"(%1 and ep."QTDE_MINIMA" > ep."QTDE" order by p."DESCRICAO")")
            .arg(QLatin1String(kCodigoLocalidade)));
    q.ParamByName(QStringLiteral("localidade")).SetAsString(aIDLocalidade);
    q.Open();
}
