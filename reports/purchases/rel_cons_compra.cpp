/*
 * Lays out the purchases report and adds up its total while it prints. Montar only builds bands
 * and closures; the closures read the current row later, when the report is prepared, so the
 * caller's list must stay open until then. The main detail band walks the purchases, and an
 * optional subdetail runs a fresh item query for each of them. The running sum is cleared before
 * printing, grows after each purchase line and is shown in the summary band.
 */
#include "reports/purchases/rel_cons_compra.h"

#include "commerce/purchase_orders/impressos_compra.h"
#include "commerce/purchases/cons_compra.h"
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
using talvex::commerce::OpcoesRelatorioCompras;

TfrmRelConsCompra::TfrmRelConsCompra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The dates are texts printed as the search gave them, trimmed but not parsed, so a field of
// blanks counts as empty. With the order text "Emissão" and only a start date, the result names
// the order and "Data Inicial", with no "Data Final" part.
QString TfrmRelConsCompra::LinhaPeriodo(const OpcoesRelatorioCompras& o) {
    const QString inicio = o.DataInicial.trimmed(), fim = o.DataFinal.trimmed();
    if (inicio.isEmpty() && fim.isEmpty())
        return QString();
    QString linha = QStringLiteral("Classificação p/ data de: ") + o.Ordenacao;
    if (!inicio.isEmpty())
        linha += QStringLiteral("    Data Inicial: ") + inicio;
    if (!fim.isEmpty())
        linha += QStringLiteral("    Data Final: ") + fim;
    return linha;
}

