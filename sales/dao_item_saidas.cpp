/*
 * Writes the SQL that computes a sale's tax bases and amounts inside the database and opens it on
 * the two shared queries held in m_q. The whole-sale path needs a matching pair: GetCalculatedSQL
 * builds the text, CalculatedParams supplies the values of its markers, and ConsultarIDSaida hands
 * both to abrirConsulta. Listings and sums land in ZQItemVenda, each replacing the one before.
 * CalcularValoresPorItem reads the current row of that listing to choose its formulas and puts its
 * result in ZQuery, so the listing has to be opened and positioned first.
 */
#include "sales/dao_item_saidas.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "sales/saidas_colunas.h"
#include "sales/saidas_sql.h"
#include "sales/sales_exceptions.h"

#include <QDate>

using namespace talvex::sales;

namespace {

// A number text of the caller ("12", "12,5", "12.5"), 0 when empty.
double itemNumero(const QString& texto, const char* oQue) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("%1 inválido: '%2'").arg(QLatin1String(oQue), texto));
    return v;
}

// Unlike itemNumero, blank text is refused here and not read as 0, since toInt reports failure on
// an empty string.
int itemCodigo(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EValorNaoPermitido(QStringLiteral("Código inválido: '%1'").arg(texto));
    return n;
}

// R(x): two decimals by the database on a numeric, halves away from zero.
QString R(const QString& x) {
    return QStringLiteral("ROUND(CAST(%1 AS numeric), 2)").arg(x);
}

// Item value before rounding, parenthesised so it can stand inside the products and divisions
// below. A null quantity or price makes it null, and sum skips that item.
const QString kV = QStringLiteral(R"((i."ITEMVEN_QTDE" * i."ITEMVEN_PRECO"))");
// First digit of the CFOP: 5 and 1 are operations within the state, 6 and 2 between states.
const QString kClasse = QStringLiteral(R"(left(i."NUMCFOP", 1))");
// Rates are stored as floating point: each is taken as the numeric it stands for (15 significant digits), so
// the whole rule runs in exact decimals and agrees with the sale screen's own arithmetic.
QString N(const char* coluna) {
    return QStringLiteral(R"(CAST(COALESCE(i."%1", 0) AS numeric))").arg(QLatin1String(coluna));
}
const QString kPst = N("PERCENTICMS_SUBST");
const QString kIva = N("IVA");
// A null (or zero) margin divides as 1.
const QString kIvaDivisor = QStringLiteral(R"(CAST(COALESCE(NULLIF(i."IVA", 0), 1) AS numeric))");
// Literals compared with this must be in capitals; 'Venda' and 'VENDA' then meet the same
// condition.
const QString kTipo = QStringLiteral(R"(upper(i."TIPO_VENDA"))");

// The ICMS-ST of an item within the state, unrounded.
QString itemStInterno() {
    // Tax on the value raised by the margin, less the IVADESC percentage of the plain value. For
    // 100 with IVA 40, PERCENTICMS_SUBST 18 and IVADESC 12: 140 * 18 / 100 = 25.20, less 12.00,
    // gives 13.20.
    return QStringLiteral(R"(%1 * (1 + %2 / 100) * %3 / 100 - %1 * %4 / 100)")
        .arg(kV, kIva, kPst, N("IVADESC"));
}

