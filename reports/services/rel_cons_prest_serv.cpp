/*
 * Prints listings of a chosen set of service orders, either with plain product items or with
 * rental figures for products out and returned. Montar picks the layout from the number given at
 * construction. In both layouts the list of orders drives the detail band, and that band's
 * OnBeforePrint reopens the order and item statements for the current row before their values are
 * read. The rental layout also adds up product figures in members of the object while rows print,
 * and shows them in the summary band, so the object must outlive the report.
 */
#include "reports/services/rel_cons_prest_serv.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// A masked date box counts as filled once it holds a digit.
bool caixaPreenchida(const QString& caixa) {
    // An untouched mask such as "  /  /    " holds separators and spaces alone and gives false.
    // One typed digit is enough for true, so a half-filled date counts as filled.
    for (QChar c : caixa)
        if (c.isDigit())
            return true;
    return false;
}

// One column of a listing: position, width, heading, and the function that produces the text for
// the current row. Alignment comes last with a default, so left-aligned columns can leave it out.
struct ColunaLista {
    double x, w;
    const char* titulo;
    std::function<QString()> valor;
    Qt::Alignment a = Qt::AlignLeft;
};

// Puts each heading and its value at the same x and width, which keeps the two bands aligned. topo
// moves just the headings; the values sit at the top of their own band.
void colunasLista(ReportBand* cab, double topo, ReportBand* linha, const std::vector<ColunaLista>& cs) {
    for (const ColunaLista& c : cs) {
        Rotulo(cab, c.x, topo, c.w, QString::fromUtf8(c.titulo), true, c.a);
        Calc(linha, c.x, 0, c.w, c.valor, false, c.a);
    }
}

// Shows both decimals even for whole quantities, so a sum of 3 prints with two zeros after the
// separator.
QString duasCasas(Currency v) {
    return ReportFormat::FormatFloat(QStringLiteral("0.00"), v.toDouble());
}

} // namespace

// Describes the date filter for the title and selects nothing itself, as the rows come from
// l.Ordens. With both boxes empty the line is empty too, without the classification; with one
// filled, just that date follows it. The dates appear exactly as typed.
QString LinhaFiltroListagem(const ListagemOS& l) {
    const bool ini = caixaPreenchida(l.DataInicial), fim = caixaPreenchida(l.DataFinal);
    if (!ini && !fim)
        return QString();
    QString t = QStringLiteral("Classificação p/ data de: ") + l.ClassificacaoData;
    if (ini)
        t += QStringLiteral("    Data Inicial: ") + l.DataInicial;
    if (fim)
        t += QStringLiteral("    Data Final: ") + l.DataFinal;
    return t;
}

RelConsPrestServ::RelConsPrestServ(int layout, TDBConnection& conexao, const TDataSet& empresa,
                                   TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini), m_layout(layout) {}

// Layouts 2 and 4 share the rental listing and differ inside it in how days are treated. Any other
// number falls through to the plain listing.
Report& RelConsPrestServ::Montar(const ListagemOS& l) {
    return m_layout == 2 || m_layout == 4 ? montarLocacao(l) : montarLayout1(l);
}

