/*
 * Builds the printed report of service orders in a period, either one line per order or each order
 * with its services, products and totals. Montar opens the orders and their sums under one shared
 * set of conditions, then lays out bands whose texts are computed from the current rows as they
 * print. The item queries are only prepared up front; the order line of the detailed listing opens
 * them for its own order. Running totals live in the printout's members: printed lines add to
 * them, the order's totals band carries them into the general ones, and the start of a print
 * clears them.
 */
#include "reports/services/rel_com_prest_serv.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"

#include <QDateTime>
#include <QGuiApplication>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The date the filter classifies by, from a fixed list.
QString colunaData(int tipo) {
    // A column name cannot be a bound parameter, so it goes into the SQL text and must come from
    // these literals. Any number other than 1 or 2 falls back to the issue date. An order whose
    // chosen date is null matches no period, so type 2 lists only orders that have a closing date.
    switch (tipo) {
    case 1:
        return QStringLiteral(R"(s."DATAPREVENTREGA")");
    case 2:
        return QStringLiteral(R"(s."DATAFECHA")");
    default:
        return QStringLiteral(R"(s."DATAEMISSAO")");
    }
}

// Any chosen status but "Todos" narrows the orders to it.
bool filtraEstado(const QString& estado) {
    const QString e = estado.trimmed();
    return !e.isEmpty() && e.compare(QStringLiteral("TODOS"), Qt::CaseInsensitive) != 0;
}

// One parameter per marked service product (":codprod0", ":codprod1", ...).
QString marcadores(qsizetype n) {
    // For n = 3 this gives ":codprod0, :codprod1, :codprod2". For n = 0 it is empty, and "in ()"
    // is a syntax error, so callers add the condition only when the list has products.
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral(":codprod%1").arg(i);
    return l.join(QStringLiteral(", "));
}

// Binds by the same numbering as marcadores, so the list must be the one whose size made the
// markers. An empty list binds nothing.
void vincularProdutos(TDBQuery& q, const QList<int>& codigos) {
    for (qsizetype i = 0; i < codigos.size(); ++i)
        q.ParamByName(QStringLiteral("codprod%1").arg(i)).SetAsInteger(codigos[i]);
}

// The conditions both statements share, each only when its value is chosen.
QString condicoesFiltroOS(const FiltroOSPeriodo& f) {
    // The text refers to the orders by the alias "s", so any statement that takes it must name
    // "SERVICOS" that way. Each condition added here needs its parameter in vincularFiltroOS under
    // the same test.
    const QString data = colunaData(f.TipoData);
    // The end is exclusive: for 1 to 31 March the range runs from 1 March 00:00 to before 1 April
    // 00:00, so an order stamped 31 March at 23:59 still counts.
    QString w = data + QStringLiteral(" >= :ini and ") + data + QStringLiteral(" < :fim");
    if (filtraEstado(f.Estado))
        w += QStringLiteral(R"( and s."STATUS" = :estado)");
    if (f.CodVend > 0)
        w += QStringLiteral(R"( and s."CODVEND" = :codvend)");
    if (f.CodMecan > 0)
        w += QStringLiteral(R"( and s."CODMECAN" = :codmecan)");
    if (f.CodCli > 0)
        w += QStringLiteral(R"( and s."CODCLI" = :codcli)");
    // "exists" rather than a join keeps each order to one row: an order with three items of the
    // supplier would otherwise be listed, and summed, three times. The product condition below
    // relies on the same.
    if (f.CodForn > 0)
        w += QStringLiteral(
            R"( and exists (select 1 from "SERVITEMVENDA" fv where fv."CODSERV" = s."CODSERV" )"
            R"(and fv."CODFORN" = :codforn))");
    if (!f.CodProds.isEmpty())
        w += QStringLiteral(R"( and exists (select 1 from "SERVITEM" fs where fs."CODSERV" = s."CODSERV" )"
                            R"(and fs."CODITEM" in (%1)))")
                 .arg(marcadores(f.CodProds.size()));
    return w;
}