// Builds the column list shared by the sale totals and the per-item listing. Taxes are rounded per
// item and then summed, so two bases of 10.125 give 20.26, not 20.25. The text relies on the
// aliases i, p and tot and on :aliquota, which the caller must provide; despesas is an SQL
// expression, not a number.
QString itemSomasCalculadas(const QString& despesas) {
    const QString v = kV;
    const QString fator = N("ITEM_FATOR_PMPF");
    const QString q = QStringLiteral(R"(i."ITEMVEN_QTDE")");
    const QString aliq = QStringLiteral("CAST(:aliquota AS numeric)");
    const QString interno = QStringLiteral("%1 in ('5', '1') and %2 > 0").arg(kClasse, kPst);
    const QString externo = QStringLiteral("%1 in ('6', '2') and %2 > 0").arg(kClasse, kPst);
    const QString revenda = QStringLiteral("%1 in ('REVENDA', 'VENDA')").arg(kTipo);
    const QString consumo = QStringLiteral("%1 = 'CONSUMO'").arg(kTipo);
    const QString doacao = QStringLiteral("%1 = 'DOAÇÃO'").arg(kTipo);
    // The first matching case wins: a PMPF factor, then the within-state rule whatever the kind,
    // then interstate resale, interstate consumption and last the donation, which CFOP classes 5
    // and 1 therefore do not reach. A factor of 10 with quantity 3 and rate 18 gives 5.40;
    // interstate consumption of 100 at 18 against an :aliquota of 12 gives 6.00. The first arg
    // call fills the nine lowest markers and the second %10 to %12, so no inserted fragment may
    // hold a % followed by a digit.
    const QString st =
        QStringLiteral(
            "case when %1 > 0 then %2 when %3 then %4 when %5 and %6 then %7 when %5 and %8 then %9 "
            "when %10 > 0 and %11 then %12 else 0 end")
            .arg(fator, R(fator + u'*' + q + u'*' + kPst + QStringLiteral(" / 100")), interno,
                 R(itemStInterno()), externo, revenda,
                 R(QStringLiteral("%1 * (1 + %2 / 100) * %3 / 100 - %1 * %4 / 100").arg(v, kIva, kPst, aliq)),
                 consumo, R(QStringLiteral("%1 * %2 / 100 - %1 * %3 / 100").arg(v, kPst, aliq)))
            .arg(kPst, doacao, R(QStringLiteral("%1 / %2 * %3 / 100").arg(v, kIvaDivisor, kPst)));
    // Same cases in the same order as the tax above, so each amount keeps the base of its own
    // rule; change both together. The margin rules take 140 for a value of 100 with IVA 40,
    // consumption takes the plain value.
    const QString baseSt =
        QStringLiteral("case when %1 > 0 then %2 when %3 or (%4 and %5) then %6 when %4 and %7 then %8 "
                       "when %9 > 0 and %10 then %11 else 0 end")
            .arg(fator, R(fator + u'*' + q), interno, externo, revenda,
                 R(QStringLiteral("%1 * (1 + %2 / 100)").arg(v, kIva)), consumo, R(v), kPst)
            .arg(doacao, R(QStringLiteral("%1 / %2").arg(v, kIvaDivisor)));
    // The item's part of the sale's accessory expenses, by its value among the counted items (multiplied
    // before the one division, so an exact half cent stays exact).
    const QString parte =
        QStringLiteral("case when tot.soma > 0 then i.\"V_PROD\" * %1 / tot.soma else 0 end").arg(despesas);
    // The reduction applies to the item value alone and the expenses are added after it. With 30
    // of expenses over counted items worth 200, an item of 50 takes 7.50; with a reduction of 20
    // its base is 40 + 7.50 = 47.50.
    const QString baseIcms =
        QStringLiteral(R"(%1 * (100 - %2) / 100 + %3)").arg(v, N("PERCENTREDICMS"), parte);
    // The item total carries its surcharge, as the sale screen's item total does.
    const QString totalItem = v + QStringLiteral(R"( + COALESCE(i."V_ACRESCIMO", 0))");
    const QString classe = QStringLiteral(R"(COALESCE(i."ID_CLASSTRIB", 0) > 0)");
    // Emits three columns for one tax: base, tax after the reduction, and the tax the reduction
    // takes away. For 200 at a rate of 10 with a reduction of 60 they are 200.00, 8.00 and 20 - 8
    // = 12.00. The name passed in forms both the source columns and the aliases. Items without
    // ID_CLASSTRIB count 0.
    const auto reforma = [&](const char* t) {
        const QString aliquota = QStringLiteral(R"(COALESCE(i."ALIQ_%1", 0))").arg(QLatin1String(t));
        const QString reducao = QStringLiteral(R"(COALESCE(i."P_REDUCAO_%1", 0))").arg(QLatin1String(t));
        const QString cheio = QStringLiteral("%1 * %2 / 100").arg(v, aliquota);
        const QString reduzido = QStringLiteral("%1 * %2 * (1 - %3 / 100) / 100").arg(v, aliquota, reducao);
        return QStringLiteral("sum(case when %1 and %2 > 0 then %3 else 0 end) as \"vBC_%6\", "
                              "sum(case when %1 and %2 > 0 then %4 else 0 end) as \"v%6\", "
                              "sum(case when %1 and %5 > 0 then %7 else 0 end) as \"v%6Deson\"")
            .arg(classe, aliquota, R(v), R(reduzido), reducao, QLatin1String(t),
                 R(cheio + QStringLiteral(" - ") + reduzido));
    };
    // A null rate makes the condition unknown, which SQL treats as not met, so the item adds 0.
    const auto quando = [&](const QString& cond, const QString& valor) {
        return QStringLiteral("sum(case when %1 then %2 else 0 end)").arg(cond, valor);
    };
    const QString pis = QStringLiteral(R"(i."PERCENTPIS" > 0)");
    const QString cofins = QStringLiteral(R"(i."PERCENTCOFINS" > 0)");
    const QString ipi = QStringLiteral(R"(i."PERCENTIPI" > 0)");
    const QString icms = QStringLiteral(R"(i."PERCENTICMS" > 0)");
    const QString iss = QStringLiteral(R"(i."NUMCFOP" = '5.933' and i."PERCENTISS" > 0)");
    // Freight, discount and weight are summed without a default, so they come out null when no
    // item has a value.
    QStringList c{
        reforma("CBS"), reforma("IBS"), QStringLiteral("sum(%1) as \"vTotal\"").arg(R(totalItem)),
        quando(pis, R(v + QStringLiteral(" * ") + N("PERCENTPIS") + QStringLiteral(" / 100"))) +
            QStringLiteral(R"( as "vPis")"),
        quando(pis, R(v)) + QStringLiteral(R"( as "vBasePis")"),
        quando(cofins, R(v + QStringLiteral(" * ") + N("PERCENTCOFINS") + QStringLiteral(" / 100"))) +
            QStringLiteral(R"( as "vCofins")"),
        quando(cofins, R(v)) + QStringLiteral(R"( as "vBaseCofins")"),
        QStringLiteral(R"(sum(i."VALOR_FRETE") as "vFrete")"),
        QStringLiteral("sum(%1) as \"vICMS_ST\"").arg(st),
        QStringLiteral("sum(%1) as \"vBaseICMS_ST\"").arg(baseSt),
        quando(ipi, R(v + QStringLiteral(" * ") + N("PERCENTIPI") + QStringLiteral(" / 100"))) +
            QStringLiteral(R"( as "vIPI")"),
        quando(ipi, R(v)) + QStringLiteral(R"( as "vBaseIPI")"),
        QStringLiteral(R"(sum(i."V_DESC") as "vDesc")"),
        QStringLiteral(R"(sum(i."ITEMVEN_QTDE" * p."PESO_BRUTO") as "peso_total")"),
        quando(icms, R(QStringLiteral("(%1) * %2 / 100").arg(baseIcms, N("PERCENTICMS")))) +
            QStringLiteral(R"( as "vICMS")"),
        quando(icms, R(baseIcms)) + QStringLiteral(R"( as "vBaseICMS")"),
        quando(icms, R(parte)) + QStringLiteral(R"( as "vDespesasAces")"),
        // Service items (CFOP 5.933) carry ISS.
        quando(iss, R(v + QStringLiteral(" * ") + N("PERCENTISS") + QStringLiteral(" / 100"))) +
            QStringLiteral(R"( as "vISS")"),
        quando(iss, R(v)) + QStringLiteral(R"( as "vBaseISS")")};
    return c.join(QStringLiteral(",\n  "));
}

} // namespace

