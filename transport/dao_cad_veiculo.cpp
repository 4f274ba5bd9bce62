/*
 * Reopens the caller's query on the vehicles of one plate whose INATIVO is false; a null there
 * excludes the row.
 */
#include "transport/dao_cad_veiculo.h"

#include "platform/db/query.h"

void TModeloDAOCadVeiculo::Consultar(const QString& aPlaca) {
    m_query.Close();
    m_query.SQL.SetText(
        QStringLiteral(R"(select * from "CADVEICULO" where "PLACA" = :placa and "INATIVO" = false)"));
    m_query.ParamByName(QStringLiteral("placa")).SetAsString(aPlaca);
    m_query.Open();
}
