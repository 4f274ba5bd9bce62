/*
 * Sums sale items by delivery route for totals, weights and commissions. Each ConsultarPorRota
 * overload starts from rotaFiltro, appends its own date or seller conditions with their values,
 * and joins its columns, the fixed kDeRota, the conditions and any grouping into one statement.
 * The result opens on ZQItemVenda, replacing what was there. The aliases i, v, p and vd tie the
 * fragments together, so they must stay the same in all of them.
 */
#include "sales/dao_item_saidas.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "sales/saidas_colunas.h"
#include "sales/saidas_sql.h"

using namespace talvex::sales;

namespace {

const QString kValorRota = QStringLiteral(R"((i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO"))");

// The item's share of its sale's discount.
QString rotaDesconto() {
    // Spread by value: with a subtotal of 200 and a discount of 10, an item of 50 bears 2.50. A
    // zero or null subtotal gives 0 and avoids a division by zero.
    return QStringLiteral(R"((case when COALESCE(v."SUBTOTAL", 0) <> 0 then %1 / v."SUBTOTAL" * )"
                          R"(COALESCE(v."DESCVALOR", 0) else 0 end))")
        .arg(kValorRota);
}

// Commission base and commission of the "Venda" items whose product pays one.
QString rotaComissao(bool base) {
    // One builder serves both columns so that base and commission test the same cases in the same
    // order; change the two texts together. An item of 100 with a discount share of 2.50 and
    // neither factor nor substitution rate has a base of 97.50. A within-state item that also
    // carries 13.20 of ST has 110.70, which at 5 percent pays 5.535.
    const QString v = kValorRota, d = rotaDesconto();
    const QString pst = QStringLiteral(R"(COALESCE(i."PERCENTICMS_SUBST", 0))");
    const QString fator = QStringLiteral(R"(COALESCE(i."ITEM_FATOR_PMPF", 0))");
    const QString pc = QStringLiteral(R"(p."PORCENTCOMISSAO")");
    const QString pmpf = QStringLiteral(R"((%1 * i."ITEMVEN_QTDE" * %2 / 100))").arg(fator, pst);
    const QString st = QStringLiteral(R"((%1 * (1 + COALESCE(i."IVA", 0) / 100) * %2 / 100 - %1 * )"
                                      R"(COALESCE(i."IVADESC", 0) / 100))")
                           .arg(v, pst);
    const QString interno = QStringLiteral(R"(left(i."NUMCFOP", 1) in ('5', '1') and %1 > 0)").arg(pst);
    const QString porCaso =
        base ? QStringLiteral("case when %1 = 0 and %2 = 0 then %3 - %4 when %1 > 0 then %5 - %4 "
                              "when %6 then %3 + %7 - %4 else 0 end")
                   .arg(fator, pst, v, d, pmpf, interno, st)
             : QStringLiteral(
                   "case when %1 = 0 and %2 = 0 then %3 * %8 / 100 - %4 when %1 > 0 then %5 * %8 / 100 - %4 "
                   "when %6 then ROUND(CAST(%3 + %7 - %4 AS numeric), 2) * %8 / 100 else 0 end")
                   .arg(fator, pst, v, d, pmpf, interno, st, pc);
    // The kind is compared exactly as stored. A product with a null or zero percentage adds 0 to
    // both columns.
    return QStringLiteral(R"(sum(case when i."TIPO_VENDA" = 'Venda' and %1 > 0 then %2 else 0 end))")
        .arg(pc, porCaso);
}

// Conditions and values grow together: each marker added to onde needs its entry in params before
// the statement is opened.
struct FiltroRota {
    QString onde;
    QVariantMap params;
};