TModeloDAOItemSaidas::TModeloDAOItemSaidas() : m_q{dm->ZQItemVenda.get(), dm->ZQuery.get()} {}

// The struct holds plain pointers, so both queries must outlive this object.
TModeloDAOItemSaidas::TModeloDAOItemSaidas(const talvex::sales::ConsultasItemSaidas& consultas)
    : m_q(consultas) {}

// One statement with two uses: with ASomarPorItem it gives a row per item, grouped so that each
// sum covers a single item; without it one row totals the sale, its sums null when no item
// qualifies. AStateInsertSaida leaves VENDAS out, so the items are found even before the sale has
// its row there, and the expenses come from a marker.
QString TModeloDAOItemSaidas::GetCalculatedSQL(const QString& AIDSaida, const QString& ATipoVenda,
                                               const QString& AAliquotaInterEstadual, int AOrdenacao,
                                               bool ASomarPorItem, bool AStateInsertSaida) const {
    const QString despesas = AStateInsertSaida
                                 ? QStringLiteral("CAST(:despesas AS numeric)")
                                 : QStringLiteral(R"(CAST(COALESCE(v."DESPESASACES", 0) AS numeric))");
    QString sql = QStringLiteral("select ");
    if (ASomarPorItem)
        sql += AStateInsertSaida ? QStringLiteral("i.*, p.*, ") : QStringLiteral("i.*, p.*, v.*, ");
    sql += itemSomasCalculadas(despesas);
    sql += QStringLiteral(R"(
from "ITEMVENDA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD")");
    if (!AStateInsertSaida)
        sql += QStringLiteral(R"( join "VENDAS" v on v."CODVENDA" = i."CODVENDA")");
    // The subquery gives the divisor for sharing the expenses. It ignores ATipoVenda, so a query
    // for one kind gets that kind's part of the sale's expenses, not all of them.
    sql += QStringLiteral(R"( cross join (select sum("V_PROD") as soma from "ITEMVENDA" where "CODVENDA" = )"
                          R"(:idSaida and "SOMA_VALOR_ITEM" = true) tot
where i."CODVENDA" = :idSaida)");
    // Ordering 3 is more than an order: it also keeps items whose SOMA_VALOR_ITEM is false or
    // null, which the other values leave out.
    if (AOrdenacao != 3)
        sql += QStringLiteral(R"( and i."SOMA_VALOR_ITEM" = true)");
    if (!ATipoVenda.isEmpty())
        sql += QStringLiteral(R"( and i."TIPO_VENDA" = :tipoVenda)");
    if (ASomarPorItem) {
        // Selecting whole tables under a group by relies on PostgreSQL deriving the other columns
        // from a primary key, so each table selected with * needs its key here.
        sql += AStateInsertSaida ? QStringLiteral(R"( group by i."ID_ITEMVENDA", p."CODPROD")")
                                 : QStringLiteral(R"( group by i."ID_ITEMVENDA", p."CODPROD", v."CODVENDA")");
        // Indexed by AOrdenacao, so the positions must stay as they are: ConsultarIDSaida passes 3
        // to 6. A value outside 0 to 6 leaves the rows unordered.
        static const char* const ordens[] = {R"(i."TIPO_VENDA" desc, i."CODPROD" desc)",
                                             R"(i."TIPO_VENDA" desc, i."CODPROD")",
                                             R"(i."TIPO_VENDA" desc, i."DESC_ITEM")",
                                             R"(i."ID_ITEMVENDA")",
                                             R"(i."N_ITEM")",
                                             R"(i."CODPROD")",
                                             R"(i."DESC_ITEM")"};
        if (AOrdenacao >= 0 && AOrdenacao <= 6)
            sql += QStringLiteral(" order by ") + QString::fromLatin1(ordens[AOrdenacao]);
    }
    Q_UNUSED(AIDSaida);
    Q_UNUSED(AAliquotaInterEstadual);
    return sql;
}