Report& TfrmRelConsCompra::Montar(TDataSet& compras, const OpcoesRelatorioCompras& o) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Entradas"));
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(compras);
    const double largura = r.Page.PrintableWidth();

    // The sum of the printed purchases' totals, from zero at each preparation.
    auto soma = std::make_shared<Currency>();
    // The sum lives on the heap and is shared by the closures because they run after Montar has
    // returned, when a local variable would be gone.
    r.OnBeforePrint = [soma](Report&) { *soma = Currency(); };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 18);
    Rotulo(titulo, 0, 1, largura, QStringLiteral("RELATÓRIO DE ENTRADAS"), true, Qt::AlignHCenter)->Font =
        FonteArial(12, true);
    CampoData(titulo, 0, 8);
    CampoHora(titulo, 40, 8, QString());
    // With neither date the label is empty, and the title band keeps its height of 18 all the
    // same.
    Rotulo(titulo, 0, 13, largura, LinhaPeriodo(o));

    // Column heads on every page: the items' above the purchases' when items are printed.
    if (o.DetalharProdutos) {
        ReportBand* cabItens = r.AddBand(BandType::btColumnHeader, 5);
        // These positions and widths repeat those of the item texts in the subdetail below (10,
        // 102, 129, 151 and 175), so a column has to be moved in both places.
        const struct {
            double x, w;
            const char* titulo;
            Qt::Alignment a;
        } cab[] = {{10, 90, "Descrição do Produto", Qt::AlignLeft},
                   {102, 25, "Cód. Produto", Qt::AlignLeft},
                   {129, 20, "Qtde", Qt::AlignRight},
                   {151, 22, "Valor Unit.", Qt::AlignRight},
                   {175, 25, "Valor Total", Qt::AlignRight}};
        for (const auto& c : cab)
            Rotulo(cabItens, c.x, 0.5, c.w, QString::fromUtf8(c.titulo), false, c.a);
    }
    ReportBand* cabCompras = r.AddBand(BandType::btColumnHeader, 6);
    cabCompras->Borders.Top = cabCompras->Borders.Bottom = true;
    // The closure keeps the pointer to the field name, not a copy of its text, so the name must be
    // a string literal or something else that outlives the printing.
    const auto campo = [&compras](const char* nome) {
        return [&compras, nome] { return TextoOrc(compras, nome); };
    };
    // One table feeds both the heads and the detail texts, which keeps them aligned. The last
    // column takes what is left of the page: on a printable width of 200 it would be 200 - 180 =
    // 20 wide.
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
        Qt::Alignment a;
    } colunas[] = {
        {0, 78, "Fornecedor", campo("RAZAOSOC"), Qt::AlignLeft},
        {80, 20, "C. Compra", campo("CODCOMPRA"), Qt::AlignLeft},
        {102, 22, "Emissão", [&compras] { return DataOrc(compras, "DATA"); }, Qt::AlignLeft},
        {122, 28, "Valor Total", [&compras] { return Moeda(ValorOrc(compras, "TOTAL")); }, Qt::AlignRight},
        {155, 24, "Nº NFe Forn.", campo("N_PED_FORN"), Qt::AlignLeft},
        {180, largura - 180, "Desconto", [&compras] { return Moeda(ValorOrc(compras, "DESCVALOR")); },
         Qt::AlignRight},
    };
    ReportBand* compra = r.AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        Rotulo(cabCompras, c.x, 1, c.w, QString::fromUtf8(c.titulo), true, c.a);
        TextoCalculado(compra, c.x, 0.5, c.w, c.valor, c.a, true);
    }
    // Relies on the list still standing on the purchase just printed. Two purchases of 100.00 and
    // 250.00 leave the sum at 350.00 when the summary band reads it.
    compra->OnAfterPrint = [&compras, soma](ReportBand&) { *soma += ValorOrc(compras, "TOTAL"); };

    if (o.DetalharProdutos) {
        // The purchase's items, by product description, closed by a rule.
        TDBQuery& itens = NovaConsulta(QString());
        ReportSubDetail* sub = r.AddSubDetail();
        sub->DataSource = &NovaFonte(itens);
        // Runs for each purchase before its items are read. Closing first drops the previous
        // purchase's rows, and the parameters are filled after the SQL text because they belong to
        // the statement just set. Without this step the query would have no SQL at all, since it
        // is created with an empty text.
        sub->OnBeforePrint = [&compras, &itens](ReportSubDetail&, bool&) {
            const auto c = talvex::commerce::SqlItensConsCompra(
                compras.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger());
            itens.Close();
            itens.SQL.SetText(c.SQL);
            for (auto p = c.Params.cbegin(); p != c.Params.cend(); ++p)
                itens.ParamByName(p.key()).SetValue(p.value());
            itens.Open();
        };
        ReportBand* item = sub->AddBand(BandType::btDetail, 4.5);
        const auto ic = [&itens](const char* nome) {
            return [&itens, nome] { return TextoOrc(itens, nome); };
        };
        // Quantity, unit price and line value share one two-decimal format here, while the
        // purchase amounts above go through Moeda.
        const auto iv = [&itens](const char* nome) {
            return [&itens, nome] { return DuasCasas(ValorOrc(itens, nome).toDouble()); };
        };
        TextoCalculado(item, 10, 0.3, 90, ic("DESCRICAO"));
        TextoCalculado(item, 102, 0.3, 25, ic("CODPROD"));
        TextoCalculado(item, 129, 0.3, 20, iv("ITEMCOM_QTDE"), Qt::AlignRight);
        TextoCalculado(item, 151, 0.3, 22, iv("ITEMCOM_PRECO"), Qt::AlignRight);
        TextoCalculado(item, 175, 0.3, 25, iv("VALOR_TOTAL"), Qt::AlignRight);
        // This band carries no text; its top border alone draws the rule that ends the purchase's
        // items.
        ReportBand* regra = sub->AddBand(BandType::btFooter, 2);
        regra->Borders.Top = true;
    }

    ReportBand* resumo = r.AddBand(BandType::btSummary, 8);
    resumo->Borders.Top = true;
    // The sum is read when the text is evaluated, not when the band is built, so it holds what the
    // detail lines have added. An empty list leaves it at the zero set before printing.
    TextoCalculado(
        resumo, 0, 2, largura, [soma] { return QStringLiteral("Total Entradas: ") + Moeda(*soma); },
        Qt::AlignRight, true);

    RodapePaginas(r);
    return r;
}

} // namespace talvex::reports