// Sales not deleted, on a route, whose invoice is neither cancelled nor cancelled late.
FiltroRota rotaFiltro(const QString& aIdRota, const QString& aIdSaida) {
    FiltroRota f;
    // Begins without "and" because kDeRota ends in "where"; later conditions bring their own.
    // Without the COALESCE calls, a null flag or status would make the comparison unknown and drop
    // the sale.
    f.onde =
        QStringLiteral(R"(COALESCE(v."DELETADO", false) = false and trim(COALESCE(v."STATUS_COD_ENV", '')) )"
                       R"(not in ('101', '155'))");
    // Blank text means no restriction. Text that is not a whole number fails in the database, at
    // the cast.
    if (!aIdRota.trimmed().isEmpty()) {
        f.onde += QStringLiteral(R"( and v."ID_ROTA" = CAST(:rota AS integer))");
        f.params.insert(QStringLiteral("rota"), aIdRota.trimmed());
    }
    if (!aIdSaida.trimmed().isEmpty()) {
        f.onde += QStringLiteral(R"( and v."CODVENDA" = CAST(:saida AS integer))");
        f.params.insert(QStringLiteral("saida"), aIdSaida.trimmed());
    }
    return f;
}

// The inner joins drop sales without a registered route and items without a registered product;
// the left join keeps sales without a seller.
const char* const kDeRota =
    R"( from "ITEMVENDA" i join "VENDAS" v on v."CODVENDA" = i."CODVENDA" join rotas r on )"
    R"(r.id_rota = v."ID_ROTA" join "CADPROD" p on p."CODPROD" = i."CODPROD" left join )"
    R"("CADVEND" vd on vd."CODVEND" = v."CODVEND" where )";

// valorUnitario adds the prices without weighting them by quantity: 10 and 12 give 22. The callers
// supply the comma before their own columns.
QString rotaSomasComuns() {
    return QStringLiteral(
               R"(sum(i."ITEMVEN_QTDE" * p."PESO_LIQUIDO") as "PESO_LIQUIDO", sum(i."ITEMVEN_QTDE") as )"
               R"("qtdeTotal", sum(i."ITEMVEN_PRECO") as "valorUnitario", sum(%1) as "valorTotal")")
        .arg(kValorRota);
}

} // namespace

void TModeloDAOItemSaidas::ConsultarPorRota(const QString& aIdRota, const QString& aIdSaida,
                                            const QString& aDataInicial, const QString& aDataFinal,
                                            TTipoConsulta aTipoConsulta) {
    FiltroRota f = rotaFiltro(aIdRota, aIdSaida);
    // Both end dates belong to the period. This overload does not read FinanceiroEfetivado; the
    // other two do.
    f.onde += QStringLiteral(R"( and v."DATA_ENTREGA" between :inicio and :fim)");
    f.params.insert(QStringLiteral("inicio"), dataDoTexto(aDataInicial));
    f.params.insert(QStringLiteral("fim"), dataDoTexto(aDataFinal));
    QString colunas = rotaSomasComuns() + QStringLiteral(", %1 as \"vComissao\", %2 as \"vTotal\", ")
                                              .arg(rotaComissao(false), rotaComissao(true));
    // The supervisor's part uses the full item value, before discount: 100 at 2 percent gives
    // 2.00. A sale without a seller has a null CODVEND_SUB and adds 0.
    colunas +=
        QStringLiteral(R"(sum(case when i."TIPO_VENDA" = 'Bonificação' then %1 else 0 end) as )"
                       R"("vTotalBonificacao", sum(case when i."TIPO_VENDA" = 'Venda' and )"
                       R"(COALESCE(vd."CODVEND_SUB", 0) > 0 then %1 * COALESCE(p."P_COMISSAO_SUP", 0) / 100 )"
                       R"(else 0 end) as "vComissaoSup")")
            .arg(kValorRota);
    QString fim;
    // The plain columns and the group by must be added together, or the database refuses the
    // statement. A product sold both as 'Venda' and as 'Bonificação' gives two rows; without the
    // detail, one row totals everything.
    if (aTipoConsulta == TTipoConsulta::tcDetalhe) {
        colunas +=
            QStringLiteral(R"(, p."DESCRICAO", p."CODPROD", p."UNIDADE", p."QTDE_VOL", i."TIPO_VENDA", )"
                           R"(p."PORCENTCOMISSAO" as "pComissao", p."P_COMISSAO_SUP" as "pComissaoSup")");
        fim = QStringLiteral(R"( group by p."CODPROD", i."TIPO_VENDA", p."P_COMISSAO_SUP" order by )"
                             R"(i."TIPO_VENDA" desc, p."DESCRICAO")");
    }
    abrirConsulta(*m_q.ZQItemVenda,
                  QStringLiteral("select ") + colunas + QLatin1String(kDeRota) + f.onde + fim, f.params);
}