// Takes the same arguments as GetCalculatedSQL because its conditions mirror the optional markers:
// tipoVenda when a kind is given, despesas when the sale is being inserted. In that second case
// DespesasAcessoriasSaida has to be set beforehand.
QVariantMap TModeloDAOItemSaidas::CalculatedParams(const QString& AIDSaida, const QString& ATipoVenda,
                                                   const QString& AAliquotaInterEstadual,
                                                   bool AStateInsertSaida) const {
    QVariantMap p{{QStringLiteral("idSaida"), itemCodigo(AIDSaida)},
                  {QStringLiteral("aliquota"), itemNumero(AAliquotaInterEstadual, "Alíquota")}};
    if (!ATipoVenda.isEmpty())
        p.insert(QStringLiteral("tipoVenda"), ATipoVenda);
    if (AStateInsertSaida)
        p.insert(QStringLiteral("despesas"), itemNumero(DespesasAcessoriasSaida, "Valor de despesas"));
    return p;
}

void TModeloDAOItemSaidas::ConsultarIDSaida(const QString& AIDSaida, const QString& AColOrdenacao,
                                            const QString& AAliquotaInterEstadual) {
    // The column name is only matched, never placed in the SQL. Any other text, blank included,
    // falls back to 3.
    int ordem = 3;
    if (AColOrdenacao == QLatin1String("N_ITEM"))
        ordem = 4;
    else if (AColOrdenacao == QLatin1String("CODPROD"))
        ordem = 5;
    else if (AColOrdenacao == QLatin1String("DESC_ITEM"))
        ordem = 6;
    // Both calls must get the same kind and insertion flag. With false the expenses come from
    // VENDAS, so a sale without its row there lists nothing.
    abrirConsulta(*m_q.ZQItemVenda,
                  GetCalculatedSQL(AIDSaida, {}, AAliquotaInterEstadual, ordem, true, false),
                  CalculatedParams(AIDSaida, {}, AAliquotaInterEstadual, false));
}

