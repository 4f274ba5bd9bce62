/*
 * Prints the purchases of a period grouped by buyer, followed by the grand total and the
 * stand-alone payables. Montar stores the filter, prepares the queries and adds the bands; one
 * shared selection feeds the buyer list, the grand total and the entries, so their figures cover
 * the same purchases. Buyers, grand total and payables are opened at once, while entries and items
 * are reopened by print handlers as the current buyer or entry changes. The filter picks either a
 * detailed layout with product lines or a condensed one with a line per entry. Running sums are
 * kept in members that the handlers reset and increase.
 */
#include "reports/sales/rel_compra_per.h"

#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "platform/report/report_rows.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCompraPer::TfrmRelCompraPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The statements of one run.
struct TfrmRelCompraPer::Consultas {
    // One row for each buyer with purchases in the selection; it drives the outer loop of the
    // report.
    TDBQuery* compradores = nullptr;
    // A single row with the sum over the whole selection, read by the grand total and again by the
    // closing line of the payables.
    TDBQuery* somaTotal = nullptr;
    TDBQuery* entradas = nullptr; // the current buyer's, opened as each buyer prints
    TDBQuery* itens = nullptr;    // the current entry's
    // Opened while the queries are prepared, since it depends on the filter alone and not on a row
    // being printed.
    TDBQuery* avulsos = nullptr;
};

namespace {

// Built on the first call and not at program start, then shared by the bands of this report.
const QFont& negritoCompraPer() {
    static const QFont f = ReportFont(QStringLiteral("Arial"), 9, true);
    return f;
}

// The item lines' columns of the detailed layout; the last reaches the right edge.
struct ColunaItemCompraPer {
    // Left edge and width. The last column of each table carries width 0, in place of a real
    // width.
    double x, w;
    const char* titulo;
};
// Read by position both for the headings in montarTitulo and for the values in montarEntradas, so
// a column added or moved here has to be followed in both. Neighbours keep a gap of 2: the column
// at 146 is 28 wide and ends at 174, and the next one starts at 176.
const ColunaItemCompraPer kColunasItemCompra[] = {{0, 20, "Cód. Item"},
                                                  {22, 100, "Descrição do Produto"},
                                                  {124, 20, "Qtde"},
                                                  {146, 28, "Valor Unitário"},
                                                  {176, 0, "Valor Total"}};

// The summary layout's columns; the last reaches the right edge.
const ColunaItemCompraPer kColunasResumoCompra[] = {{0, 80, "Fornecedor"}, {82, 22, "N° NF"},
                                                    {106, 18, "Entrada"},  {126, 26, "A vista"},
                                                    {154, 26, "A prazo"},  {182, 0, "Emissão"}};

// Takes position and width from the column table so that the value lands under its heading.
// Without a mask the pointer stays null, and the members not named here keep their defaults.
ReportCell colunaCompraPer(const ColunaItemCompraPer& c, double topo, const char* campo, const char* legenda,
                           const char* mascara = nullptr) {
    return {.Left = c.x, .Top = topo, .Width = c.w, .Field = campo, .Caption = legenda, .Mask = mascara};
}

} // namespace

// Returns the SQL from "from" onwards, to be placed behind different select lists. It ends inside
// the where clause, which is what lets the entries query append a further "and". The period is
// half-open: a purchase dated exactly :fim is left out. The inner joins also drop purchases whose
// supplier or buyer has no matching record, and a null FINANCEIRO_EFETIVADO counts as false.
QString TfrmRelCompraPer::selecao() const {
    QString s = QStringLiteral(
        R"(from "COMPRAS" c join "CADFORN" f on f."CODFORN" = c."CODFORN" )"
        R"(join "CADVEND" v on v."CODVEND" = c."CODCOMP" )"
        R"(where c."DATA" >= :ini and c."DATA" < :fim and coalesce(c."FINANCEIRO_EFETIVADO", false) = :fin)");
    // The codes arrive as one text parameter that the server casts to an integer array. With no
    // buyers chosen the condition is left out and all of them qualify.
    if (!m_filtro.Compradores.isEmpty())
        s += QStringLiteral(R"( and c."CODCOMP" = any(:compradores::int[]))");
    if (m_filtro.CodForn > 0)
        s += QStringLiteral(R"( and c."CODFORN" = :forn)");
    if (m_filtro.CodDepto > 0)
        s += QStringLiteral(R"( and c."CODDEPTO" = :depto)");
    if (m_filtro.NfEmitida)
        s += QStringLiteral(R"( and coalesce(c."NF", '') <> '')");
    return s;
}

