/*
 * Builds two stock printouts from one filter: a product list with period quantities and totals,
 * and a list that works the stock back to a date. Both put their SQL together from the same
 * fragments for conditions, movements and order, so a change to a placeholder must be matched
 * where it is bound. Each Montar reads its dates first, then opens its queries and lays out the
 * bands. Handlers and bound fields read the product query's current row at print time, so the
 * query must still be open after Montar returns. The retroactive report also keeps its running
 * sums in the object, which must therefore outlive the printing.
 */
#include "reports/products/rel_estoque.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The minimum-stock and group conditions shared by the product list and every total.
QString reCondicoes(const FiltroEstoque& f, bool estoqueMinimo) {
    // Each condition starts with " and ", so the text can only follow a where clause that already
    // exists, and the product table must carry the alias p in it. With nothing to filter the
    // result is empty.
    QString c;
    if (estoqueMinimo)
        c += QStringLiteral(R"( and p."ESTOQUE" <= p."ESTOQUEMIN")");
    // The :grupos placeholder exists only when groups were chosen; reVincularGrupos tests the same
    // condition, and the two tests must stay alike.
    if (!f.Grupos.isEmpty())
        c += QStringLiteral(R"( and p."CODGRUPO" = any(:grupos::int[]))");
    return c;
}

// Has to run before Open for each query that includes reCondicoes. The codes go in as one text
// that the SQL casts to an integer array, so a single parameter serves however many groups were
// chosen.
void reVincularGrupos(TDBQuery& q, const FiltroEstoque& f) {
    if (!f.Grupos.isEmpty())
        q.ParamByName(QStringLiteral("grupos")).SetAsString(ListaCodigos(f.Grupos));
}

// Sale and purchase quantities per product over [:ini, :fim) or from :ini on; deleted sales are no sales.
QString reMovimentos(const QString& limite) {
    // Sales and purchases are summed per product in separate subqueries before they are joined.
    // Joined directly, 2 sale lines and 3 purchase lines of a product would make 6 rows and count
    // each sale three times. The left joins keep products without movement, whose null quantity
    // the callers turn into 0. In the limit, "@" stands for the header table's alias: @."DATA"
    // becomes s."DATA" for sales and c."DATA" for purchases. The closing space lets the caller
    // append its where clause directly.
    return QStringLiteral(
               R"(left join (select i."CODPROD", sum(i."ITEMVEN_QTDE") as q from "ITEMVENDA" i )"
               R"(join "VENDAS" s on s."CODVENDA" = i."CODVENDA" where %1 and not coalesce(s."DELETADO", false) )"
               R"(group by i."CODPROD") sv on sv."CODPROD" = p."CODPROD" )"
               R"(left join (select i."CODPROD", sum(i."ITEMCOM_QTDE") as q from "ITEMCOMPRA" i )"
               R"(join "COMPRAS" c on c."CODCOMPRA" = i."CODCOMPRA" where %2 )"
               R"(group by i."CODPROD") sc on sc."CODPROD" = p."CODPROD" )")
        .arg(QString(limite).replace(QStringLiteral("@"), QStringLiteral("s")),
             QString(limite).replace(QStringLiteral("@"), QStringLiteral("c")));
}

// The product code breaks ties between equal descriptions, so products with the same name keep a
// fixed order.
QString reOrdem(const FiltroEstoque& f) {
    return f.OrdemCodigo ? QStringLiteral(R"( order by p."CODPROD")")
                         : QStringLiteral(R"( order by p."DESCRICAO", p."CODPROD")");
}

// Two decimals with Brazilian separators: 1234.5 gives "1.234,50".
QString reDuasCasas(double v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v, TFormatSettings::Brazil());
}