Report& RelConsPrestServ::montarLayout1(const ListagemOS& l) {
    TDBQuery& lista = ListaDeOrdens(*this, l.Ordens);
    TDBQuery& os = ConsultaOrdem(*this);
    // The inner join leaves out items whose product is not in CADPROD. Null quantities and prices
    // count as 0, and the line total is rounded to four places: 1.25 x 3.3333 = 4.166625 gives
    // 4.1666. The item id in the ordering keeps lines with the same description in a fixed order.
    TDBQuery& itens = NovaConsulta(QStringLiteral(
        R"(select i."CODPROD", coalesce(p."DESCRICAO", '') as "DESCRICAO", )"
        R"(coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", )"
        R"(round(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0), 4) as "somatotal" )"
        R"(from "SERVITEMVENDA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
        R"(where i."CODSERV" = :codserv order by p."DESCRICAO", i."ID_SERVITEMVENDA")"));

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Prestação de Serviços"), true);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(lista);
    const double largura = r.Page.PrintableWidth();

    ReportBand* titulo = r.AddBand(BandType::btTitle, 16);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("* * * RELATÓRIO DE PRESTAÇÃO DE SERVIÇOS * * *"), true,
           Qt::AlignHCenter)
        ->Font.setPointSizeF(11);
    CampoData(titulo, 0, 6);
    CampoHora(titulo, 40, 6, QString());
    Rotulo(titulo, 0, 11, largura, LinhaFiltroListagem(l));

    // The extra 5 units hold a second line of headings, for the items, written at height 5 further
    // down.
    ReportBand* cab = r.AddBand(BandType::btColumnHeader, l.DetalharProdutos ? 10 : 5);
    cab->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    linha->Borders.Top = true;
    // Runs once the list stands on its next order and before the line's texts are evaluated.
    // Without it the line and the items below it would have no rows of the current order to read.
    linha->OnBeforePrint = [&lista, &os, &itens](ReportBand&, bool&) {
        AbrirNaOrdem({&os, &itens}, lista.FieldByName(QStringLiteral("CODSERV")).AsInteger());
    };
    colunasLista(cab, 0, linha,
                 {{0, 110, "Cliente", [&os] { return Txt(os, "NOME"); }},
                  {112, 22, "N° OS", [&os] { return Txt(os, "CODSERV"); }, Qt::AlignRight},
                  {140, 28, "Emissão", [&os] { return Dia(os, "DATAEMISSAO"); }},
                  {170, 40, "Status", [&os] { return Txt(os, "STATUS"); }},
                  {212, 28, "Fechamento", [&os] { return Dia(os, "DATAFECHA"); }},
                  {242, largura - 242, "Prev. Finaliz.", [&os] { return Dia(os, "DATAPREVENTREGA"); }}});

    ReportSubDetail* prod = r.AddSubDetail();
    prod->Visible = l.DetalharProdutos;
    prod->DataSource = &NovaFonte(itens);
    ReportBand* linhaProd = prod->AddBand(BandType::btDetail, 4.5);
    // The items' column heads sit under the orders' on every page.
    ReportBand* cabItens = l.DetalharProdutos ? cab : nullptr;
    // Written out instead of going through colunasLista, which needs a heading band: here cabItens
    // is null when products are not detailed, and then just the values are placed.
    std::vector<ColunaLista> cs = {
        {10, 130, "Descrição do Produto", [&itens] { return Txt(itens, "DESCRICAO"); }},
        {142, 26, "Cód. Produto", [&itens] { return Txt(itens, "CODPROD"); }, Qt::AlignRight},
        {170, 24, "Qtde", [&itens] { return Qtde(itens, "ITEMVEN_QTDE"); }, Qt::AlignRight},
        {196, 34, "Valor Unit.", [&itens] { return Moeda(Val(itens, "ITEMVEN_PRECO")); }, Qt::AlignRight},
        {232, largura - 232, "Valor Total", [&itens] { return Moeda(Val(itens, "somatotal")); },
         Qt::AlignRight}};
    for (const ColunaLista& c : cs) {
        if (cabItens)
            Rotulo(cabItens, c.x, 5, c.w, QString::fromUtf8(c.titulo), true, c.a);
        Calc(linhaProd, c.x, 0, c.w, c.valor, false, c.a);
    }
    RodapePaginas(r);
    return r;
}

