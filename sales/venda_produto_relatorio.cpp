/*
 * Fills the ten datasets of a sales report from one set of filters. Builder functions return an
 * SQL text together with the values of its markers, and a single helper sets the text, binds the
 * values and opens the query. Rows and their totals come from the same builder, so both cover the
 * same lines. The order of opening matters in one place: the sale codes are read from their
 * dataset before the sales' own totals can be asked for. Service orders and table consumption come
 * last and depend on the filters.
 */
#include "sales/venda_produto_relatorio.h"

#include "fiscaltables/estados.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "sales/saidas_colunas.h"

#include <QVariantMap>

namespace talvex::sales {

// Empty until installed; calling an empty std::function throws std::bad_function_call, so a caller
// has to test it first.
std::function<void(RelatorioVendaProduto&)> OnVisualizarVendaProduto;
std::function<void(const QString&, const QString&, const QString&)> OnEventoUso;

namespace {

using F = FiltrosVendaProduto;

// Selects the columns and grouping of consultaVendas: lines per product, one row of sums, or each
// sale's code once.
enum class Tipo { Itens, SomaTotal, AgrupVendas };

// One statement and the values of its markers.
struct Consulta {
    QString sql;
    QVariantMap params;
};

// Writes an array literal that is bound as one value and cast to integer[] in the statement: 3 and
// 7 give '{3,7}'. An empty list gives '{}', and "= any" over it matches no row.
QString listaDeInteiros(const QList<int>& codigos) {
    QStringList partes;
    for (int c : codigos)
        partes << QString::number(c);
    return u'{' + partes.join(u',') + u'}';
}

// The period as bounds of timestamps: from the first day's midnight up to, not including, the midnight after
// the last day, so that a sale late in the last second of the day still counts.
void periodo(const F& f, QVariantMap& p) {
    p.insert(QStringLiteral("pInicial"), QDateTime(f.DataInicial, QTime(0, 0)));
    // For 1 to 31 March this is 1 April 00:00, which the strict < in noPeriodo leaves out.
    p.insert(QStringLiteral("pFinal"), QDateTime(f.DataFinal.addDays(1), QTime(0, 0)));
}

// The leading space lets the condition follow "where" directly; the caller that puts it in
// parentheses trims it.
QString noPeriodo(const QString& coluna) {
    return QStringLiteral(" %1 >= :pInicial and %1 < :pFinal").arg(coluna);
}

// The product, customer, group and family conditions every query of sales and services shares.
QString filtrosProduto(const F& f, const QString& colunaProduto, const QString& colunaCliente,
                       QVariantMap& p) {
    // The conditions start with " and" and name CADPROD directly, so the calling statement needs a
    // condition before them and that table in its from clause.
    QString s;
    // Chosen products take the place of the text, which is then ignored. Just one of the markers
    // P1 and codigos gets into the statement, and only its value goes into the map, because abrir
    // binds whatever the map holds.
    if (f.Produtos.isEmpty()) {
        s += QStringLiteral(R"( and Upper("CADPROD"."DESCRICAO") Like Upper(:P1) escape '\')");
        p.insert(QStringLiteral("P1"), talvex::fiscal::PadraoContem(f.Texto));
    } else {
        s += QStringLiteral(" and %1 = any(CAST(:codigos AS integer[]))").arg(colunaProduto);
        p.insert(QStringLiteral("codigos"), listaDeInteiros(f.Produtos));
    }
    if (f.CodCli > 0) {
        s += QStringLiteral(" and %1 = :codCli").arg(colunaCliente);
        p.insert(QStringLiteral("codCli"), f.CodCli);
    }
    if (f.CodGrupo > 0) {
        s += QStringLiteral(R"( and "CADPROD"."CODGRUPO" = :codGrupo)");
        p.insert(QStringLiteral("codGrupo"), f.CodGrupo);
    }
    if (f.CodFamilia > 0) {
        s += QStringLiteral(R"( and "CADPROD"."CODFAMILIA" = :codFamilia)");
        p.insert(QStringLiteral("codFamilia"), f.CodFamilia);
    }
    return s;
}

// The line value as the grand total counts it too: price times quantity plus the line's surcharge.
const QString kValorLinha = QStringLiteral(
    R"(("ITEMVENDA"."ITEMVEN_PRECO" * "ITEMVENDA"."ITEMVEN_QTDE" + coalesce("ITEMVENDA"."V_ACRESCIMO", 0)))");

// Only the select list, the grouping and the order depend on tipo. The joins and conditions
// between them are shared, so a new filter belongs there to keep the totals and the sale codes in
// step with the listed lines.
Consulta consultaVendas(const F& f, Tipo tipo) {
    Consulta c;
    QString& s = c.sql;
    switch (tipo) {
    case Tipo::Itens:
        // valortotal already includes the surcharge shown in vAcrescimo: 3 units at 10.00 with
        // 1.50 count as 31.50. Without the coalesce in kValorLinha, a null surcharge would make
        // the line's value null and sum would skip it. valorunit is the average over lines, not
        // weighted by quantity: 1 unit at 10.00 and 9 at 20.00 give 15.00.
        s = QStringLiteral(R"(select "ITEMVENDA"."CODPROD", sum("ITEMVENDA"."ITEMVEN_QTDE") as totalqtde, )"
                           R"(sum(%1) as valortotal, sum("ITEMVENDA"."V_ACRESCIMO") as vAcrescimo, )"
                           R"(avg("ITEMVENDA"."ITEMVEN_PRECO") as valorunit, "ITEMVENDA"."UNIDADE", )"
                           R"("ITEMVENDA"."DESC_ITEM")")
                .arg(kValorLinha);
        // These columns split a product into a row per document. They must also stand in the group
        // by below, or the database refuses the statement.
        if (f.Monofasicos)
            s += QStringLiteral(R"(, "ITEMVENDA"."NCM_ITEM", "VENDAS"."NF", "VENDAS"."N_CFE")");
        break;
    case Tipo::SomaTotal:
        s = QStringLiteral(R"(select sum("ITEMVENDA"."ITEMVEN_QTDE") as totalQtdeGeral, )"
                           R"(sum(%1) as valorTotalGeral)")
                .arg(kValorLinha);
        break;
    case Tipo::AgrupVendas:
        s = QStringLiteral(R"(select "VENDAS"."CODVENDA")");
        break;
    }
    // The tables are tied by the equalities further down, which act as inner joins: a line counts
    // only when its product and its sale's seller both exist.
    s += QStringLiteral(R"( from "VENDAS", "ITEMVENDA", "CADPROD", "CADVEND" where)");
    periodo(f, c.params);
    // By document date, a sale counts when either its DATANF or its DATA_CFE falls in the period;
    // a null date simply fails its half. The outer parentheses are needed because "and" binds
    // tighter than "or", and the later conditions must apply to both halves.
    if (f.Classificacao == F::TipoClassificacao::DataSaida)
        s += noPeriodo(QStringLiteral(R"("VENDAS"."DATA")"));
    else
        s += QStringLiteral(" ((%1) or (%2))")
                 .arg(noPeriodo(QStringLiteral(R"("VENDAS"."DATANF")")).trimmed(),
                      noPeriodo(QStringLiteral(R"("VENDAS"."DATA_CFE")")).trimmed());
    s += QStringLiteral(
        R"( and "VENDAS"."CODVENDA" = "ITEMVENDA"."CODVENDA" and )"
        R"("CADPROD"."CODPROD" = "ITEMVENDA"."CODPROD" and "CADVEND"."CODVEND" = "VENDAS"."CODVEND")");
    s += filtrosProduto(f, QStringLiteral(R"("ITEMVENDA"."CODPROD")"), QStringLiteral(R"("VENDAS"."CODCLI")"),
                        c.params);
    // The dots are removed on both sides, here and by translate in the column, so "5.102" finds
    // lines stored as 5102 or as 5.102.
    if (!f.Cfops.isEmpty()) {
        QStringList digitos;
        for (const QString& cfop : f.Cfops)
            digitos << QString(cfop).remove(u'.');
        s +=
            QStringLiteral(R"( and translate("ITEMVENDA"."NUMCFOP", '.', '') = any(CAST(:cfops AS text[])))");
        c.params.insert(QStringLiteral("cfops"), listaDeTextos(digitos));
    }
    // Indefinido adds no condition. A null flag equals neither true nor false, so sales that have
    // one appear only in that state.
    if (f.FinanceiroEfetivado == F::TriEstado::Marcado)
        s += QStringLiteral(R"( and "VENDAS"."FINANCEIRO_EFETIVADO" = true)");
    else if (f.FinanceiroEfetivado == F::TriEstado::Desmarcado)
        s += QStringLiteral(R"( and "VENDAS"."FINANCEIRO_EFETIVADO" = false)");
    // Authorised NF-e (also out of time, 150), authorised NFC-e (100, 150) or accepted CF-e SAT (6000).
    if (f.DFeEmitido)
        s += QStringLiteral(R"( and ("VENDAS"."STATUS_COD_ENV" in ('100', '150') or )"
                            R"("VENDAS"."C_STAT_CFE" in (6000, 100, 150)))");
    if (f.Monofasicos)
        s += QStringLiteral(R"( and "CADPROD"."MONOFASICO" = true)");
    if (tipo == Tipo::AgrupVendas) {
        s += QStringLiteral(R"( group by "VENDAS"."CODVENDA")");
    } else if (tipo == Tipo::Itens) {
        s += QStringLiteral(
            R"( group by "ITEMVENDA"."CODPROD", "ITEMVENDA"."UNIDADE", "ITEMVENDA"."DESC_ITEM")");
        // NF and N_CFE are grouped only in this branch, so ordering by document number is possible
        // only here; otherwise Ordenacao has no effect.
        if (f.Monofasicos) {
            s += QStringLiteral(R"(, "ITEMVENDA"."NCM_ITEM", "VENDAS"."NF", "VENDAS"."N_CFE")");
            s += f.Ordenacao == F::TipoOrdenacao::NumeroDFe
                     ? QStringLiteral(R"( order by "VENDAS"."NF", "VENDAS"."N_CFE")")
                     : QStringLiteral(R"( order by "ITEMVENDA"."DESC_ITEM")");
        } else {
            s += QStringLiteral(R"( order by "ITEMVENDA"."DESC_ITEM")");
        }
    }
    return c;
}

// The products (SERVITEMVENDA, by CODPROD) or the services (SERVITEM, by CODITEM) of the service orders.
Consulta consultaServicos(const F& f, const QString& tabela, const QString& colunaProduto, bool soma) {
    // Table and column names cannot be bound as values, so they are placed in the text as quoted
    // identifiers and the callers pass literals. SERVITEM with CODITEM gives "SERVITEM"."CODITEM",
    // which is matched against CADPROD's CODPROD, so services take their descriptions from that
    // table too.
    Consulta c;
    const QString linha = QStringLiteral(R"("%1")").arg(tabela);
    const QString produto = linha + QStringLiteral(R"(."%1")").arg(colunaProduto);
    const QString qtde = linha + QStringLiteral(R"(."ITEMVEN_QTDE")");
    const QString valor = QStringLiteral("%1.\"ITEMVEN_PRECO\" * %2").arg(linha, qtde);
    c.sql =
        soma ? QStringLiteral("select sum(%1) as totalqtdegeral, sum(%2) as valortotalgeral").arg(qtde, valor)
             : QStringLiteral(R"(select %1, "CADPROD"."DESCRICAO", "CADPROD"."CODGRUPO", )"
                              "sum(%2) as totalqtde, sum(%3) as valortotal")
                   .arg(produto, qtde, valor);
    c.sql += QStringLiteral(R"( from "SERVICOS", %1, "CADPROD", "CADVEND" where)").arg(linha);
    periodo(f, c.params);
    c.sql += noPeriodo(QStringLiteral(R"("SERVICOS"."DATAEMISSAO")"));
    c.sql += QStringLiteral(R"( and "SERVICOS"."CODSERV" = %1."CODSERV" and "CADPROD"."CODPROD" = %2 )"
                            R"(and "CADVEND"."CODVEND" = "SERVICOS"."CODVEND")")
                 .arg(linha, produto);
    c.sql += filtrosProduto(f, produto, QStringLiteral(R"("SERVICOS"."CODCLI")"), c.params);
    if (!soma)
        c.sql += QStringLiteral(R"( group by %1, "CADPROD"."DESCRICAO", "CADPROD"."CODGRUPO" )"
                                R"(order by "CADPROD"."DESCRICAO")")
                     .arg(produto);
    return c;
}

// Table consumption: with products chosen, those products.
Consulta consultaConsumo(const F& f, bool soma) {
    Consulta c;
    c.sql = soma ? QStringLiteral(R"(select sum("CONSUMO_AP"."VLRTOTALITEM") as totalvalor_recepcao, )"
                                  R"(sum("CONSUMO_AP"."QTDE") as totalqtde_recepcao)")
                 : QStringLiteral(R"(select "CONSUMO_AP"."CODPROD", "CADPROD"."DESCRICAO", )"
                                  R"(sum("CONSUMO_AP"."QTDE") as totalqtde, )"
                                  R"(sum("CONSUMO_AP"."VLRTOTALITEM") as valortotal)");
    c.sql += QStringLiteral(R"( from "CONSUMO_AP", "CADPROD" where)");
    periodo(f, c.params);
    c.sql += noPeriodo(QStringLiteral(R"("CONSUMO_AP"."DATA_CONSUMO")"));
    c.sql += QStringLiteral(R"( and "CONSUMO_AP"."CODPROD" = "CADPROD"."CODPROD")");
    // Apart from the period, this is the only filter applied here: text, customer, group and
    // family do not narrow the consumption.
    if (!f.Produtos.isEmpty()) {
        c.sql += QStringLiteral(R"( and "CONSUMO_AP"."CODPROD" = any(CAST(:codigos AS integer[])))");
        c.params.insert(QStringLiteral("codigos"), listaDeInteiros(f.Produtos));
    }
    if (!soma)
        c.sql += QStringLiteral(R"( group by "CONSUMO_AP"."CODPROD", "CADPROD"."DESCRICAO" )"
                                R"(order by "CADPROD"."DESCRICAO")");
    return c;
}

// Each value in the map needs its marker in the text and the reverse, which is why the builders
// add both side by side. Binding comes after SetText because the markers belong to the new text.
void abrir(TDBQuery& q, const Consulta& c) {
    q.Close();
    q.SQL.SetText(c.sql);
    for (auto it = c.params.begin(); it != c.params.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

} // namespace

RelatorioVendaProduto::RelatorioVendaProduto(TDBConnection& conexao) : m_conexao(conexao) {
    // The list holds the addresses of the members because a unique_ptr cannot be copied into an
    // initializer list.
    for (auto* q : {&ZQItemVenda, &ZQSomacomissao, &ZQAgrupVendas, &ZQSomaVendas, &ZQServItem, &ZQSomaServ,
                    &ZQServicos, &ZQSomaServicos, &ZQRecepcao, &ZQSomaRecepcao})
        *q = std::make_unique<TDBQuery>(&m_conexao);
}

RelatorioVendaProduto::~RelatorioVendaProduto() = default;

void RelatorioVendaProduto::Abrir(const FiltrosVendaProduto& f) {
    // All are closed first because the early returns below leave some unopened, and those would
    // otherwise keep the rows of earlier filters.
    for (auto* q : {&ZQItemVenda, &ZQSomacomissao, &ZQAgrupVendas, &ZQSomaVendas, &ZQServItem, &ZQSomaServ,
                    &ZQServicos, &ZQSomaServicos, &ZQRecepcao, &ZQSomaRecepcao})
        (*q)->Close();
    Filtros = f;
    BandaOculta = f.Monofasicos ? 1 : 7;
    abrir(*ZQItemVenda, consultaVendas(f, Tipo::Itens));
    abrir(*ZQSomacomissao, consultaVendas(f, Tipo::SomaTotal));
    abrir(*ZQAgrupVendas, consultaVendas(f, Tipo::AgrupVendas));
    QList<int> vendas;
    for (ZQAgrupVendas->First(); !ZQAgrupVendas->Eof(); ZQAgrupVendas->Next())
        vendas << ZQAgrupVendas->FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    // The loop left the cursor at the end; this puts it back for the next reader.
    ZQAgrupVendas->First();
    QStringList codigos;
    for (int v : vendas)
        codigos << QString::number(v);
    CodigosVendas = codigos.isEmpty() ? QStringLiteral("0") : codigos.join(u',');
    // Sums whole sales, not just the matching lines: a sale of 100.00 with one matching line of
    // 30.00 adds 100.00. The grouping gave each code once, so several matching lines do not count
    // a sale twice. With no sales the result is one row of nulls.
    abrir(*ZQSomaVendas,
          {QStringLiteral(
               R"(select sum("VENDAS"."VALORFRETE") as vFrete, sum("VENDAS"."DESPESASACES") as )"
               R"(vDespAces, sum("DESCVALOR") as vDesc, sum("VENDAS"."TOTAL") as vTotal from "VENDAS" )"
               R"(where "CODVENDA" = any(CAST(:vendas AS integer[])))"),
           {{QStringLiteral("vendas"), listaDeInteiros(vendas)}}});
    // This also skips the table consumption, even when ConsumoMesas is set.
    if (f.OcultarServicos)
        return;
    abrir(*ZQServItem,
          consultaServicos(f, QStringLiteral("SERVITEMVENDA"), QStringLiteral("CODPROD"), false));
    abrir(*ZQSomaServ, consultaServicos(f, QStringLiteral("SERVITEMVENDA"), QStringLiteral("CODPROD"), true));
    abrir(*ZQServicos, consultaServicos(f, QStringLiteral("SERVITEM"), QStringLiteral("CODITEM"), false));
    abrir(*ZQSomaServicos, consultaServicos(f, QStringLiteral("SERVITEM"), QStringLiteral("CODITEM"), true));
    if (!f.ConsumoMesas)
        return;
    abrir(*ZQRecepcao, consultaConsumo(f, false));
    abrir(*ZQSomaRecepcao, consultaConsumo(f, true));
}

} // namespace talvex::sales
