/*
 * Turns the filter into one SQL tail of joins and conditions, which a grouped query for the lines
 * and an ungrouped one for the totals both end with. One lambda binds and opens the two, so a
 * condition added to the text needs its value bound there under the same test. The bands are then
 * laid out over the open queries: the detail reads the grouped rows, the summary a source of its
 * own. The period has to be read first, because the binding takes its limits from it.
 */
#include "reports/sales/rel_compra_produto.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCompraProduto::TfrmRelCompraProduto(TDBConnection& conexao, const TDataSet& empresa,
                                           TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelCompraProduto::Montar(const FiltroCompraProduto& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);

    // The range is half open: a DATA equal to :fim stays out. A null FINANCEIRO_EFETIVADO counts
    // as false, so a run lists either the settled entries or the others, not both together.
    QString selecao = QStringLiteral(
        R"(from "COMPRAS" c join "ITEMCOMPRA" i on i."CODCOMPRA" = c."CODCOMPRA" )"
        R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" join "CADVEND" v on v."CODVEND" = c."CODCOMP" )"
        R"(where c."DATA" >= :ini and c."DATA" < :fim and coalesce(c."FINANCEIRO_EFETIVADO", false) = :fin)");
    // The codes travel as one text cast to int[], so a single parameter serves a list of any
    // length.
    if (!filtro.Produtos.isEmpty())
        selecao += QStringLiteral(R"( and i."CODPROD" = any(:produtos::int[]))");
    if (filtro.CodForn > 0)
        selecao += QStringLiteral(R"( and c."CODFORN" = :forn)");
    // Null and blank NF both count as no invoice. With the flag off there is no condition, and
    // entries with and without one are listed.
    if (filtro.NfEmitida)
        selecao += QStringLiteral(R"( and coalesce(c."NF", '') <> '')");
    // The tests repeat those that built the text, since a parameter exists only where its
    // condition was added. Opening comes last, once the values are in place.
    const auto vincular = [&](TDBQuery& q) {
        Periodo.Vincular(q);
        q.ParamByName(QStringLiteral("fin")).SetAsBoolean(filtro.FinanceiroEfetivado);
        if (!filtro.Produtos.isEmpty())
            q.ParamByName(QStringLiteral("produtos")).SetAsString(ListaCodigos(filtro.Produtos));
        if (filtro.CodForn > 0)
            q.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
        q.Open();
    };
    // The value is summed row by row, not as an average price times the quantity: 2 at 10.00 and 3
    // at 12.00 give 5 and 56.00. CODPROD in the order keeps products of equal description apart
    // and in a steady sequence.
    TDBQuery& itens = NovaConsulta(
        QStringLiteral(
            R"(select i."CODPROD", p."DESCRICAO", p."UNIDADE", sum(i."ITEMCOM_QTDE") as totalqtde, )"
            R"(sum(i."ITEMCOM_PRECO" * i."ITEMCOM_QTDE") as valortotal %1 )"
            R"(group by i."CODPROD", p."DESCRICAO", p."UNIDADE" order by p."DESCRICAO", i."CODPROD")")
            .arg(selecao));
    vincular(itens);
    // Without a group by this returns one row even when nothing matches, and coalesce turns its
    // null sums into 0.
    TDBQuery& soma = NovaConsulta(
        QStringLiteral(R"(select coalesce(sum(i."ITEMCOM_QTDE"), 0) as totalqtdegeral, )"
                       R"(coalesce(sum(i."ITEMCOM_PRECO" * i."ITEMCOM_QTDE"), 0) as valortotalgeral %1)")
            .arg(selecao));
    vincular(soma);
    QString fornecedor;
    if (filtro.CodForn > 0) {
        TDBQuery& f =
            NovaConsulta(QStringLiteral(R"(select "RAZAOSOC" from "CADFORN" where "CODFORN" = :forn)"));
        f.ParamByName(QStringLiteral("forn")).SetAsInteger(filtro.CodForn);
        f.Open();
        fornecedor = f.FieldByName(QStringLiteral("RAZAOSOC")).AsString();
    }

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Comissão"));
    m_relatorio = &r;
    r.DataSource = &NovaFonte(itens, {QStringLiteral("valortotal")});
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 10, true);

    // The supplier line sits at 20 and is 5 high, so the band needs 26 with it and 20 without.
    ReportBand* titulo = r.AddBand(BandType::btTitle, filtro.CodForn > 0 ? 26 : 20);
    auto* t = titulo->AddLabel(0, 0, largura, 7, QStringLiteral("**** RELATÓRIO DE COMPRAS POR PRODUTO****"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9);
    CampoHora(titulo, 45, 9, QString());
    titulo->AddLabel(0, 14, 70, 5, QStringLiteral("Período Inicial: ") + filtro.DataInicial.trimmed());
    titulo->AddLabel(72, 14, 70, 5, QStringLiteral("Período final: ") + filtro.DataFinal.trimmed());
    if (filtro.CodForn > 0)
        titulo->AddLabel(0, 20, largura, 5, QStringLiteral("Fornecedor: ") + fornecedor);

    // The last column takes what the fixed ones leave: a printable width of 190 gives it 24.
    const struct {
        double x, w;
        const char *titulo, *campo;
        bool direita;
    } colunas[] = {{0, 20, "Cód.", "CODPROD", false},
                   {22, 100, "Descrição do Produto", "DESCRICAO", false},
                   {124, 14, "Un.", "UNIDADE", false},
                   {140, 24, "Qtde Total", "totalqtde", true},
                   {166, largura - 166, "Valor Total", "valortotal", true}};
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        auto* l = cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        auto* d = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        if (c.direita)
            l->Alignment = d->Alignment = Qt::AlignRight | Qt::AlignTop;
        // Wrapped in QLatin1String to compare the text; a plain == between two char pointers would
        // compare addresses.
        if (QLatin1String(c.campo) == QLatin1String("totalqtde"))
            d->DisplayMask = QStringLiteral("#,##0.00");
    }
    ReportBand* totais = r.AddBand(BandType::btSummary, 8);
    DataSetReportSource& fonteSoma = NovaFonte(soma, {QStringLiteral("valortotalgeral")});
    auto* qtdeTotal =
        totais->AddDBText(0, 2, 80, 5, QStringLiteral("totalqtdegeral"), QStringLiteral("Qtde Total: "));
    qtdeTotal->DisplayMask = QStringLiteral("#,##0.00");
    auto* valorTotal = totais->AddDBText(82, 2, largura - 82, 5, QStringLiteral("valortotalgeral"),
                                         QStringLiteral("Valor Total: "));
    valorTotal->Alignment = Qt::AlignRight | Qt::AlignTop;
    // The report's main source has neither total, so both fields must be pointed at the one-row
    // query.
    for (auto* e : {qtdeTotal, valorTotal}) {
        e->DataSource = &fonteSoma;
        e->Font = negrito;
    }

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