Report& RelConsPrestServ::montarLocacao(const ListagemOS& l) {
    TDBQuery& lista = ListaDeOrdens(*this, l.Ordens);
    TDBQuery& os = ConsultaOrdem(*this);
    // The group and product restrictions, each only when its look-up has a choice.
    QString restricao;
    // A code of -1 means no choice. The leading space matters, because the text is joined directly
    // to ":codserv" and would otherwise become part of the parameter's name. Both item statements
    // call CADPROD "p", so the same text fits either. It narrows the items, not the list: an order
    // with no matching item still prints its own line.
    if (l.CodGrupo != -1)
        restricao += QStringLiteral(R"( and p."CODGRUPO" = :codgrupo)");
    if (l.CodProd != -1)
        restricao += QStringLiteral(R"( and p."CODPROD" = :codprod)");
    // Layout 4 keeps fractions of a day to two places, while layout 2 drops them: 2.75 days stay
    // 2.75 in the first and become 2 in the second.
    const QString dias = m_layout == 4 ? QStringLiteral(R"(round(coalesce(i."QTDE_DIA", 0), 2))")
                                       : QStringLiteral(R"(trunc(coalesce(i."QTDE_DIA", 0)))");
    const QString loc = QStringLiteral(R"(coalesce(i."VLR_LOCACAO", 0))");
    const QString qtde = QStringLiteral(R"(coalesce(i."ITEMVEN_QTDE", 0))");
    const QString dev = QStringLiteral(R"(coalesce(i."QTDE_DEVOLVIDA", 0))");
    // Days multiply the rental only when they pass the layout's threshold; otherwise quantity x
    // rental is charged once. For 3 pieces at 10.00, 2.5 days give 75.00 in layout 4 and 60.00 in
    // layout 2, and half a day gives 15.00 and 30.00. The returned and remaining values leave days
    // out: with 1 of the 3 returned they are 10.00 and 20.00.
    TDBQuery& produtos = NovaConsulta(
        QStringLiteral(
            R"(select i."CODPROD", coalesce(p."DESCRICAO", '') as "DESCRICAO", %3 as "ITEMVEN_QTDE", )"
            R"(%2 as "VLR_LOCACAO", %4 as "QTDE_DEVOLVIDA", %3 - %4 as "qtdeRestante", )"
            R"(round(case when %1 %5 then %1 * %3 * %2 else %3 * %2 end, 4) as "somaLocacao", )"
            R"(round(%4 * %2, 4) as "valorDevolvido", round((%3 - %4) * %2, 4) as "valorRestante" )"
            R"(from "SERVITEMVENDA" i join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
            R"(where i."CODSERV" = :codserv%6 order by p."DESCRICAO", i."ID_SERVITEMVENDA")")
            .arg(dias, loc, qtde, dev, m_layout == 4 ? QStringLiteral("> 0") : QStringLiteral(">= 1"),
                 restricao));
    // Services live in SERVITEM and reach their description through CODITEM, but share CADPROD
    // with the products, so the group and product choices restrict them as well.
    TDBQuery& servicos = NovaConsulta(
        QStringLiteral(
            R"(select p."CODPROD", coalesce(p."DESCRICAO", '') as "DESCRICAO", %2 as "ITEMVEN_QTDE", )"
            R"(coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", %1 as "QTDE_DIA", )"
            R"(round(%2 * coalesce(i."ITEMVEN_PRECO", 0), 4) as "somatotal" )"
            R"(from "SERVITEM" i join "CADPROD" p on p."CODPROD" = i."CODITEM" )"
            R"(where i."CODSERV" = :codserv%3 order by p."DESCRICAO", i."ID_SERVITEM")")
            .arg(m_layout == 4 ? QStringLiteral(R"(round(coalesce(i."QTDE_DIA", 0), 2))")
                               : QStringLiteral(R"(coalesce(i."QTDE_DIA", 0))"),
                 qtde, restricao));
    // The conditions mirror those that built restricao, since a parameter exists in the statements
    // only if its clause was added. These values stay the same for the whole report, while codserv
    // is set again for each order.
    for (TDBQuery* q : {&produtos, &servicos}) {
        if (l.CodGrupo != -1)
            q->ParamByName(QStringLiteral("codgrupo")).SetAsInteger(l.CodGrupo);
        if (l.CodProd != -1)
            q->ParamByName(QStringLiteral("codprod")).SetAsInteger(l.CodProd);
    }

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Prestação de Serviços"), true);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(lista);
    // The sums are members, so they outlast one preparation. Without this reset, preparing the
    // same report again would add its rows to the earlier totals.
    r.OnBeforePrint = [this](Report&) {
        SomaQtde = SomaLocacao = SomaQtdeDevolvida = SomaValorDevolvido = SomaQtdeRestante =
            SomaValorRestante = Currency();
    };
    const double largura = r.Page.PrintableWidth();

    ReportBand* titulo = r.AddBand(BandType::btTitle, 21);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("RELATÓRIO DE PRESTAÇÃO DE SERVIÇOS"), true,
           Qt::AlignHCenter)
        ->Font.setPointSizeF(11);
    CampoData(titulo, 0, 6);
    CampoHora(titulo, 40, 6, QString());
    Rotulo(titulo, 0, 11, largura, LinhaFiltroListagem(l));
    // Either part may be missing: the line can name the product, the group or both, and stays
    // empty when neither was chosen.
    QString escolha;
    if (l.CodProd != -1)
        escolha = QStringLiteral("Produto: ") + l.TextoProduto;
    if (l.CodGrupo != -1)
        escolha += QStringLiteral("  Grupo: ") + l.TextoGrupo;
    Rotulo(titulo, 0, 16, largura, escolha);

    // Headings and values share this band, at heights 0.5 and 5, so the headings repeat with each
    // order. The item tables printed between orders would separate the values from headings placed
    // once per page.
    ReportBand* linha = r.AddBand(BandType::btDetail, 10);
    linha->Borders.Top = true;
    // All three statements move to the same order together, ahead of the sub-details that list the
    // products and services.
    linha->OnBeforePrint = [&lista, &os, &produtos, &servicos](ReportBand&, bool&) {
        AbrirNaOrdem({&os, &produtos, &servicos}, lista.FieldByName(QStringLiteral("CODSERV")).AsInteger());
    };
    const std::vector<ColunaLista> ordem = {
        {0, 110, "Cliente", [&os] { return Txt(os, "RAZAOSOC"); }},
        {112, 22, "N° OS", [&os] { return Txt(os, "CODSERV"); }, Qt::AlignRight},
        {140, 28, "Emissão", [&os] { return Dia(os, "DATAEMISSAO"); }},
        {170, 40, "Status", [&os] { return Txt(os, "STATUS"); }},
        {212, 28, "Fechamento", [&os] { return Dia(os, "DATAFECHA"); }},
        {242, largura - 242, "Prev. Finaliz.", [&os] { return Dia(os, "DATAPREVENTREGA"); }}};
    for (const ColunaLista& c : ordem) {
        Rotulo(linha, c.x, 0.5, c.w, QString::fromUtf8(c.titulo), true, c.a);
        Calc(linha, c.x, 5, c.w, c.valor, false, c.a);
    }

    montarItensLocacao(r, produtos, servicos, l);
    RodapePaginas(r);
    return r;
}