// Repeats the tests of condicoesFiltroOS, so that exactly the parameters present in the text are
// bound. A parameter that stands several times in the statement is bound once, by name.
void vincularFiltroOS(TDBQuery& q, const FiltroOSPeriodo& f) {
    q.ParamByName(QStringLiteral("ini")).SetAsDateTime(QDateTime(f.DataInicial, QTime(0, 0)));
    // The day after the last one, at midnight, is the exclusive end that the "<" in the condition
    // expects.
    q.ParamByName(QStringLiteral("fim")).SetAsDateTime(QDateTime(f.DataFinal.addDays(1), QTime(0, 0)));
    if (filtraEstado(f.Estado))
        q.ParamByName(QStringLiteral("estado")).SetAsString(f.Estado);
    if (f.CodVend > 0)
        q.ParamByName(QStringLiteral("codvend")).SetAsInteger(f.CodVend);
    if (f.CodMecan > 0)
        q.ParamByName(QStringLiteral("codmecan")).SetAsInteger(f.CodMecan);
    if (f.CodCli > 0)
        q.ParamByName(QStringLiteral("codcli")).SetAsInteger(f.CodCli);
    if (f.CodForn > 0)
        q.ParamByName(QStringLiteral("codforn")).SetAsInteger(f.CodForn);
    vincularProdutos(q, f.CodProds);
}

// An invalid date gives an empty text.
QString diaDoFiltro(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A column of the lists: its title over the text the row computes.
struct ColunaComPrestServ {
    // Position and width are fixed per column, so leaving a column out leaves a gap and does not
    // move the others.
    double x, w;
    const char* titulo;
    // Called each time the row's band prints, so it must read the query's current row and hold
    // nothing that ends with the layout code.
    std::function<QString()> valor;
    Qt::Alignment a;
    // False leaves out both the title and the value.
    bool visivel;
};

} // namespace

// The statements of one run.
struct TfrmRelComPrestServ::Consultas {
    // Pointers to queries obtained from NovaConsulta; the struct does not own them. abrirConsultas
    // fills it by position, so a change of order here must be made there too.
    TDBQuery *os, *soma, *servicos, *vendas;
};

// Both statements take the same condition text and values, so the sums cover exactly the orders
// listed. Each query is closed before its text changes, which lets a caller pass queries that are
// already open.
void AbrirConsultasOSPeriodo(TDBQuery& ordens, TDBQuery& somas, const FiltroOSPeriodo& f) {
    const QString w = condicoesFiltroOS(f);
    ordens.Close();
    // Seller and mechanic both come from "CADVEND", hence two joins under different aliases. The
    // left joins keep orders that lack a customer, seller or mechanic, and coalesce stops one null
    // amount from making a whole total null: services 100, products null, discount 10 and no
    // surcharge give a "TotalGeral" of 90. Orders with equal dates follow by customer, then by
    // number.
    ordens.SQL.SetText(
        QStringLiteral(
            R"(select s."CODSERV", s."CODCLI", s."CODVEND", s."CODMECAN", s."STATUS", s."DATAEMISSAO", )"
            R"(s."DATAPREVENTREGA", s."DATAFECHA", s."DESC_SERV", )"
            R"(coalesce(s."TOTALSERV", 0) as "TOTALSERV", coalesce(s."TOTALVENDA", 0) as "TOTALVENDA", )"
            R"(coalesce(s."DESCVALOR", 0) as "DESCVALOR", coalesce(s."ACRESCIMO", 0) as "ACRESCIMO", )"
            R"(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) as "SubTotal", )"
            R"(coalesce(s."TOTALSERV", 0) + coalesce(s."TOTALVENDA", 0) - coalesce(s."DESCVALOR", 0) )"
            R"(+ coalesce(s."ACRESCIMO", 0) as "TotalGeral", )"
            R"(c."NOME", v."NOME" as "NOME_1", m."NOME" as "Mecanico" )"
            R"(from "SERVICOS" s left join "CADCLI" c on c."CODCLI" = s."CODCLI" )"
            R"(left join "CADVEND" v on v."CODVEND" = s."CODVEND" )"
            R"(left join "CADVEND" m on m."CODVEND" = s."CODMECAN" )"
            R"(where %1 order by %2, c."RAZAOSOC", s."CODSERV")")
            .arg(w, colunaData(f.TipoData)));
    // Binding comes after SetText, since the parameters to bind depend on the conditions in that
    // text.
    vincularFiltroOS(ordens, f);
    ordens.Open();

    // With a supplier the products total is what that supplier's items of the orders come to.
    const QString produtos =
        f.CodForn > 0
            ? QStringLiteral(
                  R"((select coalesce(sum(coalesce(fv."ITEMVEN_QTDE", 0) * coalesce(fv."ITEMVEN_PRECO", 0)), 0) )"
                  R"(from "SERVITEMVENDA" fv where fv."CODFORN" = :codforn and fv."CODSERV" in )"
                  R"((select s."CODSERV" from "SERVICOS" s where %1)))")
                  .arg(w)
            : QStringLiteral(R"(coalesce(sum(s."TOTALVENDA"), 0))");
    // An aggregate without "group by" returns one row even when no order matches, and coalesce
    // turns its null sums into 0, so the summary band has a row to read. With a supplier the
    // conditions stand twice, in the inner select and in the outer one.
    somas.Close();
    somas.SQL.SetText(
        QStringLiteral(R"(select %1 as "totalvenda", coalesce(sum(s."DESCVALOR"), 0) as "totaldesc", )"
                       R"(coalesce(sum(s."TOTALSERV"), 0) as "totalserv", )"
                       R"(coalesce(sum(s."ACRESCIMO"), 0) as "totalacres" )"
                       R"(from "SERVICOS" s where %2)")
            .arg(produtos, w));
    vincularFiltroOS(somas, f);
    somas.Open();
}