// A printed number read back ("1.234,50", "8", "2,5").
Currency reLido(const QString& texto) {
    // The thousands points must go before the parse: "1.234,50" becomes "1234,50" and reads as
    // 1234.5. Text that is no number counts as 0. Since each point is dropped, a text with a
    // decimal point such as "2.5" would read as 25, so pass only text in Brazilian format.
    QString t = texto;
    t.remove(u'.');
    return Currency(StrToFloatDef(t, 0, TFormatSettings::Brazil()));
}

// One column of the list: left edge, width, caption, field and print mask, where a null mask
// leaves the element's DisplayMask untouched. The last two flags ask for right alignment and mark
// a cost column that the filter may hide.
struct ColunaEstoque {
    double x, w;
    const char *titulo, *campo, *mascara;
    bool direita, custo;
};

// Caption and value take the same position, width and alignment, so they line up. Each value
// element is named after its field, which lets a caller find it later with FindElement; two
// columns on the same field share a name.
void reColunas(ReportBand* cabecalho, ReportBand* linha, const std::vector<ColunaEstoque>& colunas,
               bool ocultarCustos, const QFont& negrito) {
    for (const ColunaEstoque& c : colunas) {
        // A hidden column leaves its space blank, because the positions are fixed: without "Vl.
        // Custo" nothing prints between the description, which ends at 87, and the stock at 108.
        if (c.custo && ocultarCustos)
            continue;
        auto* l = cabecalho->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        auto* d = linha->AddDBText(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        d->Name = QString::fromLatin1(c.campo);
        if (c.mascara)
            d->DisplayMask = QString::fromLatin1(c.mascara);
        if (c.direita)
            l->Alignment = d->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

// Title band common to both reports. It is returned so that the caller can hang further bands
// under it, as the stock report does with its totals.
ReportBand* reTitulo(Impresso& im, Report& r, const QString& titulo, const QStringList& linhas,
                     const QStringList& grupos) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* t = r.AddBand(BandType::btTitle, 22);
    auto* l = t->AddLabel(0, 0, largura, 7, titulo);
    l->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    im.CampoData(t, 0, 8);
    im.CampoHora(t, 45, 8, QString());
    // The extra lines share the row of date and time and are 60 apart: the first takes 80 to 140,
    // the second 140 to 200.
    double x = 80;
    for (const QString& s : linhas) {
        t->AddLabel(x, 8, 60, 5, s);
        x += 60;
    }
    auto* g = t->Add<ReportMemo>(0, 14, largura, 5);
    g->Lines = QStringList{LegendaGrupos(grupos)};
    return t;
}

void reRodape(Impresso& im, Report& r) {
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    const double largura = r.Page.PrintableWidth();
    im.CampoPagina(rodape, largura - 40, 1);
    im.CampoUltimaPagina(rodape, largura - 18, 1);
}

} // namespace

// The separator also follows the last name: "A" and "B" give "Grupo: A, B, ", and an empty list
// leaves just "Grupo: ".
QString LegendaGrupos(const QStringList& nomes) {
    QString s = QStringLiteral("Grupo: ");
    for (const QString& n : nomes)
        s += n + QStringLiteral(", ");
    return s;
}

// --- stock report ---------------------------------------------------------------------------------------

Tfrmrelestoque::Tfrmrelestoque(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Four queries run before the first band is created. Three of them are reduced to plain numbers
// here; only the product list is still read during printing.
Report& Tfrmrelestoque::Montar(const FiltroEstoque& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    // The same text goes into the list and the totals, so the group and minimum-stock choices
    // narrow both alike.
    const QString cond = reCondicoes(filtro, filtro.EstoqueMinimo);

    // One of the two where clauses is always present, because cond can only continue one. Both
    // leave out products whose stock is null. The aliases qtdev and qtdec are the field names that
    // the last quantity columns bind to, so they have to be renamed together.
    TDBQuery& produtos = NovaConsulta(
        QStringLiteral(
            R"(select p.*, coalesce(sv.q, 0) as qtdev, coalesce(sc.q, 0) as qtdec from "CADPROD" p )") +
        reMovimentos(QStringLiteral(R"(@."DATA" >= :ini and @."DATA" < :fim)")) +
        (filtro.SomenteEstoque ? QStringLiteral(R"(where p."ESTOQUE" > 0)")
                               : QStringLiteral(R"(where p."ESTOQUE" is not null)")) +
        cond + reOrdem(filtro));
    Periodo.Vincular(produtos);
    reVincularGrupos(produtos, filtro);
    produtos.Open();

    // The stock totals count only products in stock, whatever "&Somente Estoque" says.
    TDBQuery& estoque =
        NovaConsulta(QStringLiteral(R"(select coalesce(sum(p."VALOR" * p."ESTOQUE"), 0) as totalprod, )"
                                    R"(coalesce(sum(p."VALORF" * p."ESTOQUE"), 0) as totalprodvenda, )"
                                    R"(coalesce(sum(p."ESTOQUE"), 0) as totalesotque, )"
                                    R"(coalesce(sum(p."ESTOQUEMIN"), 0) as totalestoquemin )"
                                    R"(from "CADPROD" p where p."ESTOQUE" > 0)") +
                     cond);
    // Only the groups are bound: these totals value the stock as it stands now, and the period
    // plays no part in them.
    reVincularGrupos(estoque, filtro);
    estoque.Open();
    const auto total = [&](TDBQuery& q, const char* campo) {
        return q.FieldByName(QString::fromLatin1(campo)).AsFloat();
    };
    const double totalprod = total(estoque, "totalprod"), totalprodvenda = total(estoque, "totalprodvenda"),
                 totalesotque = total(estoque, "totalesotque");

    // Sums one quantity column of an item table over the period. The product table is joined
    // because cond refers to its alias p. All five texts are filled in by a single arg call, which
    // replaces them in one pass, so the inserted SQL is not searched for placeholders again.
    const auto somaPeriodo = [&](const char* itens, const char* cab, const char* chave, const char* qtde,
                                 const QString& extra) {
        TDBQuery& q = NovaConsulta(
            QStringLiteral(
                R"(select coalesce(sum(i."%4"), 0) as q from "%1" i join "%2" m on m."%3" = i."%3" )"
                R"(join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
                R"(where m."DATA" >= :ini and m."DATA" < :fim%5)")
                .arg(QString::fromLatin1(itens), QString::fromLatin1(cab), QString::fromLatin1(chave),
                     QString::fromLatin1(qtde), extra + cond));
        Periodo.Vincular(q);
        reVincularGrupos(q, filtro);
        q.Open();
        return q.FieldByName(QStringLiteral("q")).AsFloat();
    };
    // The deleted-sale test repeats the one in reMovimentos, so this total and the list treat a
    // sale alike; a null flag counts as not deleted. Purchases are summed without such a test.
    const double vendido = somaPeriodo("ITEMVENDA", "VENDAS", "CODVENDA", "ITEMVEN_QTDE",
                                       QStringLiteral(R"( and not coalesce(m."DELETADO", false))"));
    const double comprado = somaPeriodo("ITEMCOMPRA", "COMPRAS", "CODCOMPRA", "ITEMCOM_QTDE", QString());

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Estoque"));
    r.DataSource = &NovaFonte(produtos);
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* titulo = reTitulo(*this, r, QStringLiteral("Relatório de Estoque"),
                                  {QStringLiteral("Data Inicial: ") + Periodo.TextoInicio(),
                                   QStringLiteral("Data Final: ") + Periodo.TextoFim()},
                                  filtro.NomesGrupos);

    // Printed once, under the title, before the list.
    ReportBand* totais = titulo->AddChild(12);
    // The totals stand in three columns 66 apart and two rows 6 apart. The left column holds the
    // two cost-dependent figures, so it stays blank when costs are hidden.
    const auto totalLabel = [&](double x, double y, const QString& texto) {
        auto* l = totais->AddLabel(x, y, 64, 5, texto);
        l->Font = negrito;
    };
    if (!filtro.OcultarCustos)
        totalLabel(0, 0, QStringLiteral("Total Custo: ") + reDuasCasas(totalprod));
    totalLabel(66, 0, QStringLiteral("Total Venda: ") + reDuasCasas(totalprodvenda));
    totalLabel(132, 0, QStringLiteral("Total Estoque: ") + reDuasCasas(totalesotque));
    // Profit is the stock at sale price less the stock at cost: 10 units costing 4 and selling at
    // 6 give 60 - 40 = 20. It is hidden along with the cost total, which could otherwise be worked
    // out from the sale total beside it.
    if (!filtro.OcultarCustos)
        totalLabel(0, 6, QStringLiteral("Total Lucro: ") + Moeda(Currency(totalprodvenda - totalprod)));
    totalLabel(66, 6, QStringLiteral("Qtde Vendida: ") + reDuasCasas(vendido));
    totalLabel(132, 6, QStringLiteral("Qtde Comprada: ") + reDuasCasas(comprado));

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    // The stock columns have no mask and so lack the fixed two decimals of the prices and period
    // quantities. The last column takes whatever width remains after 182.
    reColunas(cabecalho, linha,
              {{0, 16, "Código", "CODPROD", nullptr, false, false},
               {17, 70, "Descrição do Produto", "DESCRICAO", nullptr, false, false},
               {88, 19, "Vl. Custo", "VALOR", "#,##0.00", true, true},
               {108, 17, "Estoque", "ESTOQUE", nullptr, true, false},
               {126, 19, "Vl. Venda", "VALORF", "#,##0.00", true, false},
               {146, 17, "Qtde V.", "qtdev", "#,##0.00", true, false},
               {164, 17, "Qtde C.", "qtdec", "#,##0.00", true, false},
               {182, largura - 182, "Est. Mín.", "ESTOQUEMIN", nullptr, true, false}},
              filtro.OcultarCustos, negrito);
    TingirLinhas(linha, r);
    reRodape(*this, r);
    return r;
}

// --- retroactive stock ----------------------------------------------------------------------------------

Tfrmrelestoqueretroativo::Tfrmrelestoqueretroativo(TDBConnection& conexao, const TDataSet& empresa,
                                                   TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Of the filter's two dates only the first is used. The minimum-stock and only-in-stock choices
// are not applied: each product of the chosen groups is listed, and a null stock counts as 0
// before the movements are reversed.
Report& Tfrmrelestoqueretroativo::Montar(const FiltroEstoque& filtro) {
    Data = DataDaCaixa(filtro.DataInicial, QStringLiteral("Data inicial:"));
    // Movements dated D stay in the stock at D: only those from the next day on are reversed.
    TDBQuery& produtos = NovaConsulta(
        QStringLiteral(
            R"(select p.*, coalesce(%1, 0) - coalesce(sc.q, 0) + coalesce(sv.q, 0) as estoque_data )"
            R"(from "CADPROD" p )")
            .arg(filtro.Contabil ? QStringLiteral(R"(p."ESTOQUE_CONT")") : QStringLiteral(R"(p."ESTOQUE")")) +
        reMovimentos(QStringLiteral(R"(@."DATA" >= :apos)")) + QStringLiteral("where true") +
        reCondicoes(filtro, false) + reOrdem(filtro));
    // For a stock date of 10/03 the bound is 11/03 at 00:00, so a sale made late on the 10th is
    // not reversed. From there, purchases are taken off and sales put back: a stock of 50 with 20
    // bought and 8 sold since gives 50 - 20 + 8 = 38.
    produtos.ParamByName(QStringLiteral("apos")).SetAsDateTime(QDateTime(Data.addDays(1), QTime(0, 0)));
    reVincularGrupos(produtos, filtro);
    produtos.Open();

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Estoque"));
    r.DataSource = &NovaFonte(produtos);
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    reTitulo(*this, r, QStringLiteral("Relatório de Estoque Retroativo"),
             {QStringLiteral("Data Estoque: ") + Data.toString(QStringLiteral("dd/MM/yyyy"))},
             filtro.NomesGrupos);
    // The sums live in the object, so without this reset a second preparation would continue from
    // the totals of the first.
    r.OnBeforePrint = [this](Report&) { Q = V = Currency(); };

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    // The total column is bound to VALOR only to fill its place in the table; the handler set
    // below replaces its text with cost times stock.
    reColunas(cabecalho, linha,
              {{0, 18, "Código", "CODPROD", nullptr, false, false},
               {20, 95, "Descrição do Produto", "DESCRICAO", nullptr, false, false},
               {117, 25, "Vl. Custo", "VALOR", "#,##0.00", true, false},
               {144, 25, "Estoque", "estoque_data", nullptr, true, false},
               {171, largura - 171, "Vl. Total", "VALOR", nullptr, true, false}},
              false, negrito);
    // The lookup works because reColunas names each element after its field, so this text must
    // match the field in the column table.
    auto* estoque = static_cast<ReportLabel*>(linha->FindElement(QStringLiteral("estoque_data")));
    // Two elements are named VALOR, the cost and the total, so the total is taken by position. It
    // has to stay the last column, and nothing may be added to the line before this point.
    auto* valor = static_cast<ReportLabel*>(linha->Elements().back().get());
    // The handlers run after this function has returned, so the texts they exchange are held by
    // shared pointers and not by local variables.
    auto estoqueTexto = std::make_shared<QString>(), valorTexto = std::make_shared<QString>();
    estoque->OnBeforePrint = [&produtos, estoqueTexto](QString& texto, bool&) {
        texto = FloatToStr(produtos.FieldByName(QStringLiteral("estoque_data")).AsFloat(),
                           TFormatSettings::Brazil());
        *estoqueTexto = texto;
    };
    // A cost of 2.50 and a stock of 38 print as "95,00". The finished text is kept for the sum,
    // already rounded to two decimals.
    valor->OnBeforePrint = [&produtos, valorTexto](QString& texto, bool&) {
        texto = reDuasCasas(produtos.FieldByName(QStringLiteral("VALOR")).AsFloat() *
                            produtos.FieldByName(QStringLiteral("estoque_data")).AsFloat());
        *valorTexto = texto;
    };
    TingirLinhas(linha, r);
    // The sums are taken from the printed texts once the row is out, so the foot agrees with the
    // figures on paper: three rows worth 1.004 each print 1,00 and add up to 3,00, where the
    // unrounded values would give 3,01. Both element handlers must have run for the row by then.
    linha->OnAfterPrint = [this, estoqueTexto, valorTexto](ReportBand&) {
        Q += reLido(*estoqueTexto);
        V += reLido(*valorTexto);
    };

    // Q and V are not cleared between pages, so the foot carries on: if page one adds 100 and page
    // two 50, the feet show 100,00 and 150,00. The labels start empty and get their text only when
    // the foot prints.
    ReportBand* pe = r.AddBand(BandType::btColumnFooter, 6);
    auto* q = pe->AddLabel(144, 0.5, 25, 5, QString());
    auto* v = pe->AddLabel(171, 0.5, largura - 171, 5, QString());
    for (auto* l : {q, v}) {
        l->Font = negrito;
        l->Alignment = Qt::AlignRight | Qt::AlignTop;
    }
    const TFormatSettings& fs = TFormatSettings::Brazil();
    q->OnBeforePrint = [this, &fs](QString& texto, bool&) {
        texto = FormatCurr(QStringLiteral("#,##0.00"), Q, fs);
    };
    v->OnBeforePrint = [this, &fs](QString& texto, bool&) {
        texto = FormatCurr(QStringLiteral("#,##0.00"), V, fs);
    };
    reRodape(*this, r);
    return r;
}

} // namespace talvex::reports