// The order's products with what was returned and is still out, its services, and the sums of the products.
void RelConsPrestServ::montarItensLocacao(Report& r, TDBQuery& produtos, TDBQuery& servicos,
                                          const ListagemOS& l) {
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* prod = r.AddSubDetail();
    prod->Visible = l.DetalharProdutos;
    prod->DataSource = &NovaFonte(produtos);
    ReportBand* cabProd = prod->AddBand(BandType::btHeader, 5);
    ReportBand* linhaProd = prod->AddBand(BandType::btDetail, 4.5);
    // The lambdas copy this pointer, so they stay valid after the method returns as long as the
    // statement itself exists.
    TDBQuery* p = &produtos;
    colunasLista(cabProd, 0.5, linhaProd,
                 {{10, 90, "Descrição do Produto", [p] { return Txt(*p, "DESCRICAO"); }},
                  {102, 20, "C. Produto", [p] { return Txt(*p, "CODPROD"); }, Qt::AlignRight},
                  {124, 18, "Qtde", [p] { return Qtde(*p, "ITEMVEN_QTDE"); }, Qt::AlignRight},
                  {144, 24, "Valor Locação", [p] { return Moeda(Val(*p, "VLR_LOCACAO")); }, Qt::AlignRight},
                  {170, 26, "Total Locação", [p] { return Moeda(Val(*p, "somaLocacao")); }, Qt::AlignRight},
                  {198, 18, "Qtde Dev.", [p] { return Qtde(*p, "QTDE_DEVOLVIDA"); }, Qt::AlignRight},
                  {218, 22, "Valor Dev.", [p] { return Moeda(Val(*p, "valorDevolvido")); }, Qt::AlignRight},
                  {242, 18, "Qtde Rest.", [p] { return Qtde(*p, "qtdeRestante"); }, Qt::AlignRight},
                  {262, largura - 262, "Valor Rest.", [p] { return Moeda(Val(*p, "valorRestante")); },
                   Qt::AlignRight}});
    // The sums run across all orders, not per order: quantities 2 and 3 in one order and 4 in the
    // next make 9. They take the same fields the line shows, so a total follows any change made to
    // the statement's formulas.
    linhaProd->OnBeforePrint = [this, p](ReportBand&, bool&) {
        SomaQtde += Val(*p, "ITEMVEN_QTDE");
        SomaLocacao += Val(*p, "somaLocacao");
        SomaQtdeDevolvida += Val(*p, "QTDE_DEVOLVIDA");
        SomaValorDevolvido += Val(*p, "valorDevolvido");
        SomaQtdeRestante += Val(*p, "qtdeRestante");
        SomaValorRestante += Val(*p, "valorRestante");
    };

    ReportSubDetail* serv = r.AddSubDetail();
    serv->Visible = l.DetalharServicos;
    serv->DataSource = &NovaFonte(servicos);
    ReportBand* cabServ = serv->AddBand(BandType::btHeader, 5);
    ReportBand* linhaServ = serv->AddBand(BandType::btDetail, 4.5);
    TDBQuery* s = &servicos;
    // These columns stop at "Qtde DIA" because return figures exist for products alone. Nothing is
    // accumulated from this band, so service values do not enter the closing totals.
    colunasLista(cabServ, 0.5, linhaServ,
                 {{10, 90, "Descrição do Serviço", [s] { return Txt(*s, "DESCRICAO"); }},
                  {102, 20, "Cód. Serviço", [s] { return Txt(*s, "CODPROD"); }, Qt::AlignRight},
                  {124, 18, "Qtde PÇ", [s] { return Qtde(*s, "ITEMVEN_QTDE"); }, Qt::AlignRight},
                  {144, 24, "Valor DIA", [s] { return Moeda(Val(*s, "ITEMVEN_PRECO")); }, Qt::AlignRight},
                  {170, 26, "Valor Total", [s] { return Moeda(Val(*s, "somatotal")); }, Qt::AlignRight},
                  {198, 18, "Qtde DIA", [s] { return Qtde(*s, "QTDE_DIA"); }, Qt::AlignRight}});

    // The totals repeat the x and width of the product columns they belong to, for example 170 and
    // 26 for the rental total; moving a column means moving its total too. The unit rental at 144
    // has none, as unit prices do not add up to anything useful.
    ReportBand* soma = r.AddBand(BandType::btSummary, 6);
    soma->Borders.Top = true;
    // Reads the member through this when the summary prints. Copying the sum while the layout is
    // being built would fix it before any row had been added.
    Calc(
        soma, 124, 1, 18, [this] { return duasCasas(SomaQtde); }, true, Qt::AlignRight);
    Calc(
        soma, 170, 1, 26, [this] { return Moeda(SomaLocacao); }, true, Qt::AlignRight);
    Calc(
        soma, 198, 1, 18, [this] { return duasCasas(SomaQtdeDevolvida); }, true, Qt::AlignRight);
    Calc(
        soma, 218, 1, 22, [this] { return Moeda(SomaValorDevolvido); }, true, Qt::AlignRight);
    Calc(
        soma, 242, 1, 18, [this] { return duasCasas(SomaQtdeRestante); }, true, Qt::AlignRight);
    Calc(
        soma, 262, 1, largura - 262, [this] { return Moeda(SomaValorRestante); }, true, Qt::AlignRight);
}

} // namespace talvex::reports