TfrmRelComPrestServ::TfrmRelComPrestServ(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelComPrestServ::Montar(const FiltroOSPeriodo& f) {
    // This struct ends with Montar, while the band functions run later, when the report prints.
    // They therefore capture references to the queries themselves and not to this struct.
    Consultas c;
    abrirConsultas(c, f);
    TDBQuery& os = *c.os;
    Report& r = NovoRelatorio(QStringLiteral("Relatório de OS por Período"));
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(os);
    // Runs at the start of each print, so printing the same report a second time does not add to
    // the totals left by the first.
    r.OnBeforePrint = [this](Report&) {
        somaServ = FSomaVenda = FSomaLocacao = FSomaComissao = Currency();
        FSomaVendaGeral = FSomaLocacaoGeral = FSomaComissaoGeral = Currency();
    };

    // The order matters in the detailed listing: the order line opens the item queries, the
    // product lines fill the sums, and the totals band after them reads the sums.
    montarTitulo(r, f);
    montarResumo(r, c, f);
    montarOrdem(r, c, f);
    montarProdutos(r, c, f);
    montarGeral(r, c, f);
    RodapePaginas(r);
    return r;
}

// Opens the orders and sums at once but only prepares the services and products statements, which
// need an order number and are opened row by row in montarOrdem.
void TfrmRelComPrestServ::abrirConsultas(Consultas& c, const FiltroOSPeriodo& f) {
    const bool produto = !f.CodProds.isEmpty(), fornecedor = f.CodForn > 0;
    // Both start without text because AbrirConsultasOSPeriodo sets their SQL.
    TDBQuery& os = NovaConsulta(QString());
    TDBQuery& soma = NovaConsulta(QString());
    {
        // A period over many orders takes a while: the wait cursor while the orders and sums are read.
        struct CursorDeEspera {
            // An override cursor needs a GUI application, so nothing is done when the process has
            // only a core application or none at all.
            const bool ativo = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
            CursorDeEspera() {
                if (ativo)
                    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            }
            // Runs at the end of the enclosing block and also when a query raises, so the wait
            // cursor does not stay on. The flag is constant, so each set is matched by one
            // restore.
            ~CursorDeEspera() {
                if (ativo)
                    QGuiApplication::restoreOverrideCursor();
            }
        } espera;
        AbrirConsultasOSPeriodo(os, soma, f);
    }

    // With products chosen, the order lists only those services, under the same numbered
    // parameters as the order filter. The item's own id as last sort key keeps equal codes in a
    // fixed order.
    TDBQuery& servicos = NovaConsulta(
        QStringLiteral(
            R"(select i."CODITEM", coalesce(p."DESCRICAO", '') as "DESCRICAO", )"
            R"(coalesce(i."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", )"
            R"(coalesce(i."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", )"
            R"(round(coalesce(i."ITEMVEN_QTDE", 0) * coalesce(i."ITEMVEN_PRECO", 0), 4) as "total" )"
            R"(from "SERVICOS" s join "SERVITEM" i on i."CODSERV" = s."CODSERV" )"
            R"(left join "CADPROD" p on p."CODPROD" = i."CODITEM" where s."CODSERV" = :CODSERV %1 )"
            R"(order by i."CODITEM", i."ID_SERVITEM")")
            .arg(produto ? QStringLiteral(R"(and i."CODITEM" in (%1))").arg(marcadores(f.CodProds.size()))
                         : QString()));
    // Rental value of an item: 3 days at 50.00 for 2 units give 300.00; without a number of days
    // the rate counts once, giving 100.00; without a rate it is 0.
    const QString locacao = QStringLiteral(
        R"(case when coalesce(sv."QTDE_DIA", 0) > 0 and coalesce(sv."VLR_LOCACAO", 0) > 0 )"
        R"(then sv."QTDE_DIA" * sv."VLR_LOCACAO" * coalesce(sv."ITEMVEN_QTDE", 0) )"
        R"(when coalesce(sv."VLR_LOCACAO", 0) > 0 then sv."VLR_LOCACAO" * coalesce(sv."ITEMVEN_QTDE", 0) )"
        R"(else 0 end)");
    const QString total =
        QStringLiteral(R"(coalesce(sv."ITEMVEN_PRECO", 0) * coalesce(sv."ITEMVEN_QTDE", 0))");
    // In PostgreSQL, round with a number of digits accepts only numeric, so the cast keeps a
    // floating-point percentage from turning the product into a type it rejects. At 10 percent, a
    // rental of 300.00 gives a commission of 30.00.
    const QString pct = QStringLiteral(R"(coalesce(cp."PORCENTCOMISSAO", 0)::numeric)");
    // Each restriction starts with a space because it is placed directly after ":codserv" in the
    // text.
    QString restricao;
    if (f.SoComissao)
        restricao += QStringLiteral(R"( and coalesce(cp."PORCENTCOMISSAO", 0) > 0)");
    if (fornecedor)
        restricao += QStringLiteral(R"( and sv."CODFORN" = :codforn)");
    // The four texts are put in by a single arg call, which replaces all markers in one pass and
    // does not search the inserted SQL for further markers.
    TDBQuery& vendas = NovaConsulta(
        QStringLiteral(
            R"(select sv."ID_SERVITEMVENDA", sv."CODPROD", coalesce(cp."DESCRICAO", '') as "DESCRICAO", )"
            R"(coalesce(sv."ITEMVEN_QTDE", 0) as "ITEMVEN_QTDE", coalesce(sv."QTDE_DIA", 0) as "QTDE_DIA", )"
            R"(coalesce(sv."ITEMVEN_PRECO", 0) as "ITEMVEN_PRECO", )"
            R"(coalesce(sv."VLR_LOCACAO", 0) as "VLR_LOCACAO", round(%1, 4) as "valorlocacao", )"
            R"(round(%1 * %3 / 100, 4) as "valorcomissaolocacao", round(%2, 4) as "valortotal", )"
            R"(round(%2 * %3 / 100, 4) as "valorcomissao" )"
            R"(from "SERVITEMVENDA" sv left join "CADPROD" cp on cp."CODPROD" = sv."CODPROD" )"
            R"(where sv."CODSERV" = :codserv%4 order by sv."CODPROD", sv."ID_SERVITEMVENDA")")
            .arg(locacao, total, pct, restricao));

    // Positional: orders, sums, services, products, as the struct declares them.
    c = {&os, &soma, &servicos, &vendas};
}

void TfrmRelComPrestServ::montarTitulo(Report& r, const FiltroOSPeriodo& f) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 20);
    Rotulo(titulo, 0, 0, largura, QStringLiteral("Prestação de Serviços"), true, Qt::AlignHCenter)
        ->Font.setPointSizeF(12);
    CampoData(titulo, 0, 6);
    CampoHora(titulo, 40, 6, QString());
    Rotulo(titulo, 80, 6, 50, QStringLiteral("Data Inicial: ") + diaDoFiltro(f.DataInicial));
    Rotulo(titulo, 132, 6, 50, QStringLiteral("Data Final: ") + diaDoFiltro(f.DataFinal));
    // Supplier name and status are printed as the filter brings them; the name is not looked up
    // from CodForn.
    Rotulo(titulo, 0, 11, largura, f.NomeFornecedor + QStringLiteral("    Estado O.S.: ") + f.Estado);
}