void TModeloDAOItemSaidas::ConsultarPorRota(const QString& aIdRota, const QString& aIdSaida,
                                            const QString& aDataEntrega, TTipoConsulta aTipoConsulta) {
    FiltroRota f = rotaFiltro(aIdRota, aIdSaida);
    f.onde += QStringLiteral(R"( and v."DATA_ENTREGA" = :entrega)");
    // The expedition printouts hand their route list's filter on, so a route's items and totals count the
    // same sales as the list.
    f.onde += condicaoFinanceiroEfetivado(FinanceiroEfetivado);
    f.params.insert(QStringLiteral("entrega"), dataDoTexto(aDataEntrega));
    // Simpler than the period overload: the percentage applies to the full value of every kind of
    // item, with no discount or ST, so 50 at 5 percent gives 2.50.
    QString colunas = rotaSomasComuns() +
                      QStringLiteral(R"(, sum(%1 * COALESCE(p."PORCENTCOMISSAO", 0) / 100) as "vComissao")")
                          .arg(kValorRota);
    QString fim;
    if (aTipoConsulta == TTipoConsulta::tcDetalhe) {
        colunas += QStringLiteral(R"(, p."DESCRICAO", p."CODPROD", p."UNIDADE", p."QTDE_VOL", )"
                                  R"(p."PORCENTCOMISSAO" as "pComissao", i."TIPO_VENDA")");
        fim = QStringLiteral(R"( group by p."CODPROD", i."TIPO_VENDA" order by p."DESCRICAO")");
    }
    abrirConsulta(*m_q.ZQItemVenda,
                  QStringLiteral("select ") + colunas + QLatin1String(kDeRota) + f.onde + fim, f.params);
}

void TModeloDAOItemSaidas::ConsultarPorRota(const QString& aIdRota, const QString& aIdCodVend,
                                            const QString& aDataInicial, const QString& aDataFinal) {
    // The empty route removes that restriction, so the sellers' sales on all routes count; aIdRota
    // is not used here.
    FiltroRota f = rotaFiltro(aIdRota, QString());
    // The statements hand the whole comma list of their sellers; it travels as one integer array.
    f.onde += QStringLiteral(R"( and v."CODVEND" = any(CAST(:vendedores AS integer[])) and v."DATA_ENTREGA" )"
                             R"(between :inicio and :fim)");
    f.params.insert(QStringLiteral("vendedores"), listaDeCodigos(aIdCodVend));
    f.params.insert(QStringLiteral("inicio"), dataDoTexto(aDataInicial));
    f.params.insert(QStringLiteral("fim"), dataDoTexto(aDataFinal));
    f.onde += condicaoFinanceiroEfetivado(FinanceiroEfetivado);
    // pIndiceBonificacao adds, item by item, the bonus value as a percentage of its own sale's
    // total. A bonus of 20 in a sale of 400 gives 5, and one of 10 in a sale of 100 gives 10, so
    // together they show 15, not a percentage of the combined totals.
    const QString colunas =
        QStringLiteral(
            R"(p."PORCENTCOMISSAO" as "pComissao", v."DATA_ENTREGA", %1 as "vComissao", %2 as "vTotal", )"
            R"(sum(case when i."TIPO_VENDA" = 'Bonificação' then %3 else 0 end) as "vTotalBonificacao", )"
            R"(sum(case when i."TIPO_VENDA" = 'Bonificação' and %3 > 0 and COALESCE(v."TOTAL", 0) <> 0 )"
            R"(then %3 * 100 / v."TOTAL" else 0 end) as "pIndiceBonificacao")")
            .arg(rotaComissao(false), rotaComissao(true), kValorRota);
    // One row per delivery date and commission percentage, so a day with products at 3 and 5
    // percent gives two rows.
    abrirConsulta(
        *m_q.ZQItemVenda,
        QStringLiteral("select ") + colunas + QLatin1String(kDeRota) + f.onde +
            QStringLiteral(R"( group by p."PORCENTCOMISSAO", v."DATA_ENTREGA" order by v."DATA_ENTREGA", )"
                           R"(p."PORCENTCOMISSAO")"),
        f.params);
}
