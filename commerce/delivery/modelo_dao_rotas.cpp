/*
 * Builds and opens two grouped queries that start from rotas and join the sales to find which
 * routes have deliveries, leaving the rows in the query object handed to the constructor. Both
 * methods open that same query, so a second call replaces the rows of the first and a caller must
 * have read them by then. Typed dates, route keys and seller codes are converted before the query
 * opens and travel as bound values.
 */
#include "commerce/delivery/modelo_dao_rotas.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "registers/registers_exceptions.h"
#include "sales/saidas_colunas.h"
#include "sales/saidas_sql.h"

using namespace talvex::sales;

TModeloDAORotas::TModeloDAORotas(TDBQuery& zquery) : m_query(zquery) {}

void TModeloDAORotas::ConsultarEntregas(const QString& aDataEntrega, const QString& idRota) {
    QVariantMap p{{QStringLiteral("entrega"), dataDoTexto(aDataEntrega)}};
    // A sale whose DELETADO is null counts as not deleted, because COALESCE turns the null into
    // false.
    QString onde = QStringLiteral(R"(v."DATA_ENTREGA" = :entrega and COALESCE(v."DELETADO", false) = false)");
    if (!idRota.trimmed().isEmpty()) {
        bool ok = false;
        const int rota = idRota.trimmed().toInt(&ok);
        // " 12 " is trimmed and gives route 12, while "12a" raises here, before the query is
        // touched.
        if (!ok)
            throw talvex::registers::EValorNaoPermitido(
                QStringLiteral("'%1' não é o código de uma rota").arg(idRota));
        onde += QStringLiteral(" and r.id_rota = :rota");
        p.insert(QStringLiteral("rota"), rota);
    }
    onde += condicaoFinanceiroEfetivado(FFinanceiroEfetivado);
    // Sales sharing route, vehicle and carrier collapse into one row. The left joins keep a sale
    // without vehicle or carrier, with nulls in those columns.
    abrirConsulta(
        m_query,
        QStringLiteral(R"(select r.*, ve."CODVEICULO", ve."MODELO", f."CODFORN", f."RAZAOSOC" from rotas r )"
                       R"(join "VENDAS" v on v."ID_ROTA" = r.id_rota left join "VEICULOS" ve on )"
                       R"(ve."CODVEICULO" = v."CODVEICULO" left join "CADFORN" f on f."CODFORN" = )"
                       R"(v."CODTRANSP" where )") +
            onde +
            QStringLiteral(R"( group by r.id_rota, ve."CODVEICULO", f."CODFORN" order by r.descricao, )"
                           R"(ve."MODELO", f."RAZAOSOC")"),
        p);
}

void TModeloDAORotas::ConsultarVendas(const QString& aDataInicial, const QString& aDataFinal,
                                      const QString& aCodVend) {
    // The codes travel as one integer array; a piece that is no number raises before anything runs.
    const QString vendedores = listaDeCodigos(aCodVend);
    // The supervisor is found backwards, through the CADVEND row whose CODVEND_SUB is the sale's
    // seller, so a seller named by two such rows yields two rows for the same route and carrier.
    abrirConsulta(
        m_query,
        QStringLiteral(
            R"(select r.*, f."CODFORN", f."RAZAOSOC", sup."CODVEND" as "CODVEND_SUPERVISOR", )"
            R"(COALESCE(sup."NOME", '') as supervisor from rotas r join "VENDAS" v on v."ID_ROTA" = )"
            R"(r.id_rota left join "CADFORN" f on f."CODFORN" = v."CODTRANSP" left join "CADVEND" vd on )"
            R"(vd."CODVEND" = v."CODVEND" left join "CADVEND" sup on sup."CODVEND_SUB" = v."CODVEND" where )"
            R"(v."DATA_ENTREGA" between :inicio and :fim and v."CODVEND" = any(CAST(:vendedores AS )"
            R"(integer[])) and COALESCE(v."DELETADO", false) = false group by r.id_rota, f."CODFORN", )"
            R"(sup."CODVEND" order by r.descricao, f."RAZAOSOC", supervisor)"),
        {{QStringLiteral("inicio"), dataDoTexto(aDataInicial)},
         {QStringLiteral("fim"), dataDoTexto(aDataFinal)},
         {QStringLiteral("vendedores"), vendedores}});
}