// Lays out the one-line-per-order list, shown when Opcao is not 0. Its bands are created in either
// mode and only their visibility differs.
void TfrmRelComPrestServ::montarResumo(Report& r, const Consultas& c, const FiltroOSPeriodo& f) {
    const bool fornecedor = f.CodForn > 0, detalhado = f.Opcao == 0;
    TDBQuery& os = *c.os;
    const double largura = r.Page.PrintableWidth();
    // Summary list: one line per order.
    ReportBand* cabResumo = r.AddBand(BandType::btColumnHeader, f.CodVend > 0 || f.CodMecan > 0 ? 10 : 5);
    cabResumo->Visible = !detalhado;
    cabResumo->Borders.Bottom = true;
    // The name is read from the current order row. That works for a heading because the filter has
    // limited the orders to this seller, so every row carries the same name; the mechanic below
    // works alike.
    if (f.CodVend > 0)
        Calc(
            cabResumo, 0, 0, 100, [&os] { return QStringLiteral("Funcionário: ") + Txt(os, "NOME_1"); },
            true);
    if (f.CodMecan > 0)
        Calc(
            cabResumo, 100, 0, 100, [&os] { return QStringLiteral("Mecânico: ") + Txt(os, "Mecanico"); },
            true);
    // The name line takes the first 5 of a header 10 high, so the captions move below it. Without
    // a name line the header is 5 high and they start at the top.
    const double yc = f.CodVend > 0 || f.CodMecan > 0 ? 5 : 0;
    // The services column is left out for a chosen seller; the money columns for a chosen supplier.
    const bool colServ = f.CodVend == 0 && !fornecedor;
    ReportBand* linhaResumo = r.AddBand(BandType::btDetail, 4.5);
    linhaResumo->Visible = !detalhado;
    const ColunaComPrestServ resumo[] = {
        {0, 64, "Cliente", [&os] { return Txt(os, "NOME"); }, Qt::AlignLeft, true},
        {66, 16, "Cód. OS", [&os] { return Txt(os, "CODSERV"); }, Qt::AlignRight, true},
        {84, 20, "Data Emissão", [&os] { return Dia(os, "DATAEMISSAO"); }, Qt::AlignLeft, true},
        {106, 20, "Data Prev. F.", [&os] { return Dia(os, "DATAPREVENTREGA"); }, Qt::AlignLeft, true},
        {128, 22, "Vlr Produtos", [&os] { return Moeda(Val(os, "TOTALVENDA")); }, Qt::AlignRight, true},
        {152, 22, "Vlr Serviços", [&os] { return Moeda(Val(os, "TOTALSERV")); }, Qt::AlignRight, colServ},
        {176, largura - 176, "Valor Total", [&os] { return Moeda(Val(os, "TotalGeral")); }, Qt::AlignRight,
         !fornecedor}};
    // The loop variable hides the parameter "c" here; the queries were taken from it beforehand.
    for (const ColunaComPrestServ& c : resumo) {
        if (!c.visivel)
            continue;
        Rotulo(cabResumo, c.x, yc, c.w, QString::fromUtf8(c.titulo), true, c.a);
        Calc(linhaResumo, c.x, 0, c.w, c.valor, false, c.a);
    }
    // In this list the products total grows by the order's own "TOTALVENDA"; in the detailed
    // listing it grows by the sums of the item lines, in montarProdutos.
    linhaResumo->OnBeforePrint = [this, &os](ReportBand&, bool&) {
        FSomaVendaGeral += Val(os, "TOTALVENDA");
    };
}