// Numbering runs over all the receptions together: three rows in one and two in another become 1
// to 5. Rows whose product is not registered drop out through the inner join.
void TModeloDAOItemSaidas::ConsultarIDRecepcao(const QString& aIDsRecepcao) {
    abrirConsulta(
        *m_q.ZQItemVenda,
        QStringLiteral(
            R"(select p."ST" as "SIT_TRIB", p."DESCRICAO" as "DESC_ITEM", p."NCM" as "NCM_ITEM", )"
            R"(p."CODPROD", p."COD_BARRA", p."NUMCFOP", p."UNIDADE", p."MONOFASICO", ca."QTDE", )"
            R"(ca."VLRUNITARIO", ca."COMPLEMENTO", row_number() over (order by ca."ID_CONSUMO_AP") )"
            R"(as "N_ITEM" from "CONSUMO_AP" ca join "CADPROD" p on p."CODPROD" = ca."CODPROD" )"
            R"(where ca."CODRECEPCAO" = any(CAST(:recepcoes AS integer[])) )"
            R"(order by ca."ID_CONSUMO_AP")"),
        {{QStringLiteral("recepcoes"), listaDeCodigos(aIDsRecepcao)}});
}

// Replaces the listing in ZQItemVenda with one row, whose pesoLiq is null when the sale has no
// items. Items count whether or not SOMA_VALOR_ITEM is set.
void TModeloDAOItemSaidas::SomarPeso(int aIDSaida) {
    abrirConsulta(
        *m_q.ZQItemVenda,
        QStringLiteral(R"(select sum(p."PESO_LIQUIDO" * i."ITEMVEN_QTDE") as "pesoLiq" from "ITEMVENDA" i )"
                       R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = :idSaida)"),
        {{QStringLiteral("idSaida"), aIDSaida}});
}

// Different units are never added together: 2 and 3 in KG with 4 in UN give KG 5 and UN 4. A sale
// without items gives no rows.
void TModeloDAOItemSaidas::SomarQtdePorUnidade(int aIDSaida) {
    abrirConsulta(
        *m_q.ZQItemVenda,
        QStringLiteral(R"(select p."UNIDADE", sum(i."ITEMVEN_QTDE") as qtde from "ITEMVENDA" i join )"
                       R"("CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODVENDA" = :idSaida )"
                       R"(group by p."UNIDADE" order by p."UNIDADE")"),
        {{QStringLiteral("idSaida"), aIDSaida}});
}

