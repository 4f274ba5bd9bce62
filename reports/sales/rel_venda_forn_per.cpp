/*
 * Builds the sales report of a period grouped by the products' supplier. Montar reads the period,
 * opens the supplier list and the sales total, prepares the product statement and then adds the
 * bands, whose OnBeforePrint handlers fill in the figures when the report prints. Each supplier
 * row reruns the product statement for its code, each product line adds to the supplier's and the
 * report's sums, and the footer and the summary print them. The sums are members because handlers
 * of several bands share them.
 */
#include "reports/sales/rel_venda_forn_per.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "platform/report/report_rows.h"
#include "reports/reports_exceptions.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Sales of the period that count: not deleted.
const char* const kVendasDoPeriodo =
    R"(v."DATA" >= :ini and v."DATA" < :fim and not coalesce(v."DELETADO", false))";

const QFont& negritoVendaForn() {
    static const QFont f = ReportFont(QStringLiteral("Arial"), 10, true);
    return f;
}

// The list's columns; the last reaches the right edge.
struct ColunaVendaForn {
    // Left edge and width; a width of 0 stands for the rest of the line. The others leave a gap of
    // 2: 22 + 98 ends at 120 and the next column starts at 122.
    double x, w;
    const char* titulo;
    Qt::Alignment alinhamento;
};
const ColunaVendaForn kColunasVendaForn[] = {{0, 20, "Cód.", Qt::AlignLeft},
                                             {22, 98, "Descrição do Produto", Qt::AlignLeft},
                                             {122, 22, "Qtde", Qt::AlignRight},
                                             {146, 26, "Total Custo", Qt::AlignRight},
                                             {174, 0, "Total Venda", Qt::AlignRight}};

} // namespace

// The statements of one run.
struct TfrmRelVendaFornPer::Consultas {
    // The struct lives on Montar's stack, so the print handlers capture the queries themselves and
    // not this struct, which is gone by the time they run.
    TDBQuery *fornecedores, *produtos, *somaVenda;
};

TfrmRelVendaFornPer::TfrmRelVendaFornPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Lays the report out without printing it. Both checks come before any query is created, and the
// period is read first, so its message precedes the one about the supplier.
Report& TfrmRelVendaFornPer::Montar(const FiltroVendaForn& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    if (!filtro.Geral && filtro.CodForn <= 0)
        throw ERelatorio(QStringLiteral("Escolha o fornecedor em \"Nome Fornecedor\" ou marque \"Relatório "
                                        "Geral de Vendas\"."));
    Consultas c;
    abrirConsultas(c, filtro);

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Vendas por Período"));
    m_relatorio = &r;
    // The supplier rows drive the report: the detail band and the product list under it repeat for
    // each.
    r.DataSource = &NovaFonte(*c.fornecedores);
    // Zeroed at the start of each run through the report, so that preparing it again does not add
    // to the cost of the run before.
    r.OnBeforePrint = [this](Report&) { CustoRelatorio = Currency(); };
    montarTitulo(r);
    montarItens(r, c);
    montarTotais(r, c);
    const double largura = r.Page.PrintableWidth();
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 30, 1, QStringLiteral("Página: "));
    return r;
}

