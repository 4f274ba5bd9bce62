/*
 * Binds the shared transport-document statements to the CT-e family and works out the ICMS and
 * totals of its header. The tax fields are set on the caller's dataset, which must accept edits
 * and is not posted here.
 */
#include "transport/dao_cte.h"

#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace talvex::transport {
double Arredondar2(double v) {
    return SimpleRoundTo(v, -2);
}
} // namespace talvex::transport

TModeloDAOCTE::TModeloDAOCTE(TDBConnection& conexao)
    : talvex::transport::ModeloDAODFe(conexao, talvex::transport::kFamiliaCTe) {}

TModeloDAOCTE::~TModeloDAOCTE() = default;

void TModeloDAOCTE::AtualizarImpostos(int aID, TDataSet& AQuery) {
    const double baseICMS =
        m_conexao
            .ExecSQLScalar(
                QStringLiteral(
                    R"(select coalesce(sum("VALOR"), 0) from "CTE_COMPONENTES" where "CODCTE" = :id)"),
                {{QStringLiteral("id"), aID}})
            .toDouble();
    TField& base = AQuery.FieldByName(QStringLiteral("BASE_ICMS"));
    TField& valor = AQuery.FieldByName(QStringLiteral("VALOR_ICMS"));
    TField& aliq = AQuery.FieldByName(QStringLiteral("ALIQ_ICMS"));
    // Only the first two characters of the situation count. Any other than 00 zeroes base, value
    // and rate, so the total below is just the components.
    if (AQuery.FieldByName(QStringLiteral("CST_ICMS")).AsString().left(2) != QLatin1String("00")) {
        base.SetAsFloat(0);
        valor.SetAsFloat(0);
        aliq.SetAsFloat(0);
    } else {
        double taxa = aliq.IsNull() ? 0 : aliq.AsFloat();
        // A null or zero rate becomes 12 and is written back: components of 1000 give a value of
        // 120 and a total of 1120.
        if (taxa == 0) {
            taxa = 12;
            aliq.SetAsFloat(taxa);
        }
        base.SetAsFloat(baseICMS);
        valor.SetAsFloat(talvex::transport::Arredondar2(baseICMS * taxa / 100));
    }
    // Reads the value set by either branch, so it must come after both.
    const double total = talvex::transport::Arredondar2(baseICMS + valor.AsFloat());
    AQuery.FieldByName(QStringLiteral("V_TOTAL")).SetAsFloat(total);
    AQuery.FieldByName(QStringLiteral("V_RECEBER")).SetAsFloat(total);
}