// Computes one item's taxes without rounding. The listing must stand on item aID, because the
// formulas are chosen from its row while the figures are read from ITEMVENDA by aID.
void TModeloDAOItemSaidas::CalcularValoresPorItem(int aID, double aAliqICMSInterEstadual) {
    // The CFOP and kind come from the current row of the item listing.
    TDBQuery& lista = *m_q.ZQItemVenda;
    // A closed or empty listing, or one without these fields such as SomarPeso's, yields empty
    // texts; no rule below then matches and the ST columns stay 0.
    const QString cfop = lista.Active() && !lista.IsEmpty() && lista.FindField(QStringLiteral("NUMCFOP"))
                             ? lista.FieldByName(QStringLiteral("NUMCFOP")).AsString().trimmed()
                             : QString();
    const QString tipo = lista.Active() && !lista.IsEmpty() && lista.FindField(QStringLiteral("TIPO_VENDA"))
                             ? lista.FieldByName(QStringLiteral("TIPO_VENDA")).AsString().trimmed().toUpper()
                             : QString();
    const QString v = QStringLiteral(R"(("ITEMVEN_QTDE" * "ITEMVEN_PRECO"))");
    const QString iva = QStringLiteral(R"(COALESCE("IVA", 0))");
    QString st = QStringLiteral("0"), baseSt = QStringLiteral("0");
    if (cfop.startsWith(u'5')) {
        st = QStringLiteral(
                 R"(%1 * (1 + %2 / 100) * "PERCENTICMS_SUBST" / 100 - %1 * COALESCE("IVADESC", 0) / 100)")
                 .arg(v, iva);
        baseSt = QStringLiteral("%1 * (1 + %2 / 100)").arg(v, iva);
    } else if (cfop.startsWith(u'6') && tipo == QLatin1String("REVENDA")) {
        st = QStringLiteral(R"(%1 * (1 + %2 / 100) * "PERCENTICMS_SUBST" / 100 - %1 * :aliquota / 100)")
                 .arg(v, iva);
        baseSt = QStringLiteral("%1 * (1 + %2 / 100)").arg(v, iva);
    } else if (cfop.startsWith(u'6') && tipo == QLatin1String("CONSUMO")) {
        // Here the base contains its own tax, hence the division. For 100 with :aliquota 12 and
        // rate 18 the base is 88 / 0.82 = 107.32 and the tax 19.32 - 12 = 7.32. The base is built
        // first because the tax embeds its text.
        baseSt = QStringLiteral(R"((%1 - %1 * :aliquota / 100) / (1 - "PERCENTICMS_SUBST" / 100))").arg(v);
        st = QStringLiteral(R"(%1 * "PERCENTICMS_SUBST" / 100 - %2 * :aliquota / 100)").arg(baseSt, v);
    } else if (tipo == QStringLiteral("DOAÇÃO")) {
        // Reached by donations whose CFOP does not start with 5, as that test comes first. For 100
        // with IVA 2 and rate 18 the base is 50 and the tax 9.
        st = QStringLiteral(R"(%1 / COALESCE(NULLIF("IVA", 0), 1) * "PERCENTICMS_SUBST" / 100)").arg(v);
        baseSt = QStringLiteral(R"(%1 / COALESCE(NULLIF("IVA", 0), 1))").arg(v);
    }
    // The IPI columns exist in the result only for a CFOP ending in 101, such as 5.101; check for
    // the fields before reading them.
    const bool ipi = cfop.endsWith(QLatin1String("101"));
    QString sql =
        QStringLiteral(
            R"(select sum(%1) as "vTotal", sum(case when "PERCENTPIS" > 0 then %1 * "PERCENTPIS" / 100 )"
            R"(else 0 end) as "vPis", sum(case when "PERCENTPIS" > 0 then %1 else 0 end) as "vBasePis", )"
            R"(sum(case when "PERCENTCOFINS" > 0 then %1 * "PERCENTCOFINS" / 100 else 0 end) as "vCofins", )"
            R"(sum(case when "PERCENTCOFINS" > 0 then %1 else 0 end) as "vBaseCofins", )"
            R"(sum(COALESCE("VALOR_FRETE", 0)) as "vFrete", sum(case when "PERCENTICMS" > 0 then %1 * )"
            R"((100 - COALESCE("PERCENTREDICMS", 0)) / 100 * "PERCENTICMS" / 100 else 0 end) as "vICMS", )"
            R"(sum(case when "PERCENTICMS" > 0 then %1 * (100 - COALESCE("PERCENTREDICMS", 0)) / 100 )"
            R"(else 0 end) as "vBaseICMS", sum(COALESCE("V_DESC", 0)) as "vDesc", )"
            R"(sum(%2) as "vICMS_ST", sum(%3) as "vBaseICMS_ST")")
            .arg(v, st, baseSt);
    if (ipi)
        sql += QStringLiteral(
                   R"(, sum(%1 * COALESCE("PERCENTIPI", 0) / 100) as "vIPI", sum(case when "PERCENTIPI" > )"
                   R"(0 then %1 else 0 end) as "vBaseIPI")")
                   .arg(v);
    sql += QStringLiteral(R"( from "ITEMVENDA" where "ID_ITEMVENDA" = :id)");
    QVariantMap p{{QStringLiteral("id"), aID}};
    // Only the two interstate rules use the marker, so the value is bound just when the text holds
    // it.
    if (sql.contains(QLatin1String(":aliquota")))
        p.insert(QStringLiteral("aliquota"), aAliqICMSInterEstadual);
    // Opened on ZQuery so that the listing in ZQItemVenda keeps its current row.
    abrirConsulta(*m_q.ZQuery, sql, p);
}

// PostgreSQL does not take sequence values back on a rollback, so gaps are normal. This reopens
// ZQuery: read the result of CalcularValoresPorItem before calling it.
int TModeloDAOItemSaidas::GetSequence() {
    TDBQuery& q = *m_q.ZQuery;
    abrirConsulta(q, QStringLiteral("select nextval('itemvenda_sequence')"), {});
    return q.Fields(0).AsInteger();
}