// Opens the supplier and sum statements but leaves the product one closed, since its :forn comes
// from the supplier row being printed. The period's end is exclusive, and a null DELETADO counts
// as not deleted. The product statement holds the period condition twice, for the sums and for the
// customer test; QString::arg fills both places.
void TfrmRelVendaFornPer::abrirConsultas(Consultas& c, const FiltroVendaForn& filtro) {
    const QString periodo = QString::fromUtf8(kVendasDoPeriodo);

    // The general list holds suppliers with at least one product in a counted sale, by name and
    // then code, so that equal names keep a fixed order. The single form looks the supplier up by
    // code alone, so its row comes even when nothing of it was sold in the period.
    TDBQuery& fornecedores = NovaConsulta(
        filtro.Geral
            ? QStringLiteral(
                  R"(select f."CODFORN", f."RAZAOSOC" from "CADFORN" f where exists (select 1 )"
                  R"(from "VENDAS" v join "ITEMVENDA" i on i."CODVENDA" = v."CODVENDA" )"
                  R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" where p."CODFORN" = f."CODFORN" )"
                  R"(and %1) order by f."RAZAOSOC", f."CODFORN")")
                  .arg(periodo)
            : QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" where "CODFORN" = :forn)"));
    // Each form is bound to the placeholders it carries: the general one has :ini and :fim, the
    // single one just :forn.
    if (filtro.Geral)
        Periodo.Vincular(fornecedores);
    else
        fornecedores.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
    fornecedores.Open();

    // Products of the supplier with a sale in the period to a registered customer, with their sums over
    // every item of the period. The cost is the one each sale recorded for its item, not the product's
    // cost of today.
    TDBQuery& produtos = NovaConsulta(
        QStringLiteral(
            R"(select p."CODPROD", p."DESCRICAO", s.totalqtde, s.valortotal, s.totalcusto )"
            R"(from "CADPROD" p cross join lateral (select coalesce(sum(i."ITEMVEN_QTDE"), 0) as totalqtde, )"
            R"(coalesce(sum(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE"), 0) as valortotal, )"
            R"(coalesce(sum(i."TOTAL_CUSTO"), 0) as totalcusto from "ITEMVENDA" i )"
            R"(join "VENDAS" v on v."CODVENDA" = i."CODVENDA" where i."CODPROD" = p."CODPROD" and %1) s )"
            R"(where p."CODFORN" = :forn and exists (select 1 from "ITEMVENDA" i )"
            R"(join "VENDAS" v on v."CODVENDA" = i."CODVENDA" join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
            R"(where i."CODPROD" = p."CODPROD" and %1) order by p."CODPROD")")
            .arg(periodo));

    // The summary's sales figure, computed apart from the product lines: the sales' own TOTAL for
    // the general report, price times quantity of the supplier's items for a single one, since a
    // sale may also hold products of other suppliers.
    TDBQuery& somaVenda = NovaConsulta(
        filtro.Geral
            ? QStringLiteral(R"(select coalesce(sum(v."TOTAL"), 0) as totalvenda from "VENDAS" v where %1)")
                  .arg(periodo)
            : QStringLiteral(
                  R"(select coalesce(sum(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE"), 0) as totalvenda )"
                  R"(from "VENDAS" v join "ITEMVENDA" i on i."CODVENDA" = v."CODVENDA" )"
                  R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" where p."CODFORN" = :forn and %1)")
                  .arg(periodo));
    Periodo.Vincular(somaVenda);
    if (!filtro.Geral)
        somaVenda.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
    somaVenda.Open();

    c = {&fornecedores, &produtos, &somaVenda};
}

void TfrmRelVendaFornPer::montarTitulo(Report& r) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 20);
    auto* t =
        titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE VENDAS POR FORNECEDOR * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9, QStringLiteral("Data de Emissão: "));
    titulo->AddLabel(0, 14, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 14, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    for (const ColunaVendaForn& col : kColunasVendaForn) {
        const ReportCell celula[] = {{.Left = col.x,
                                      .Width = col.w,
                                      .Caption = col.titulo,
                                      .Alignment = col.alinhamento | Qt::AlignTop,
                                      .Bold = true}};
        AddCells(*cabecalho, celula, largura, negritoVendaForn());
    }
}