// Lays out the order line of the detailed listing, its services and the free description. A chosen
// supplier hides the services, and chosen products hide the description.
void TfrmRelComPrestServ::montarOrdem(Report& r, const Consultas& c, const FiltroOSPeriodo& f) {
    const bool produto = !f.CodProds.isEmpty(), fornecedor = f.CodForn > 0, detalhado = f.Opcao == 0;
    TDBQuery& os = *c.os;
    TDBQuery& servicos = *c.servicos;
    TDBQuery& vendas = *c.vendas;
    const double largura = r.Page.PrintableWidth();
    // Detailed listing: the order line, then its items and totals.
    ReportBand* linhaOs = r.AddBand(BandType::btDetail, 6);
    linhaOs->Visible = detalhado;
    linhaOs->Borders.Top = true;
    // Opens the item queries on this order before the sub-details below read them. The filter is
    // captured by copy because the caller's object may be gone by the time the report prints.
    linhaOs->OnBeforePrint = [&os, &servicos, &vendas, f](ReportBand&, bool&) {
        const int codServ = os.FieldByName(QStringLiteral("CODSERV")).AsInteger();
        servicos.Close();
        servicos.ParamByName(QStringLiteral("CODSERV")).SetAsInteger(codServ);
        // The markers exist only when products were chosen; with an empty list this binds nothing.
        vincularProdutos(servicos, f.CodProds);
        servicos.Open();
        vendas.Close();
        vendas.ParamByName(QStringLiteral("codserv")).SetAsInteger(codServ);
        // Same test as the one that put ":codforn" into the statement in abrirConsultas.
        if (f.CodForn > 0)
            vendas.ParamByName(QStringLiteral("codforn")).SetAsInteger(f.CodForn);
        vendas.Open();
    };
    Calc(
        linhaOs, 0, 1, 24, [&os] { return QStringLiteral("OS: ") + Txt(os, "CODSERV"); }, true);
    Calc(linhaOs, 26, 1, 70, [&os] { return QStringLiteral("Cliente: ") + Txt(os, "NOME"); });
    Calc(linhaOs, 98, 1, 30, [&os] { return QStringLiteral("Emissão:") + Dia(os, "DATAEMISSAO"); });
    Calc(linhaOs, 130, 1, 28, [&os] { return QStringLiteral("Prev.:") + Dia(os, "DATAPREVENTREGA"); });
    Calc(linhaOs, 160, 1, largura - 160, [&os] { return QStringLiteral("Resp.: ") + Txt(os, "NOME_1"); });

    ReportSubDetail* serv = r.AddSubDetail();
    serv->Visible = detalhado && !fornecedor;
    serv->DataSource = &NovaFonte(servicos);
    ReportBand* cabServ = serv->AddBand(BandType::btHeader, 9);
    Rotulo(cabServ, 0, 0.5, 40, QStringLiteral("Serviços"), true);
    ReportBand* linhaServ = serv->AddBand(BandType::btDetail, 4.5);
    const ColunaComPrestServ colServico[] = {
        {0, 16, "Qtde", [&servicos] { return Qtde(servicos, "ITEMVEN_QTDE"); }, Qt::AlignRight, true},
        {18, 110, "Descrição do Serviço", [&servicos] { return Txt(servicos, "DESCRICAO"); }, Qt::AlignLeft,
         true},
        {130, 30, "Valor Unit.", [&servicos] { return Moeda(Val(servicos, "ITEMVEN_PRECO")); },
         Qt::AlignRight, true},
        {162, largura - 162, "Valor Total", [&servicos] { return Moeda(Val(servicos, "total")); },
         Qt::AlignRight, true}};
    for (const ColunaComPrestServ& c : colServico) {
        Rotulo(cabServ, c.x, 4.5, c.w, QString::fromUtf8(c.titulo), true, c.a);
        Calc(linhaServ, c.x, 0, c.w, c.valor, false, c.a);
    }
    // Unlike the product sums, this one is not reset after each order: it runs through the whole
    // report and is read by the summary band.
    linhaServ->OnBeforePrint = [this, &servicos](ReportBand&, bool&) { somaServ += Val(servicos, "total"); };

    ReportSubDetail* descServ = r.AddSubDetail();
    descServ->Visible = detalhado && !produto;
    ReportBand* desc = descServ->AddBand(BandType::btDetail, 4.5);
    // The memo and the print condition share this function, so the band shows exactly when there
    // is text. A description of blanks alone counts as empty; otherwise the text is printed
    // untrimmed.
    const auto textoDesc = [&os] {
        const QString t = Txt(os, "DESC_SERV");
        return t.trimmed().isEmpty() ? QString() : QStringLiteral("Descrição dos Serviços: ") + t;
    };
    MemoCalc(desc, 0, 0, largura, textoDesc);
    SoComTexto(desc, textoDesc);
}

