#include "reports/sales/rel_venda_forn_per.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/reports_exceptions.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Sales of the period that count: not deleted.
const char* const kVendasDoPeriodo =
    R"(v."DATA" >= :ini and v."DATA" < :fim and not coalesce(v."DELETADO", false))";

} // namespace

TfrmRelVendaFornPer::TfrmRelVendaFornPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelVendaFornPer::Montar(const FiltroVendaForn& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    if (!filtro.Geral && filtro.CodForn <= 0)
        throw ERelatorio(QStringLiteral("Escolha o fornecedor em \"Nome Fornecedor\" ou marque \"Relatório "
                                        "Geral de Vendas\"."));
    const QString periodo = QString::fromUtf8(kVendasDoPeriodo);

    TDBQuery& fornecedores = NovaConsulta(
        filtro.Geral
            ? QStringLiteral(
                  R"(select f."CODFORN", f."RAZAOSOC" from "CADFORN" f where exists (select 1 )"
                  R"(from "VENDAS" v join "ITEMVENDA" i on i."CODVENDA" = v."CODVENDA" )"
                  R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" where p."CODFORN" = f."CODFORN" )"
                  R"(and %1) order by f."RAZAOSOC", f."CODFORN")")
                  .arg(periodo)
            : QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" where "CODFORN" = :forn)"));
    if (filtro.Geral)
        Periodo.Vincular(fornecedores);
    else
        fornecedores.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
    fornecedores.Open();

    // Products of the supplier with a sale in the period to a registered customer, with their sums over
    // every item of the period.
    TDBQuery& produtos = NovaConsulta(
        QStringLiteral(
            R"(select p."CODPROD", p."DESCRICAO", coalesce(p."VALOR", 0) as "VALOR", s.totalqtde, s.valortotal )"
            R"(from "CADPROD" p cross join lateral (select coalesce(sum(i."ITEMVEN_QTDE"), 0) as totalqtde, )"
            R"(coalesce(sum(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE"), 0) as valortotal from "ITEMVENDA" i )"
            R"(join "VENDAS" v on v."CODVENDA" = i."CODVENDA" where i."CODPROD" = p."CODPROD" and %1) s )"
            R"(where p."CODFORN" = :forn and exists (select 1 from "ITEMVENDA" i )"
            R"(join "VENDAS" v on v."CODVENDA" = i."CODVENDA" join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
            R"(where i."CODPROD" = p."CODPROD" and %1) order by p."CODPROD")")
            .arg(periodo));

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

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Vendas por Período"));
    m_relatorio = &r;
    r.DataSource = &NovaFonte(fornecedores);
    r.OnBeforePrint = [this](Report&) { CustoRelatorio = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 10, true);

    ReportBand* titulo = r.AddBand(BandType::btTitle, 20);
    auto* t =
        titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE VENDAS POR FORNECEDOR * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9, QStringLiteral("Data de Emissão: "));
    titulo->AddLabel(0, 14, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 14, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());

    const struct {
        double x, w;
        const char* titulo;
        Qt::Alignment alinhamento;
    } colunas[] = {{0, 20, "Cód.", Qt::AlignLeft},
                   {22, 98, "Descrição do Produto", Qt::AlignLeft},
                   {122, 22, "Qtde", Qt::AlignRight},
                   {146, 26, "Total Custo", Qt::AlignRight},
                   {174, largura - 174, "Total Venda", Qt::AlignRight}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    for (const auto& c : colunas) {
        auto* l = cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        l->Alignment = c.alinhamento | Qt::AlignTop;
    }

    ReportBand* fornecedor = r.AddBand(BandType::btDetail, 6);
    fornecedor
        ->AddDBText(0, 0, largura, 5, QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Fornecedor: "))
        ->Font = negrito;

    ReportSubDetail* itens = r.AddSubDetail();
    itens->DataSource = &NovaFonte(produtos);
    itens->OnBeforePrint = [this, &fornecedores, &produtos](ReportSubDetail&, bool&) {
        produtos.Close();
        Periodo.Vincular(produtos);
        produtos.ParamByName(QStringLiteral("forn"))
            .SetAsInteger(fornecedores.FieldByName(QStringLiteral("CODFORN")).AsInteger());
        produtos.Open();
        VendaFornecedor = CustoFornecedor = Currency();
    };
    ReportBand* linha = itens->AddBand(BandType::btDetail, 5);
    linha->AddDBText(colunas[0].x, 0, colunas[0].w, 5, QStringLiteral("CODPROD"));
    linha->AddDBText(colunas[1].x, 0, colunas[1].w, 5, QStringLiteral("DESCRICAO"));
    auto* qtde = linha->AddDBText(colunas[2].x, 0, colunas[2].w, 5, QStringLiteral("totalqtde"));
    qtde->DisplayMask = QStringLiteral("#,##0.00");
    auto* custo = linha->AddLabel(colunas[3].x, 0, colunas[3].w, 5, QString());
    auto* venda = linha->AddLabel(colunas[4].x, 0, colunas[4].w, 5, QString());
    for (auto* e : {static_cast<ReportLabel*>(qtde), custo, venda})
        e->Alignment = Qt::AlignRight | Qt::AlignTop;
    linha->OnBeforePrint = [this, &produtos, custo, venda](ReportBand&, bool&) {
        const Currency quantidade = produtos.FieldByName(QStringLiteral("totalqtde")).AsCurrency();
        const Currency valor = produtos.FieldByName(QStringLiteral("valortotal")).AsCurrency();
        const Currency c = quantidade * produtos.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        custo->Caption = Moeda(c);
        venda->Caption = Moeda(valor);
        CustoFornecedor += c;
        CustoRelatorio += c;
        VendaFornecedor += valor;
    };
    ReportBand* totalForn = itens->AddBand(BandType::btFooter, 8);
    auto* custoForn = totalForn->AddLabel(80, 1, 60, 5, QString());
    auto* vendaForn = totalForn->AddLabel(142, 1, largura - 142, 5, QString());
    for (auto* e : {custoForn, vendaForn}) {
        e->Font = negrito;
        e->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    totalForn->OnBeforePrint = [this, custoForn, vendaForn](ReportBand&, bool&) {
        custoForn->Caption = QStringLiteral("Total Custo: ") + Moeda(CustoFornecedor);
        vendaForn->Caption = QStringLiteral("Total Venda: ") + Moeda(VendaFornecedor);
    };

    ReportBand* totais = r.AddBand(BandType::btSummary, 20);
    auto* totalVendas = totais->AddLabel(0, 2, largura, 5, QString());
    auto* totalCusto = totais->AddLabel(0, 8, largura, 5, QString());
    auto* totalLucro = totais->AddLabel(0, 14, largura, 5, QString());
    totais->OnBeforePrint = [this, &somaVenda, totalVendas, totalCusto, totalLucro](ReportBand&, bool&) {
        const Currency vendas = somaVenda.FieldByName(QStringLiteral("totalvenda")).AsCurrency();
        totalVendas->Caption = QStringLiteral("Total Vendas: ") + Moeda(vendas);
        totalCusto->Caption = QStringLiteral("Total Custo: ") + Moeda(CustoRelatorio);
        totalLucro->Caption = QStringLiteral("Total Lucro: ") + Moeda(vendas - CustoRelatorio);
    };
    for (auto* e : {totalVendas, totalCusto, totalLucro})
        e->Font = negrito;

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 30, 1, QStringLiteral("Página: "));
    return r;
}

} // namespace talvex::reports