void TfrmRelVendaFornPer::montarItens(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    const ReportCell nome[] = {{.Field = "RAZAOSOC", .Caption = "Nome do Fornecedor: ", .Bold = true}};
    AddCells(*r.AddBand(BandType::btDetail, 6), nome, largura, negritoVendaForn());

    TDBQuery& produtos = *c.produtos;
    ReportSubDetail* itens = r.AddSubDetail();
    itens->DataSource = &NovaFonte(produtos);
    // Runs for each supplier before its lines are fetched. New parameter values count from the
    // next Open, hence close, bind, open; the sums are zeroed here so that the first line starts
    // from nothing.
    itens->OnBeforePrint = [this, &fornecedores = *c.fornecedores, &produtos](ReportSubDetail&, bool&) {
        produtos.Close();
        Periodo.Vincular(produtos);
        produtos.ParamByName(QStringLiteral("forn"))
            .SetAsInteger(fornecedores.FieldByName(QStringLiteral("CODFORN")).AsInteger());
        produtos.Open();
        VendaFornecedor = CustoFornecedor = Currency();
    };
    const ColunaVendaForn* col = kColunasVendaForn;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const ReportCell linha[] = {
        {.Left = col[0].x, .Width = col[0].w, .Field = "CODPROD"},
        {.Left = col[1].x, .Width = col[1].w, .Field = "DESCRICAO"},
        {.Left = col[2].x, .Width = col[2].w, .Field = "totalqtde", .Mask = "#,##0.00", .Alignment = direita},
        {.Left = col[3].x, .Width = col[3].w, .Alignment = direita},
        {.Left = col[4].x, .Alignment = direita}};
    ReportBand* bandaLinha = itens->AddBand(BandType::btDetail, 5);
    const std::vector<ReportLabel*> e = AddCells(*bandaLinha, linha, largura);
    // The labels come back in cell order, so e[3] and e[4] are cost and sale, and a cell inserted
    // before them shifts the indexes. The cost goes into two sums, the sale value into one, as the
    // summary takes its sales from somaVenda.
    bandaLinha->OnBeforePrint = [this, &produtos, custo = e[3], venda = e[4]](ReportBand&, bool&) {
        const Currency valor = produtos.FieldByName(QStringLiteral("valortotal")).AsCurrency();
        const Currency custoItem = produtos.FieldByName(QStringLiteral("totalcusto")).AsCurrency();
        custo->Caption = Moeda(custoItem);
        venda->Caption = Moeda(valor);
        CustoFornecedor += custoItem;
        CustoRelatorio += custoItem;
        VendaFornecedor += valor;
    };
    ReportBand* totalForn = itens->AddBand(BandType::btFooter, 8);
    const ReportCell totais[] = {{.Left = 80, .Top = 1, .Width = 60, .Alignment = direita, .Bold = true},
                                 {.Left = 142, .Top = 1, .Alignment = direita, .Bold = true}};
    const std::vector<ReportLabel*> t = AddCells(*totalForn, totais, largura, negritoVendaForn());
    totalForn->OnBeforePrint = [this, custoForn = t[0], vendaForn = t[1]](ReportBand&, bool&) {
        custoForn->Caption = QStringLiteral("Total Custo: ") + Moeda(CustoFornecedor);
        vendaForn->Caption = QStringLiteral("Total Venda: ") + Moeda(VendaFornecedor);
    };
}

void TfrmRelVendaFornPer::montarTotais(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* totais = r.AddBand(BandType::btSummary, 20);
    const ReportCell celulas[] = {
        {.Top = 2, .Bold = true}, {.Top = 8, .Bold = true}, {.Top = 14, .Bold = true}};
    const std::vector<ReportLabel*> e = AddCells(*totais, celulas, largura, negritoVendaForn());
    // Read at print time, because CustoRelatorio is complete once the last product line has
    // printed. Sales of 1000.00 with costs of 640.00 give a profit of 360.00.
    totais->OnBeforePrint = [this, &somaVenda = *c.somaVenda, e](ReportBand&, bool&) {
        const Currency vendas = somaVenda.FieldByName(QStringLiteral("totalvenda")).AsCurrency();
        e[0]->Caption = QStringLiteral("Total Vendas: ") + Moeda(vendas);
        e[1]->Caption = QStringLiteral("Total Custo: ") + Moeda(CustoRelatorio);
        e[2]->Caption = QStringLiteral("Total Lucro: ") + Moeda(vendas - CustoRelatorio);
    };
}

} // namespace talvex::reports
