/*
 * Looks up a property with its city, and the discount for a bonus index, each through a query held
 * by reference that has to outlive the object.
 */
#include "sales/dao_pequenos.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "sales/sales_exceptions.h"

#include <QDateTime>

using talvex::sales::EValorNaoPermitido;

TModeloDAOImovel::TModeloDAOImovel() : m_q(*dm->ZQImovel) {}
TModeloDAOImovel::TModeloDAOImovel(TDBQuery& imovel) : m_q(imovel) {}

void TModeloDAOImovel::Consultar(const QString& aID) {
    TDBQuery& q = m_q;
    q.Close();
    // A blank id becomes NULL, which equals no code, so the result is empty instead of a failed
    // cast.
    q.SQL.SetText(
        QStringLiteral(R"(select * from "CADIMOVEL" i left join "CADCIDADE" c on c."CODCIDADE" = )"
                       R"(i."CODCIDADE" where i."CODIMOVEL" = CAST(NULLIF(trim(:imovel), '') AS integer))"));
    q.ParamByName(QStringLiteral("imovel")).SetAsString(aID);
    q.Open();
}

TModeloDAOBonificacao::TModeloDAOBonificacao() : m_q(*dm->ZQBonificacao) {}
TModeloDAOBonificacao::TModeloDAOBonificacao(TDBQuery& consulta) : m_q(consulta) {}

double TModeloDAOBonificacao::Consultar(const QString& aIndice) {
    QString t = aIndice.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double indice = t.toDouble(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("Índice inválido: '%1'").arg(aIndice));
    TDBQuery& q = m_q;
    q.Close();
    // Where ranges meet, between matches both: with 0 to 5 and 5 to 10, index 5 takes the one with
    // the lower start.
    q.SQL.SetText(
        QStringLiteral(R"(select "P_DESCONTO" from "BONIFICACAO" where :indice between "INDICE_MIN" and )"
                       R"("INDICE_MAX" order by "INDICE_MIN", "CODBONIFICACAO" limit 1)"));
    q.ParamByName(QStringLiteral("indice")).SetAsFloat(indice);
    q.Open();
    return q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
}
