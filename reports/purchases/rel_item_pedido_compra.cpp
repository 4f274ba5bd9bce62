/*
 * Prints the ordered products grouped by supplier, with ordered, pending and received amounts for
 * the lines, for each supplier and for the whole report. The supplier query drives the main detail
 * band; under it, a subdetail opens the current supplier's lines just before they print. The
 * options held by dados choose between analytical and synthetic lines and decide whether discount
 * and order totals appear. The closures keep references to dados and its queries, so that object
 * must be opened before Montar and must outlive the printing.
 */
#include "reports/purchases/rel_item_pedido_compra.h"

#include "commerce/purchase_orders/produtos_pedido_compra.h"
#include "platform/base/currency.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::commerce::ProdutosPedidoCompraDados;

namespace {

double numero(const TDataSet& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsFloat();
}

// The six amounts of a line or a totals row: ordered, still to come and received, quantity and value.
struct Seis {
    // Both functions below fill this struct by position, so changing the order of the members
    // would swap amounts without a compile error. Quantities stay double and values are held as
    // Currency.
    double qtde = 0, qtdeRest = 0, qtdeComprado = 0;
    Currency valor, valorRest, valorComprado;
};

// The sums of a totals query.
Seis somas(const TDataSet& q) {
    // A closed or empty query gives six zeros instead of a field read on a missing row, so a
    // totals row still prints. The synthetic lines go through here too, so their query must supply
    // the same column names as the totals queries.
    if (!q.Active() || q.IsEmpty())
        return {};
    return {numero(q, "totalQtde"),
            numero(q, "totalQtdeRestante"),
            numero(q, "totalQtdeComprado"),
            Currency(numero(q, "totalItem")),
            Currency(numero(q, "totalValorRestante")),
            Currency(numero(q, "totalValorComprado"))};
}

// One item of the analytical form, its values at the ordered price.
Seis doItem(const TDataSet& q) {
    // ESTOQUEPARCIAL is the quantity still to come, and the received part is derived from it. For
    // 10 ordered at 2.50 with 4 still to come, the quantities are 10, 4 and 6 and the values
    // 25.00, 10.00 and 15.00.
    const double qtde = numero(q, "ITEMPED_QTDE"), preco = ValorOrc(q, "ITEMPED_PRECO").toDouble();
    const double resta = numero(q, "ESTOQUEPARCIAL");
    return {qtde,
            resta,
            qtde - resta,
            Currency(qtde * preco),
            Currency(preco * resta),
            Currency(preco * (qtde - resta))};
}

// The columns of the six amounts: ordered, still to come and received, quantity and value.
constexpr struct {
    // Quantity and value alternate here, unlike the members of Seis, where the quantities come
    // first. This order must match the list of texts in seisColunas, which pairs the two by index.
    double x, w;
    const char* titulo;
} kColunasSeis[] = {{138, 18, "Qtde"},        {158, 26, "Valor Total"},   {186, 20, "Qtde Rest."},
                    {208, 24, "Valor Rest."}, {236, 24, "Qtde Comprado"}, {262, 25, "Valor Comprado"}};

// The six amounts on a band at their columns.
void seisColunas(ReportBand* banda, std::function<Seis()> valores, bool negrito) {
    const std::function<QString(const Seis&)> textos[] = {
        [](const Seis& s) { return DuasCasas(s.qtde); },
        [](const Seis& s) { return Moeda(s.valor); },
        [](const Seis& s) { return DuasCasas(s.qtdeRest); },
        [](const Seis& s) { return Moeda(s.valorRest); },
        [](const Seis& s) { return DuasCasas(s.qtdeComprado); },
        [](const Seis& s) { return Moeda(s.valorComprado); },
    };
    // Each column calls valores() for itself, so the amounts of one row are worked out again for
    // each text. The function passed in must therefore be cheap and free of side effects; adding
    // to a sum inside it would count a row several times.
    for (size_t i = 0; i < std::size(textos); ++i)
        TextoCalculado(
            banda, kColunasSeis[i].x, 0.5, kColunasSeis[i].w,
            [valores, texto = textos[i]] { return texto(valores()); }, Qt::AlignRight, negrito);
}

} // namespace

