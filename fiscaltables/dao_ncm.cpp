/*
 * Reads the NCM, benefit code, CFOP and NBS registers. Look-ups of a single code refill a query
 * held by reference and leave it open for the caller, so a later look-up on the same query
 * replaces the row. Listings go through the caller's iModelEntidade with a TFiltros of columns,
 * condition and order. Values are bound as parameters; the state-dependent column names, which
 * cannot be, come from a validated state.
 */
#include "fiscaltables/dao_ncm.h"

#include "data/model_entidade_interfaces.h"
#include "fiscaltables/estados.h"
#include "platform/db/query.h"

// The code is compared exactly as given, so punctuation matters: "8471.30.12" does not find
// "84713012". The returned reference is the shared query itself, not a copy of the row.
const TDataSet& TModeloDAONCM::Consultar(const QString& aNCM) {
    TDBQuery& q = m_ncm;
    q.Close();
    q.SQL.SetText(QStringLiteral(R"(select * from "NCM" where "NCM_CODIGO" = :ncm)"));
    q.ParamByName(QStringLiteral("ncm")).SetAsString(aNCM);
    q.Open();
    return q;
}

void TModeloDAONCM::Consultar(iModelEntidade& AQuery, TDataSource* ADataSource) {
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("n.*"));
    FFiltros.Add(QStringLiteral("condicao"),
                 QStringLiteral(R"(upper(n."NCM_CODIGO") like upper(:pesquisa) escape '\' or )"
                                R"(upper(n."NCM_DESCRICAO") like upper(:pesquisa) escape '\')"));
    FFiltros.Param(QStringLiteral("pesquisa"), talvex::fiscal::PadraoContem(FPesquisa));
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(n."NCM_CODIGO")"));
    AQuery.DataSet(ADataSource);
    AQuery.Open(QStringLiteral(R"("NCM" n)"), FFiltros);
}

void TModeloDAONCM::ObterValoresPorUF(const QString& aNCM, const QString& aUF, const QString& ACstIcms,
                                      const QString& AEmpresa) {
    const QString uf = talvex::fiscal::EstadoValido(aUF);
    // Each state has its own set of rate columns; the aliases below give them the same field names
    // whatever the state.
    const talvex::fiscal::ColunasNcmUF c = talvex::fiscal::ColunasNcm(uf);
    // State and ICMS situation are tested in the join, not in the where clause. An NCM without a
    // matching benefit code therefore still returns its rates, with CBENEF as an empty text.
    QString sql =
        QStringLiteral(R"(select n."%1" as icms, n."%2" as "icmsRed", n."%3" as iva, n."%4" as "descIVA", )"
                       R"(n."%5" as "calcIVA", n."ALIQIPI", n."ALIQ_PIS", n."ALIQ_COFINS", n."CST", )"
                       R"(n."ID_CLASSTRIB", n."CST_PIS", n."CST_COFINS", n."CST_IPI", )"
                       R"(coalesce(cb."CBENEF", '') as "CBENEF" from "NCM" n left join "NCM_CBENEF" cb on )"
                       R"(cb."CODNCM" = n."CODNCM" and cb."UF" = :uf and cb."CST" = :cst )"
                       R"(where n."NCM_CODIGO" = :ncm)")
            .arg(c.Icms, c.IcmsRed, c.Iva, c.DescIva, c.CalcIva);
    // The company condition and its parameter are added under the same test, here and below:
    // binding :empresa without the condition would name a parameter the statement lacks.
    if (!AEmpresa.isEmpty())
        sql += QStringLiteral(R"( and n."NOME_EMPRESA" = :empresa)");
    sql += QStringLiteral(R"( order by n."CODNCM")");
    TDBQuery& q = m_ncm;
    q.Close();
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("uf")).SetAsString(uf);
    q.ParamByName(QStringLiteral("cst")).SetAsString(ACstIcms);
    q.ParamByName(QStringLiteral("ncm")).SetAsString(aNCM);
    if (!AEmpresa.isEmpty())
        q.ParamByName(QStringLiteral("empresa")).SetAsString(AEmpresa);
    q.Open();
}

void TModeloDAOCBenef::ConsultarCBenef(iModelEntidade& AQuery, TDataSource* ADataSource) {
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("cb.*"));
    // Without an NCM the grid lists nothing rather than every NCM's codes.
    FFiltros.Add(QStringLiteral("condicao"), QStringLiteral(R"(cb."CODNCM" = :codNcm)"));
    // An empty id becomes -1, the value meant to match no NCM.
    FFiltros.Param(QStringLiteral("codNcm"), FCodNcm.isEmpty() ? -1 : FCodNcm.toInt());
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(cb."CST")"));
    AQuery.DataSet(ADataSource);
    AQuery.Open(QStringLiteral(R"("NCM_CBENEF" cb)"), FFiltros);
}

// A non-empty aCFOP takes precedence and aID is then ignored. Dots and dashes are removed from the
// stored number only: "5.102" in the table matches "5102", so the argument must come as bare
// digits.
const TDataSet& TModeloDAOCFOP::Consultar(int aID, const QString& aCFOP) {
    TDBQuery& q = m_cfop;
    q.Close();
    if (!aCFOP.isEmpty()) {
        q.SQL.SetText(QStringLiteral(
            R"(select * from "CADCFOP" where replace(replace("NUMCFOP", '.', ''), '-', '') = :cfop)"));
        q.ParamByName(QStringLiteral("cfop")).SetAsString(aCFOP);
    } else {
        q.SQL.SetText(QStringLiteral(R"(select * from "CADCFOP" where "CODCFOP" = :id)"));
        q.ParamByName(QStringLiteral("id")).SetAsInteger(aID);
    }
    q.Open();
    return q;
}

void TModeloDAONBS::ConsultarNBS(iModelEntidade& AQuery, TDataSource* ADataSource) {
    TFiltros FFiltros;
    FFiltros.Add(QStringLiteral("colSelect"), QStringLiteral("nbs.*"));
    // The search text wins over the id here, the reverse of the order in TModeloDAOCClassTrib.
    // With both empty, no condition is added and the whole register is listed by code.
    if (!FPesquisa.isEmpty()) {
        FFiltros.Add(QStringLiteral("condicao"),
                     QStringLiteral(R"(upper(nbs."DESCRICAO") like upper(:pesquisa) escape '\')"));
        FFiltros.Param(QStringLiteral("pesquisa"), talvex::fiscal::PadraoContem(FPesquisa));
    } else if (!FIdNbs.isEmpty()) {
        FFiltros.Add(QStringLiteral("condicao"), QStringLiteral(R"(nbs."ID" = :idNbs)"));
        FFiltros.Param(QStringLiteral("idNbs"), FIdNbs.toInt());
    }
    FFiltros.Add(QStringLiteral("orderBy"), QStringLiteral(R"(nbs."CODIGO")"));
    AQuery.DataSet(ADataSource);
    AQuery.Open(QStringLiteral(R"("TAX_NBS" nbs)"), FFiltros);
}
