/*
 * Adds up the cash and cheque entries of one register session by "DC" and payment kind, and leaves
 * the rows open in the query it was built on, where the caller reads them.
 */
#include "finance/dao_desp_caixa.h"

#include "data/tdm.h"
#include "finance/movimentos.h"
#include "platform/db/query.h"

using talvex::finance::DataDoTexto;

// Needs dm and its ZQDespCaixa to exist already, since the reference is bound here.
TModeloDAODespCaixa::TModeloDAODespCaixa() : m_q(*dm->ZQDespCaixa) {}
TModeloDAODespCaixa::TModeloDAODespCaixa(TDBQuery& despCaixa) : m_q(despCaixa) {}

void TModeloDAODespCaixa::Consultar(const QString& aIDMovCaixa, const QString& aNCaixa,
                                    const QString& aDataInicial, const QString& aDataFinal) {
    // A blank register or session turns into null, which equals nothing, so no rows come back.
    // Other payment kinds still get their row, with both totals null.
    QString sql = QStringLiteral(
        R"(select "DC", "TIPOPAGTO", sum(case when "TIPOPAGTO" = 'DINHEIRO' then "VALOR" end) as "vTotalDinheiro", )"
        R"(sum(case when "TIPOPAGTO" = 'CHEQUE' then "VALOR" end) as "vTotalCheque" from "DESPCAIXA" where )"
        R"("N_CAIXA" = CAST(NULLIF(trim(:caixa), '') AS integer) and "CODMOV" = )"
        R"(CAST(NULLIF(trim(:movimento), '') AS integer))");
    TDBQuery& q = m_q;
    q.Close();
    const bool inicio = !aDataInicial.trimmed().isEmpty();
    const bool fim = !aDataFinal.trimmed().isEmpty();
    if (inicio)
        sql += QStringLiteral(R"( and "DATA" >= :inicio)");
    if (fim)
        sql += QStringLiteral(R"( and "DATA" <= :fim)");
    q.SQL.SetText(sql + QStringLiteral(R"( group by "DC", "TIPOPAGTO" order by "DC")"));
    q.ParamByName(QStringLiteral("caixa")).SetAsString(aNCaixa);
    q.ParamByName(QStringLiteral("movimento")).SetAsString(aIDMovCaixa);
    // Bound only if the condition was added above, as the parameter does not exist otherwise.
    if (inicio)
        q.ParamByName(QStringLiteral("inicio")).SetAsDateTime(DataDoTexto(aDataInicial, false));
    if (fim)
        q.ParamByName(QStringLiteral("fim")).SetAsDateTime(DataDoTexto(aDataFinal, true));
    q.Open();
}