// Counterpart of selecao: its conditions must stay the same as the ones there, so that a parameter
// is set exactly when the SQL contains it. NfEmitida has no branch because its condition takes no
// parameter. Periodo.Vincular has to supply :ini and :fim, as nothing else here does.
void TfrmRelCompraPer::vincular(TDBQuery& q) const {
    Periodo.Vincular(q);
    q.ParamByName(QStringLiteral("fin")).SetAsBoolean(m_filtro.FinanceiroEfetivado);
    if (!m_filtro.Compradores.isEmpty())
        q.ParamByName(QStringLiteral("compradores")).SetAsString(ListaCodigos(m_filtro.Compradores));
    if (m_filtro.CodForn > 0)
        q.ParamByName(QStringLiteral("forn")).SetAsInteger(m_filtro.CodForn);
    if (m_filtro.CodDepto > 0)
        q.ParamByName(QStringLiteral("depto")).SetAsInteger(m_filtro.CodDepto);
}

// Needs m_filtro and Periodo already set. Buyers, grand total and payables are opened here;
// entries and items are only prepared, because :comprador and :compra are unknown until a buyer or
// an entry is being printed.
void TfrmRelCompraPer::abrirConsultas(Consultas& c) {
    const QString sel = selecao();
    c.compradores = &NovaConsulta(
        QStringLiteral(R"(select c."CODCOMP", v."NOME", coalesce(sum(c."TOTAL"), 0) as totalvenda %1 )"
                       R"(group by c."CODCOMP", v."NOME" order by v."NOME", c."CODCOMP")")
            .arg(sel));
    vincular(*c.compradores);
    c.compradores->Open();
    // Uses the same selection without grouping, so it equals the sum of the buyers' totals. The
    // coalesce gives 0 when no purchase matches.
    c.somaTotal =
        &NovaConsulta(QStringLiteral(R"(select coalesce(sum(c."TOTAL"), 0) as valortotal %1)").arg(sel));
    vincular(*c.somaTotal);
    c.somaTotal->Open();
    // Selects the whole purchase row along with supplier and buyer data, since the discount,
    // subtotal and total printed under the products come from here as well.
    c.entradas = &NovaConsulta(
        QStringLiteral(R"(select c.*, f."RAZAOSOC", f."CPF", f."RUA", f."BAIRRO", f."CIDADE", v."NOME" %1 )"
                       R"(and c."CODCOMP" = :comprador order by c."DATA", c."CODCOMPRA")")
            .arg(sel));
    // A product entered twice in one entry is one line: summed quantity and value, their average unit value.
    c.itens = &NovaConsulta(QStringLiteral(
        R"(select i."CODPROD", p."DESCRICAO", coalesce(sum(i."ITEMCOM_QTDE"), 0) as totalqtde, )"
        R"(coalesce(sum(i."ITEMCOM_PRECO" * i."ITEMCOM_QTDE"), 0) as valortotal from "ITEMCOMPRA" i )"
        R"(left join "CADPROD" p on p."CODPROD" = i."CODPROD" where i."CODCOMPRA" = :compra )"
        R"(group by i."CODPROD", p."DESCRICAO" order by i."CODPROD")"));
    // Stand-alone payables only when no buyer is chosen (they have none); otherwise the list is empty.
    QString sqlAvulsos = QStringLiteral(
        R"(select a."CODPAG_AVULSO", a."DATA", a."NF", a."DESCRICAO", a."VALOR", f."RAZAOSOC", f."CPF", f."RUA", )"
        R"(f."BAIRRO", f."CIDADE" from "VCTOCOMPRA" a left join "CADFORN" f on f."CODFORN" = a."CODFORN" )"
        R"(where a."CODPAG_AVULSO" is not null and a."DATA" >= :ini and a."DATA" < :fim and :todos)");
    if (m_filtro.CodForn > 0)
        sqlAvulsos += QStringLiteral(R"( and a."CODFORN" = :forn)");
    if (m_filtro.CodDepto > 0)
        sqlAvulsos += QStringLiteral(R"( and a."CODDEPTO" = :depto)");
    // Payables with several rows under one CODPAG_AVULSO stay separate lines, in PARCELA order. Of
    // the filter, only period, supplier, department and the absence of chosen buyers apply to this
    // list.
    TDBQuery& avulsos =
        NovaConsulta(sqlAvulsos + QStringLiteral(R"( order by a."DATA", a."CODPAG_AVULSO", a."PARCELA")"));
    Periodo.Vincular(avulsos);
    avulsos.ParamByName(QStringLiteral("todos")).SetAsBoolean(m_filtro.Compradores.isEmpty());
    if (m_filtro.CodForn > 0)
        avulsos.ParamByName(QStringLiteral("forn")).SetAsInteger(m_filtro.CodForn);
    if (m_filtro.CodDepto > 0)
        avulsos.ParamByName(QStringLiteral("depto")).SetAsInteger(m_filtro.CodDepto);
    avulsos.Open();
    c.avulsos = &avulsos;
}