// Lays out the product lines of an order and the totals band that closes it. The lines are hidden
// when service products were chosen, while the totals band stays.
void TfrmRelComPrestServ::montarProdutos(Report& r, const Consultas& c, const FiltroOSPeriodo& f) {
    const bool produto = !f.CodProds.isEmpty(), fornecedor = f.CodForn > 0, detalhado = f.Opcao == 0;
    TDBQuery& os = *c.os;
    TDBQuery& vendas = *c.vendas;
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* prod = r.AddSubDetail();
    prod->Visible = detalhado && !produto;
    prod->DataSource = &NovaFonte(vendas);
    ReportBand* cabProd = prod->AddBand(BandType::btHeader, 9);
    Rotulo(cabProd, 0, 0.5, 40, QStringLiteral("Produtos"), true);
    ReportBand* linhaProd = prod->AddBand(BandType::btDetail, 4.5);
    // With a supplier chosen only quantity, description and days remain. The commission column
    // shows the commission on the rental value, not on the sale value.
    const ColunaComPrestServ colProduto[] = {
        {0, 14, "Qtde", [&vendas] { return Qtde(vendas, "ITEMVEN_QTDE"); }, Qt::AlignRight, true},
        {16, 62, "Descrição do Produto", [&vendas] { return Txt(vendas, "DESCRICAO"); }, Qt::AlignLeft, true},
        {80, 14, "Qtde Dias", [&vendas] { return Qtde(vendas, "QTDE_DIA"); }, Qt::AlignRight, true},
        {96, 20, "Valor Unit.", [&vendas] { return Moeda(Val(vendas, "ITEMVEN_PRECO")); }, Qt::AlignRight,
         !fornecedor},
        {118, 20, "Valor Total", [&vendas] { return Moeda(Val(vendas, "valortotal")); }, Qt::AlignRight,
         !fornecedor},
        {140, 18, "Comissão", [&vendas] { return Moeda(Val(vendas, "valorcomissaolocacao")); },
         Qt::AlignRight, !fornecedor},
        {160, 18, "Vlr Locação", [&vendas] { return Moeda(Val(vendas, "VLR_LOCACAO")); }, Qt::AlignRight,
         !fornecedor},
        {180, largura - 180, "Total Locação", [&vendas] { return Moeda(Val(vendas, "valorlocacao")); },
         Qt::AlignRight, !fornecedor}};
    for (const ColunaComPrestServ& c : colProduto) {
        if (!c.visivel)
            continue;
        Rotulo(cabProd, c.x, 4.5, c.w, QString::fromUtf8(c.titulo), true, c.a);
        // The description goes into a growing memo so that a long one can wrap. The column is
        // recognised by its title, so the text here must match the table exactly. Both sides are
        // the same bytes read the same way, so the accented letters compare equal.
        if (QLatin1String(c.titulo) == QLatin1String("Descrição do Produto"))
            MemoCalc(linhaProd, c.x, 0, c.w, c.valor);
        else
            Calc(linhaProd, c.x, 0, c.w, c.valor, false, c.a);
    }
    // The sums follow the lines printed: with SoComissao set, products without a commission
    // percentage are not in the query and add nothing.
    linhaProd->OnBeforePrint = [this, &vendas](ReportBand&, bool&) {
        FSomaVenda += Val(vendas, "valortotal");
        FSomaComissao += Val(vendas, "valorcomissaolocacao");
        FSomaLocacao += Val(vendas, "valorlocacao");
    };

    ReportSubDetail* totais = r.AddSubDetail();
    totais->Visible = detalhado;
    ReportBand* tot = totais->AddBand(BandType::btDetail, 5);
    // With products or a supplier chosen, the totals band shows just the order's "TOTALVENDA".
    const bool soProdutos = produto || fornecedor;
    MemoCalc(tot, 0, 0.5, largura, [this, &os, soProdutos] {
        if (soProdutos)
            return QStringLiteral("Produtos: ") + Moeda(Val(os, "TOTALVENDA"));
        // Services, discount and surcharge come from the order row, products from the lines above.
        // Services 100, products 80, discount 10 and surcharge 5 give a TOTAL of 175. Rental and
        // commission are shown beside it and are not part of it.
        const Currency serv = Val(os, "TOTALSERV"), descv = Val(os, "DESCVALOR"),
                       acres = Val(os, "ACRESCIMO");
        return QStringLiteral("Produtos: ") + Moeda(FSomaVenda) + QStringLiteral("    Serviços: ") +
               Moeda(serv) + QStringLiteral("    Desconto: ") + Moeda(descv) +
               QStringLiteral("    Acréscimo: ") + Moeda(acres) + u'\n' + QStringLiteral("TOTAL: ") +
               Moeda(serv + FSomaVenda - descv + acres) + QStringLiteral("    LOCAÇÃO: ") +
               Moeda(FSomaLocacao) + QStringLiteral("    COMISSÃO: ") + Moeda(FSomaComissao);
    });
    // Done after printing because the band's text still needs this order's sums. They are added to
    // the general totals first and cleared last, so that the next order starts at zero.
    tot->OnAfterPrint = [this](ReportBand&) {
        FSomaVendaGeral += FSomaVenda;
        FSomaLocacaoGeral += FSomaLocacao;
        FSomaComissaoGeral += FSomaComissao;
        FSomaVenda = FSomaLocacao = FSomaComissao = Currency();
    };
}

