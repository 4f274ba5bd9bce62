/*
 * Runs the look-ups of invoice parameters, of the access keys a sale references and of the
 * tax-reform tables. The first two classes refill queries they hold by reference, so each call
 * replaces the rows left by the previous one and the queries must outlive the objects. The
 * listings instead describe their filters in a TFiltros and let the caller's iModelEntidade open
 * the result on the given data source.
 */
#include "fiscaltables/dao_fiscal.h"

#include "data/model_entidade_interfaces.h"
#include "data/tdm.h"
#include "fiscaltables/estados.h"
#include "platform/db/query.h"

void TModeloDAOParamNF::Consultar() {
    TDBQuery& q = m_paramNF;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select %1 from "PARAM_NF")")
                      .arg(Tdm::ColunasLegiveis(*q.Connection(), QStringLiteral("PARAM_NF"))));
    q.Open();
}

// A column name cannot be a bound parameter, so the state goes into the text itself: SP selects
// "P_FCP_SP". EstadoValido must therefore run before the text is built. The fixed alias fcp lets
// readers use one field name for every state, and the separate query leaves the row loaded by
// Consultar open.
void TModeloDAOParamNF::ObterValoresPorUF(const QString& aUF) {
    const QString uf = talvex::fiscal::EstadoValido(aUF);
    TDBQuery& q = m_consulta;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select "P_FCP_%1" as fcp from "PARAM_NF")").arg(uf));
    q.Open();
}

void TModeloDAORefChaveNFe::ConsultarPorID(int aIDSaida) {
    TDBQuery& q = m_refChave;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select * from "REF_CHAVE_NFE" where "CODVENDA" = :ID)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(aIDSaida);
    q.Open();
}

TModeloDAOCClassTrib::TModeloDAOCClassTrib() = default;
TModeloDAOCClassTrib::~TModeloDAOCClassTrib() = default;

void TModeloDAOCClassTrib::ConsultarCClassTrib(iModelEntidade& AQuery, TDataSource* ADataSource) {
    const QString texto = FPesquisa;
    FPesquisa = QLatin1Char('%') + FPesquisa + QLatin1Char('%');
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("ct.*"));
    // The filters exclude one another: the classification id wins over the situation id, and the
    // search text counts only when both ids are empty. An id that is not a number becomes 0
    // through toInt.
    if (!FIdClassTrib.isEmpty()) {
        FFiltros.Add(QStringLiteral("condicao"), QStringLiteral(R"(ct."ID" = :idClassTrib)"));
        FFiltros.Param(QStringLiteral("idClassTrib"), FIdClassTrib.toInt());
    } else if (!FIdCstIbsCbs.isEmpty()) {
        FFiltros.Add(QStringLiteral("condicao"), QStringLiteral(R"(ct."ID_CST_PADRAO" = :idCst)"));
        FFiltros.Param(QStringLiteral("idCst"), FIdCstIbsCbs.toInt());
    } else if (FPesquisa != QLatin1String("%%")) {
        // The single :pesquisa value serves both columns, so a match in either code or description
        // lists the row.
        FFiltros.Add(QStringLiteral("condicao"),
                     QStringLiteral(R"((upper(ct."CODIGO_CLASSTRIB") like upper(:pesquisa) escape '\' or )"
                                    R"(upper(ct."DESCRICAO") like upper(:pesquisa) escape '\'))"));
        FFiltros.Param(QStringLiteral("pesquisa"), talvex::fiscal::PadraoContem(texto));
    }
    FFiltros.Add(QStringLiteral("groupBy"), QString());
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(ct."CODIGO_CLASSTRIB")"));
    AQuery.DataSet(ADataSource);
    AQuery.Open(QStringLiteral(R"("TAX_CLASSIFICACAO_TRIBUTARIA" ct)"), FFiltros);
}

void TModeloDAOCClassTrib::ConsultarCstIbsCbs(iModelEntidade& AQuery, TDataSource* ADataSource) {
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("cst.*"));
    // Without an id no condition is added and the whole table is listed, ordered by code.
    if (!FIdCstIbsCbs.isEmpty()) {
        FFiltros.Add(QStringLiteral("condicao"), QStringLiteral(R"(cst."ID" = :idCst)"));
        FFiltros.Param(QStringLiteral("idCst"), FIdCstIbsCbs.toInt());
    }
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(cst."CODIGO")"));
    AQuery.DataSet(ADataSource);
    AQuery.Open(QStringLiteral(R"("TAX_CST_IBS_CBS" cst)"), FFiltros);
}