// The order matters: period and filter are stored first because selecao, vincular and montarTitulo
// read them from the members, and the queries must exist before the bands are bound to them.
Report& TfrmRelCompraPer::Montar(const FiltroCompraPer& filtro) {
    Periodo = LerPeriodo(filtro.DataInicial, filtro.DataFinal);
    m_filtro = filtro;
    // Only a bundle of pointers that ends with this method. Handlers that run later therefore
    // capture references to the queries themselves, never to this struct, and the queries must
    // outlive the printing.
    Consultas c;
    abrirConsultas(c);

    Report& r = NovoRelatorio(QStringLiteral("Relatório de Compras por Período"));
    m_relatorio = &r;
    r.DataSource = &NovaFonte(*c.compradores);
    // Cleared at the start of each print, so printing the report again does not add the payables
    // twice.
    r.OnBeforePrint = [this](Report&) { TotalAvulso = Currency(); };
    montarTitulo(r);

    ReportSubDetail* lista = r.AddSubDetail();
    lista->DataSource = &NovaFonte(*c.entradas, {QStringLiteral("SUBTOTAL"), QStringLiteral("TOTAL")});
    // Runs for each buyer: the query is closed, bound again and reopened with that buyer's code.
    // The cash and credit sums restart here too, which makes the footer of the condensed layout a
    // total per buyer.
    lista->OnBeforePrint = [this, &entradas = *c.entradas, &compradores = *c.compradores](ReportSubDetail&,
                                                                                          bool&) {
        entradas.Close();
        vincular(entradas);
        entradas.ParamByName(QStringLiteral("comprador"))
            .SetAsInteger(compradores.FieldByName(QStringLiteral("CODCOMP")).AsInteger());
        entradas.Open();
        SomaVista = SomaPrazo = Currency();
    };
    if (!filtro.Resumido)
        montarEntradas(*lista, c);
    else
        montarResumo(*lista, c);
    // The heading "AVULSOS" sits at the foot of the grand total band, so the totals have to be
    // added ahead of the payables list it introduces.
    montarTotais(r, c);
    montarAvulsos(r, c);

    const double largura = r.Page.PrintableWidth();
    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

void TfrmRelCompraPer::montarTitulo(Report& r) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* titulo = r.AddBand(BandType::btTitle, 27);
    auto* t =
        titulo->AddLabel(0, 0, largura, 7, QStringLiteral("* * * RELATÓRIO DE COMPRAS POR PERÍODO * * *"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    t->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(titulo, 0, 9);
    CampoHora(titulo, 45, 9, QString());
    titulo->AddLabel(0, 14, 60, 5, QStringLiteral("Data Inicial: ") + Periodo.TextoInicio());
    titulo->AddLabel(62, 14, 60, 5, QStringLiteral("Data Final: ") + Periodo.TextoFim());
    const ReportCell entradas[] = {
        {.Top = 21, .Caption = "ENTRADAS", .Alignment = Qt::AlignHCenter | Qt::AlignTop, .Bold = true}};
    AddCells(*titulo, entradas, largura, negritoCompraPer());
    // The condensed layout stops here because montarResumo gives it column headings of its own
    // below each buyer's name.
    if (m_filtro.Resumido)
        return;
    ReportBand* cabItens = r.AddBand(BandType::btColumnHeader, 6);
    // The bound must equal the number of entries in kColunasItemCompra. Columns from index 2 on
    // hold numbers and are right-aligned like their values. Hiding costs removes the heading of
    // column 3, the unit value, and leaves the total column visible.
    for (int i = 0; i < 5; ++i) {
        const ColunaItemCompraPer& col = kColunasItemCompra[i];
        const ReportCell celula[] = {{.Left = col.x,
                                      .Width = col.w,
                                      .Caption = col.titulo,
                                      .Alignment = (i >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                                      .Bold = true,
                                      .Visible = !(i == 3 && m_filtro.OcultarCustos)}};
        AddCells(*cabItens, celula, largura, negritoCompraPer());
    }
}

void TfrmRelCompraPer::montarEntradas(ReportSubDetail& lista, const Consultas& c) {
    const double largura = m_relatorio->Page.PrintableWidth();
    ReportBand* entrada = lista.AddBand(BandType::btDetail, 24);
    // Keeps the supplier and entry data of one purchase from being split between two pages.
    entrada->KeepTogether = true;
    const ReportCell celulas[] = {
        {.Left = 0, .Top = 2, .Width = 130, .Field = "RAZAOSOC", .Caption = "Fornecedor: ", .Bold = true},
        {.Left = 132, .Top = 2, .Field = "CPF", .Caption = "CPF: "},
        {.Left = 0, .Top = 7, .Width = 100, .Field = "RUA", .Caption = "Endereço: "},
        {.Left = 102, .Top = 7, .Width = 50, .Field = "BAIRRO", .Caption = "Bairro: "},
        {.Left = 154, .Top = 7, .Field = "CIDADE", .Caption = "Cidade: "},
        {.Left = 0, .Top = 12, .Width = 45, .Field = "CODCOMPRA", .Caption = "Cód. Entrada: "},
        {.Left = 47,
         .Top = 12,
         .Width = 50,
         .Field = "DATA",
         .Caption = "Data Entrada: ",
         .Mask = "dd/mm/yyyy"},
        {.Left = 99,
         .Top = 12,
         .Width = 50,
         .Field = "DATANF",
         .Caption = "Emissão NF: ",
         .Mask = "dd/mm/yyyy"},
        {.Left = 151, .Top = 12, .Field = "NF", .Caption = "N° NF: "},
        {.Left = 0, .Top = 17, .Field = "NOME", .Caption = "Comprador: "}};
    AddCells(*entrada, celulas, largura, negritoCompraPer());

    TDBQuery& itens = *c.itens;
    ReportSubDetail* produtos = lista.AddSubDetail();
    produtos->DataSource = &NovaFonte(itens, {QStringLiteral("valortotal")});
    // Runs for each entry and reloads the items with its CODCOMPRA. It relies on the entries query
    // standing on the entry just printed.
    produtos->OnBeforePrint = [&itens, &entradas = *c.entradas](ReportSubDetail&, bool&) {
        itens.Close();
        itens.ParamByName(QStringLiteral("compra"))
            .SetAsInteger(entradas.FieldByName(QStringLiteral("CODCOMPRA")).AsInteger());
        itens.Open();
    };
    ReportBand* linha = produtos->AddBand(BandType::btDetail, 5);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const ColunaItemCompraPer* col = kColunasItemCompra;
    // The fourth cell has no field because its value is computed below. It must stay at index 3,
    // which is where the handler picks it up.
    const ReportCell item[] = {
        {.Left = col[0].x, .Width = col[0].w, .Field = "CODPROD"},
        {.Left = col[1].x, .Width = col[1].w, .Field = "DESCRICAO"},
        {.Left = col[2].x, .Width = col[2].w, .Field = "totalqtde", .Mask = "#,##0.00", .Alignment = direita},
        {.Left = col[3].x, .Width = col[3].w, .Alignment = direita, .Visible = !m_filtro.OcultarCustos},
        {.Left = col[4].x, .Field = "valortotal", .Alignment = direita}};
    // The unit value is the average over the merged rows: 10 units at 5.00 and 30 at 7.00 give
    // 260.00 / 40 = 6.50. A quantity of zero shows zero, which avoids the division.
    linha->OnBeforePrint = [&itens, unitario = AddCells(*linha, item, largura)[3]](ReportBand&, bool&) {
        const Currency q = ValorDoCampo(itens, "totalqtde");
        unitario->Caption = Moeda(q == Currency() ? Currency() : ValorDoCampo(itens, "valortotal") / q);
    };
    ReportBand* fecho = produtos->AddBand(BandType::btFooter, 8);
    const ReportCell totais[] = {
        {.Left = 0,
         .Top = 1,
         .Width = 45,
         .Field = "DESCONTO",
         .Caption = "Desconto %: ",
         .Mask = "#,##0.00",
         .Bold = true},
        {.Left = 47,
         .Top = 1,
         .Width = 50,
         .Field = "DESCVALOR",
         .Caption = "Desconto R$: ",
         .Mask = "#,##0.00",
         .Bold = true},
        {.Left = 99, .Top = 1, .Width = 50, .Field = "SUBTOTAL", .Caption = "Sub Total: ", .Bold = true},
        {.Left = 151, .Top = 1, .Field = "TOTAL", .Caption = "Total Compra: ", .Bold = true}};
    // The footer belongs to the product list, but its fields are those of the entry, so the cells
    // are pointed at the outer list's source. The cast relies on every cell in totais having a
    // field; a plain caption added there would break it.
    for (ReportLabel* e : AddCells(*fecho, totais, largura, negritoCompraPer()))
        static_cast<ReportDBText*>(e)->DataSource = lista.DataSource;
}

void TfrmRelCompraPer::montarResumo(ReportSubDetail& lista, const Consultas& c) {
    const double largura = m_relatorio->Page.PrintableWidth();
    ReportBand* cab = lista.AddBand(BandType::btColumnHeader, 12);
    auto* nome = cab->AddLabel(0, 1, largura, 5, QString());
    nome->Font = negritoCompraPer();
    // The header belongs to the entries list, so the buyer's name is read from the buyers query at
    // the moment the band prints.
    nome->OnBeforePrint = [&compradores = *c.compradores](QString& t, bool&) {
        t = QStringLiteral("Comprador: ") + compradores.FieldByName(QStringLiteral("NOME")).AsString();
    };
    for (const ColunaItemCompraPer& col : kColunasResumoCompra) {
        const ReportCell titulo[] = {
            {.Left = col.x, .Top = 6, .Width = col.w, .Caption = col.titulo, .Bold = true}};
        AddCells(*cab, titulo, largura, negritoCompraPer());
    }
    const ColunaItemCompraPer* col = kColunasResumoCompra;
    ReportBand* linha = lista.AddBand(BandType::btDetail, 5);
    // Cells 3 and 4 have no field: the entry's total goes into one of them, depending on the form
    // of payment.
    const ReportCell celulas[] = {
        colunaCompraPer(col[0], 0, "RAZAOSOC", ""),  colunaCompraPer(col[1], 0, "NF", ""),
        colunaCompraPer(col[2], 0, "CODCOMPRA", ""), {.Left = col[3].x, .Width = col[3].w},
        {.Left = col[4].x, .Width = col[4].w},       colunaCompraPer(col[5], 0, "DATA", "", "dd/mm/yyyy")};
    const std::vector<ReportLabel*> e = AddCells(*linha, celulas, largura);
    linha->OnBeforePrint = [this, &entradas = *c.entradas, vista = e[3], prazo = e[4]](ReportBand&, bool&) {
        const Currency total = ValorDoCampo(entradas, "TOTAL");
        // Payment form 1 counts as cash and any other code as credit. An entry of 100.00 with code
        // 1 and one of 250.00 with code 2 fill different columns and leave SomaVista at 100.00 and
        // SomaPrazo at 250.00.
        const bool aVista = entradas.FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger() == 1;
        vista->Caption = aVista ? Moeda(total) : QString();
        prazo->Caption = aVista ? QString() : Moeda(total);
        (aVista ? SomaVista : SomaPrazo) += total;
    };
    ReportBand* somas = lista.AddBand(BandType::btFooter, 6);
    const ReportCell totais[] = {{.Left = col[3].x, .Top = 1, .Width = col[3].w, .Bold = true},
                                 {.Left = col[4].x, .Top = 1, .Width = col[4].w, .Bold = true}};
    const std::vector<ReportLabel*> t = AddCells(*somas, totais, largura, negritoCompraPer());
    // The sums are ready only after the buyer's last entry has printed, so the captions are set
    // here and not while building.
    somas->OnBeforePrint = [this, somaVista = t[0], somaPrazo = t[1]](ReportBand&, bool&) {
        somaVista->Caption = Moeda(SomaVista);
        somaPrazo->Caption = Moeda(SomaPrazo);
    };
}

void TfrmRelCompraPer::montarTotais(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    // This section has no data source of its own. Its text is bound to the buyers query and shows
    // the total of the buyer whose entries have just been listed.
    ReportSubDetail* doComprador = r.AddSubDetail();
    const ReportCell comprador[] = {
        {.Left = 0, .Top = 1, .Field = "totalvenda", .Caption = "Total Compras: ", .Bold = true}};
    static_cast<ReportDBText*>(
        AddCells(*doComprador->AddBand(BandType::btDetail, 8), comprador, largura, negritoCompraPer())[0])
        ->DataSource = &NovaFonte(*c.compradores, {QStringLiteral("totalvenda")});

    ReportSubDetail* geral = r.AddSubDetail(ReportSection::Positioning::Summary);
    ReportBand* bandaGeral = geral->AddBand(BandType::btDetail, 14);
    const ReportCell celulas[] = {
        {.Left = 0, .Top = 1, .Field = "valortotal", .Caption = "Total Geral Compras: ", .Bold = true},
        {.Top = 8, .Caption = "AVULSOS", .Alignment = Qt::AlignHCenter | Qt::AlignTop, .Bold = true}};
    // Only the first cell is cast, because the second is a caption without a field. Putting
    // another cell in front would make the index wrong.
    static_cast<ReportDBText*>(AddCells(*bandaGeral, celulas, largura, negritoCompraPer())[0])->DataSource =
        &NovaFonte(*c.somaTotal, {QStringLiteral("valortotal")});
}

void TfrmRelCompraPer::montarAvulsos(Report& r, const Consultas& c) {
    const double largura = r.Page.PrintableWidth();
    TDBQuery& avulsos = *c.avulsos;
    ReportSubDetail* lista = r.AddSubDetail(ReportSection::Positioning::Summary);
    lista->DataSource = &NovaFonte(avulsos, {QStringLiteral("VALOR")});
    ReportBand* avulso = lista->AddBand(BandType::btDetail, 22);
    avulso->KeepTogether = true;
    const ReportCell celulas[] = {
        {.Left = 0, .Top = 1, .Width = 130, .Field = "RAZAOSOC", .Caption = "Fornecedor: ", .Bold = true},
        {.Left = 132, .Top = 1, .Field = "CODPAG_AVULSO", .Caption = "Cód. Avulso: "},
        {.Left = 0, .Top = 6, .Width = 60, .Field = "CPF", .Caption = "CPF: "},
        {.Left = 62, .Top = 6, .Width = 80, .Field = "RUA", .Caption = "Endereço: "},
        {.Left = 144, .Top = 6, .Field = "BAIRRO", .Caption = "Bairro: "},
        {.Left = 0, .Top = 11, .Width = 40, .Field = "NF", .Caption = "N° NF: "},
        {.Left = 42, .Top = 11, .Width = 50, .Field = "CIDADE", .Caption = "Cidade: "},
        {.Left = 94,
         .Top = 11,
         .Width = 45,
         .Field = "DATA",
         .Caption = "Data Emiss]ão: ",
         .Mask = "dd/mm/yyyy"},
        {.Left = 141, .Top = 11, .Field = "VALOR", .Caption = "Valor: "},
        {.Left = 0, .Top = 16, .Field = "DESCRICAO", .Caption = "Descrição: "}};
    AddCells(*avulso, celulas, largura, negritoCompraPer());
    // The payables total is summed as the rows print, so it matches the lines on paper and is
    // complete when the footer is reached.
    avulso->OnBeforePrint = [this, &avulsos](ReportBand&, bool&) {
        TotalAvulso += ValorDoCampo(avulsos, "VALOR");
    };
    ReportBand* fecho = lista->AddBand(BandType::btFooter, 13);
    // Two empty cells without fields; the footer's handler writes the label and amount of both.
    const ReportCell totais[] = {{.Left = 0, .Top = 1, .Bold = true}, {.Left = 0, .Top = 7, .Bold = true}};
    const std::vector<ReportLabel*> e = AddCells(*fecho, totais, largura, negritoCompraPer());
    fecho->OnBeforePrint = [this, &somaTotal = *c.somaTotal, totalAvulso = e[0],
                            totalEntradas = e[1]](ReportBand&, bool&) {
        totalAvulso->Caption = QStringLiteral("Total Avulso: ") + Moeda(TotalAvulso);
        // Adds the purchases total from SQL to the payables summed while printing: 1000.00 and
        // 250.00 give 1250.00. When buyers are chosen the payables list is empty, TotalAvulso
        // stays at zero and the result is that of the purchases alone.
        totalEntradas->Caption = QStringLiteral("Total Entradas + Avulsos: ") +
                                 Moeda(ValorDoCampo(somaTotal, "valortotal") + TotalAvulso);
    };
}

} // namespace talvex::reports