// Lays out the closing band. Its text is computed when it prints, after the order rows have added
// their amounts to the general totals.
void TfrmRelComPrestServ::montarGeral(Report& r, const Consultas& c, const FiltroOSPeriodo& f) {
    const bool fornecedor = f.CodForn > 0;
    TDBQuery& soma = *c.soma;
    const double largura = r.Page.PrintableWidth();
    ReportBand* geral = r.AddBand(BandType::btSummary, 6);
    geral->Borders.Top = true;
    MemoCalc(geral, 0, 1, largura, [this, &soma, fornecedor] {
        // The cases are tested in order: a service sum from printed lines comes first, then the
        // supplier's products total, then the full set of totals.
        if (somaServ > Currency())
            return QStringLiteral("Total Serviços: ") + Moeda(somaServ);
        if (fornecedor)
            return QStringLiteral("Total Produtos: ") + Moeda(Val(soma, "totalvenda"));
        // Services, discounts and surcharges come from the sums query, products from the running
        // total. Services 200, products 300, discounts 50 and surcharges 10 give a TOTAL GERAL of
        // 460, with rental and commission again kept out of it.
        const Currency serv = Val(soma, "totalserv"), descv = Val(soma, "totaldesc"),
                       acres = Val(soma, "totalacres");
        return QStringLiteral("Total Produtos: ") + Moeda(FSomaVendaGeral) +
               QStringLiteral("    Total Serviços: ") + Moeda(serv) +
               QStringLiteral("    Total Descontos: ") + Moeda(descv) +
               QStringLiteral("    Total Acréscimos: ") + Moeda(acres) + u'\n' +
               QStringLiteral("TOTAL GERAL: ") + Moeda(serv + FSomaVendaGeral - descv + acres) +
               QStringLiteral("    TOTAL LOCAÇÃO: ") + Moeda(FSomaLocacaoGeral) +
               QStringLiteral("    TOTAL COMISSÃO: ") + Moeda(FSomaComissaoGeral);
    });
}

} // namespace talvex::reports