TfrmRelItemPedidoCompra::TfrmRelItemPedidoCompra(TDBConnection& conexao, const TDataSet& empresa,
                                                 TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelItemPedidoCompra::Montar(ProdutosPedidoCompraDados& dados) {
    const auto& o = dados.Opcoes();
    // The synthetic form takes amounts already summed by its query, the analytical one works them
    // out for each order item. Discount and order total are left out when only open items are
    // asked for.
    const bool analitico = o.Analitico, comTotais = !o.SoAbertos;
    TDBQuery& fornecedores = dados.ZQAgrupCli();
    TDBQuery& linhas = analitico ? dados.ZQItemAnalitico() : dados.ZQItemSintetico();

    Report& r = NovoRelatorio(QStringLiteral("Relatório Consulta Vendas/Produtos"), true);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(fornecedores);
    const double largura = r.Page.PrintableWidth();

    // The suppliers' order-level sums as their blocks print, from zero at each preparation.
    struct Acumulado {
        Currency desconto, total;
    };
    // Shared by the closures, which run after Montar has returned.
    auto acumulado = std::make_shared<Acumulado>();
    r.OnBeforePrint = [acumulado](Report&) { *acumulado = {}; };

    // Cost centre and account plan print at 23, so either one being set adds a row of 5 to the
    // band.
    ReportBand* titulo =
        r.AddBand(BandType::btTitle, o.CentroCusto.isEmpty() && o.PlanoConta.isEmpty() ? 23 : 28);
    Rotulo(titulo, 0, 1, largura, QStringLiteral("RELATÓRIO DE PRODUTOS - PEDIDOS DE COMPRAS"), true,
           Qt::AlignHCenter)
        ->Font = FonteArial(12, true);
    CampoData(titulo, 0, 8);
    CampoHora(titulo, 40, 8, QString());
    Rotulo(titulo, 0, 13, 80, QStringLiteral("Data Inicial: ") + o.DataInicial);
    Rotulo(titulo, 82, 13, 80, QStringLiteral("Data Final: ") + o.DataFinal);
    Rotulo(titulo, 0, 18, largura,
           QStringLiteral("Status: ") + o.Status + QStringLiteral("    Ordenação: ") + o.Ordenacao);
    // The account plan moves to 142 only when the cost centre takes the left half; on its own it
    // starts at 0.
    double x = 0;
    if (!o.CentroCusto.isEmpty()) {
        Rotulo(titulo, x, 23, 140, QStringLiteral("Centro de Custo: ") + o.CentroCusto);
        x = 142;
    }
    if (!o.PlanoConta.isEmpty())
        Rotulo(titulo, x, 23, 140, QStringLiteral("Plano de Conta: ") + o.PlanoConta);

    // The supplier's name; its order-level sums count as it prints.
    ReportBand* fornecedor = r.AddBand(BandType::btDetail, 7);
    TextoCalculado(
        fornecedor, 0, 1.5, largura, [&fornecedores] { return TextoOrc(fornecedores, "RAZAOSOC"); },
        Qt::AlignLeft, true)
        ->Font = FonteArial(10, true);
    // Relies on the supplier query still standing on the supplier just printed. Order totals of
    // 100.00 and 250.00 for two suppliers give 350.00 in the summary. The sums are also kept when
    // only open items are reported, but are not printed then.
    fornecedor->OnAfterPrint = [&fornecedores, acumulado](ReportBand&) {
        acumulado->desconto += Currency(numero(fornecedores, "totaldesc"));
        acumulado->total += Currency(numero(fornecedores, "totalpedido"));
    };

    montarBloco(r, dados, fornecedores, linhas);

    // Grand totals after the last supplier.
    ReportBand* geral = r.AddBand(BandType::btSummary, 8);
    geral->Borders.Top = true;
    // The six grand amounts come from a query of their own, while the discount and total beside
    // them are the sums gathered as the suppliers printed.
    seisColunas(
        geral, [&dados] { return somas(dados.ZQSomaGeral()); }, true);
    if (comTotais) {
        TextoCalculado(
            geral, 0, 0.5, 60,
            [acumulado] { return QStringLiteral("Valor Desc.: ") + Moeda(acumulado->desconto); },
            Qt::AlignLeft, true);
        TextoCalculado(
            geral, 62, 0.5, 70,
            [acumulado] { return QStringLiteral("Valor Total: ") + Moeda(acumulado->total); }, Qt::AlignLeft,
            true);
    }

    RodapePaginas(r);
    return r;
}

// A supplier's lines, opened as its block starts, and its totals.
void TfrmRelItemPedidoCompra::montarBloco(Report& r, ProdutosPedidoCompraDados& dados, TDBQuery& fornecedores,
                                          TDBQuery& linhas) {
    // These must be the options by which Montar chose the query in linhas: the analytical layout
    // reads ITEMPED_QTDE and its companions, the synthetic one the summed columns.
    const auto& o = dados.Opcoes();
    const bool analitico = o.Analitico, comTotais = !o.SoAbertos;
    // Its lines, opened for the supplier as the block starts.
    ReportSubDetail* bloco = r.AddSubDetail();
    bloco->DataSource = &NovaFonte(linhas);
    // The lines query is not tied to the supplier query by itself. Without this call the block
    // would go on with the lines of whichever supplier was opened before.
    bloco->OnBeforePrint = [&dados, &fornecedores](ReportSubDetail&, bool&) {
        dados.AbrirFornecedor(fornecedores.FieldByName(QStringLiteral("CODFORN")).AsInteger());
    };
    ReportBand* cabecalho = bloco->AddBand(BandType::btHeader, 6);
    cabecalho->Borders.Bottom = true;
    ReportBand* linha = bloco->AddBand(BandType::btDetail, 5);
    // One band object prints all the lines, so its background has to be set again before each one.
    // The tint depends on the line's number within the block.
    linha->OnBeforePrint = [bloco](ReportBand& b, bool&) { b.Background = TintaDaLinha(bloco->RecNo()); };
    const auto campo = [&linhas](const char* nome) {
        return [&linhas, nome] { return TextoOrc(linhas, nome); };
    };
    // The description gives way to the order number: 20 + 104 ends at 124, just before the unit at
    // 126, while the analytical width of 88 ends at 108 and frees 109 to 125 for "Nº Pedido".
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
    } textos[] = {
        {0, 18, "Cód. Prod.", campo("CODPROD")},
        {20, analitico ? 88.0 : 104.0, "Descrição do Produto", campo("DESCRICAO")},
        {126, 10, "Un.", campo("UNIDADE")},
    };
    for (const auto& c : textos) {
        Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true);
        TextoCalculado(linha, c.x, 0.5, c.w, c.valor);
    }
    if (analitico) {
        Rotulo(cabecalho, 109, 1, 16, QStringLiteral("Nº Pedido"), true);
        TextoCalculado(linha, 109, 0.5, 16, campo("CODPEDIDO"));
    }
    for (const auto& c : kColunasSeis)
        Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true, Qt::AlignRight);
    // The choice is made when the line prints, on the row then current. A synthetic row already
    // carries the six sums, so it is read just like a totals row.
    seisColunas(
        linha, [&linhas, analitico] { return analitico ? doItem(linhas) : somas(linhas); }, false);

    // The supplier's totals: item-level sums, and its order-level discount and total unless only open items
    // are reported.
    ReportBand* totais = bloco->AddBand(BandType::btFooter, 8);
    totais->Borders.Top = true;
    // Reads the supplier's own sums query instead of adding up the printed lines, so nothing has
    // to be reset between suppliers.
    seisColunas(
        totais, [&dados] { return somas(dados.ZQSomacomissao()); }, true);
    if (comTotais) {
        // Discount and total are taken from the supplier's row, not from the lines, and are the
        // same fields that Montar adds up for the summary.
        TextoCalculado(totais, 0, 0.5, 60, [&fornecedores] {
            return QStringLiteral("Valor Desc.: ") + Moeda(Currency(numero(fornecedores, "totaldesc")));
        });
        TextoCalculado(totais, 62, 0.5, 70, [&fornecedores] {
            return QStringLiteral("Valor Total: ") + Moeda(Currency(numero(fornecedores, "totalpedido")));
        });
    }
}

} // namespace talvex::reports
