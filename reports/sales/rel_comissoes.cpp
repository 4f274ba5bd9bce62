/*
 * Builds two commission statements that walk the delivery routes in m_rotas: a detailed one with
 * sales and product lines, and a condensed one with a single level of lines under each route. The
 * base class creates the queries, the DAOs that fill them and the page skeleton, and the two
 * Montar methods add their own bands. Montar only lays out bands and attaches handlers; sales and
 * items are queried while the report prints, for whichever route or sale is current. Totals are
 * therefore gathered in the print handlers and shown by the summary band at the end.
 */
#include "reports/sales/rel_comissoes.h"

#include "data/opcoes_empresa.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "platform/report/report_logo.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/sales/rel_venda_vendedor.h"
#include "sales/dao_item_saidas.h"
#include "sales/dao_pequenos.h"

#include <cmath>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// In Qt patterns "MM" is the month and "mm" the minutes, so the capitals matter. QDate gives empty
// text for an invalid date, which then prints as a blank.
QString dataDoCampo(const TDataSet& d, const char* campo) {
    return d.FieldByName(QString::fromLatin1(campo))
        .AsDateTime()
        .date()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// Hands back the label it was given, so that the call can sit inside an expression that goes on to
// set the font.
ReportLabel* direitaCom(ReportLabel* l) {
    l->Alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

} // namespace

// The three queries are held as references, so they have to be bound here, still without SQL,
// before criarDAOs passes them on to the DAOs.
ComissoesPorRota::ComissoesPorRota(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini), m_rotas(NovaConsulta(QString())), m_saidas(NovaConsulta(QString())),
      m_itens(NovaConsulta(QString())) {
    criarDAOs();
}

// Wires the DAOs to the very queries the report's data sources read. A ConsultarPorRota call on
// m_itensDAO or m_saidasDAO therefore changes the rows the bands are about to show, and a field
// may be read from m_itens or m_saidas only after the matching call.
void ComissoesPorRota::criarDAOs() {
    m_rotasDAO = std::make_unique<TModeloDAORotas>(m_rotas);
    talvex::sales::ConsultasItemSaidas ci;
    ci.ZQItemVenda = &m_itens;
    ci.ZQuery = &NovaConsulta(QString());
    m_itensDAO = std::make_unique<TModeloDAOItemSaidas>(ci);
    talvex::sales::ConsultasSaida cs;
    cs.ZConnectionDB = &Conexao();
    cs.ZQSaidas = &m_saidas;
    cs.ZQuery = &NovaConsulta(QString());
    m_saidasDAO = std::make_unique<TModeloDAOSaida>(cs);
    // The bracket lookup has a query of its own because ReduzirPorBonificacao runs while a handler
    // is still reading m_itens; a shared query would lose the current row between two reads.
    m_bonificacaoDAO = std::make_unique<TModeloDAOBonificacao>(NovaConsulta(QString()));
}

// Defaulted here and not in the header, which only forward-declares several of the DAO classes:
// destroying their unique_ptr members needs the complete types included in this file.
ComissoesPorRota::~ComissoesPorRota() = default;

// An index of 0 or less returns the commission at once, without a lookup. Otherwise the DAO
// supplies a discount percentage: 25 on a commission of 200.00 leaves 200 * (1 - 0.25) = 150.00.
Currency ComissoesPorRota::ReduzirPorBonificacao(Currency comissao, double indice) {
    if (indice <= 0)
        return comissao;
    // The index travels as text with two decimals and a point, whatever the system locale, so 4.1
    // is sent as "4.10". An answer of 0 or below leaves the commission as it was.
    const double p = m_bonificacaoDAO->Consultar(QString::number(indice, 'f', 2));
    return p > 0 ? Currency(comissao.toDouble() * (1 - p / 100)) : comissao;
}

// Shared skeleton of both statements: m_rotas drives the report, so the route band prints for each
// route and the sub-details added by Montar hang below it. The handlers capture this and raw
// pointers to report elements, so this object has to stay alive until printing has ended.
Report& ComissoesPorRota::novoRelatorio(bool paisagem) {
    Report& r = NovoRelatorio(QStringLiteral("rlComissao"), paisagem, Filtro::Nenhum);
    r.DataSource = &NovaFonte(m_rotas);
    const double largura = r.Page.PrintableWidth();
    ReportBand* cab = r.AddBand(BandType::btHeader, 30);
    auto* logo = cab->Add<ReportImage>(0, 0, 35, 18);
    logo->Name = QStringLiteral("imgLogo");
    // The company option is read once, at build time, while the picture is fetched by the handler
    // when the band prints. With the option off the image stays in the band but hidden.
    if (talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF)
            .Ligada(QStringLiteral("OPCAO_LOGO_COMISSOES"))) {
        logo->OnBeforePrint = [this, logo](QString&, bool&) {
            logo->Picture = LerImagemIndicada(ProcurarLogo(Ini(), GrupoLogo::SoDigitos, Empresa().CPF));
        };
    } else {
        logo->Visible = false;
    }
    auto* t =
        cab->AddLabel(38, 2, largura - 100, 7, QStringLiteral("Demonstrativo para pagamento de comissões"));
    t->Font = ReportFont(QStringLiteral("Arial"), 12, true);
    CampoData(cab, largura - 60, 2);
    CampoHora(cab, largura - 22, 2, QString());
    auto* memo = cab->Add<ReportMemo>(38, 10, largura - 38, 5);
    memo->Name = QStringLiteral("mmPeriodo");
    // Runs at print time, so the memo shows the period and seller texts the properties hold then,
    // not those they held when the report was built. The left(10) keeps the date part of DataFinal
    // and drops the time behind it.
    cab->OnBeforePrint = [this, memo](ReportBand&, bool&) {
        memo->Lines = {QStringLiteral("Data Inicial: ") + DataInicial + QStringLiteral("  Data Final: ") +
                           DataFinal.left(10),
                       QStringLiteral("  ") + Vendedores};
        // The supervisor comes from the current route. The two checks keep the field from being
        // read when the query is closed or past its last row, and the line is then left out.
        const QString supervisor = m_rotas.Active() && !m_rotas.Eof()
                                       ? m_rotas.FieldByName(QStringLiteral("supervisor")).AsString()
                                       : QString();
        if (!supervisor.isEmpty())
            memo->Lines << QStringLiteral("Supervisor: ") + supervisor;
    };
    ReportBand* rota = r.AddBand(BandType::btDetail, 7);
    rota->Name = QStringLiteral("bdRota");
    rota->AddDBText(0, 1, largura, 5, QStringLiteral("descricao"))->Font =
        ReportFont(QStringLiteral("Arial"), 10, true);
    return r;
}

Report& TfrmRelatoriosComissoes::Montar() {
    Report& r = novoRelatorio(true);
    // rlComissao() dereferences this pointer, which is null until here, so it may be called only
    // after Montar.
    m_relatorio = &r;
    // The totals are cleared when printing starts and not when the report is built; a second print
    // of the same report thus begins at zero instead of adding to the first.
    r.OnBeforePrint = [this](Report&) {
        FTotalSaidas = FTotalComissao = FTotalComissaoSup = FTotalBonificacao = FTotalTroca = Currency();
    };
    // montarSaidas runs first because its result is the argument: the item sub-detail is nested
    // inside the sales sub-detail, which must already exist.
    montarItens(r, montarSaidas(r));
    montarResumo(r);
    RodapePaginas(r);
    return r;
}

// The route's sales, each with its customer, delivery, value and the two commissions.
ReportSubDetail& TfrmRelatoriosComissoes::montarSaidas(Report& r) {
    using TC = TModeloDAOItemSaidas::TTipoConsulta;
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportSubDetail* saidas = r.AddSubDetail();
    saidas->DataSource = &NovaFonte(m_saidas);
    // Reloads m_saidas for the current route before its sales are printed; without this the sales
    // of the previous route would still be in the query.
    saidas->OnBeforePrint = [this](ReportSubDetail&, bool&) {
        m_saidasDAO->ConsultarPorRota(m_rotas.FieldByName(QStringLiteral("id_rota")).AsString(), DataInicial,
                                      DataFinal, CodVend);
    };
    ReportBand* saida = saidas->AddBand(BandType::btDetail, 16);
    saida->Name = QStringLiteral("bdSaida");
    // Headings and values take x and w from the same entry, which keeps them aligned. The last
    // block gets what remains of the page, so the layout depends on a printable width above 232.
    const struct {
        double x, w;
        const char* titulo;
    } blocos[] = {{0, 20, "Saída"},         {22, 120, "Cliente"},     {144, 26, "Data Entrega"},
                  {172, 26, "Nota Fiscal"}, {200, 30, "Valor Total"}, {232, largura - 232, "Comissões"}};
    for (const auto& b : blocos)
        saida->AddLabel(b.x, 0, b.w, 5, QString::fromUtf8(b.titulo))->Font = negrito;
    saida->AddDBText(blocos[0].x, 5, blocos[0].w, 5, QStringLiteral("CODVENDA"));
    auto* cliente = saida->Add<ReportMemo>(blocos[1].x, 5, blocos[1].w, 10);
    auto* entrega = saida->AddLabel(blocos[2].x, 5, blocos[2].w, 5, QString());
    saida->AddDBText(blocos[3].x, 5, blocos[3].w, 5, QStringLiteral("NF"));
    auto* total = saida->AddLabel(blocos[4].x, 5, blocos[4].w, 5, QString());
    auto* comissoes = saida->AddLabel(blocos[5].x, 5, blocos[5].w, 5, QString());
    comissoes->Name = QStringLiteral("lblComissoes");
    // Loads the sale's totals into m_itens with tcTrailer before reading them. The nested item
    // sub-detail later reloads the same query with tcDetalhe, so the figures of the sale must be
    // taken here, before those rows replace them.
    saida->OnBeforePrint = [this, cliente, entrega, total, comissoes](ReportBand&, bool&) {
        const QString rota = m_rotas.FieldByName(QStringLiteral("id_rota")).AsString();
        const QString codigo = m_saidas.FieldByName(QStringLiteral("CODVENDA")).AsString();
        m_itensDAO->ConsultarPorRota(rota, codigo, DataInicial, DataFinal, TC::tcTrailer);
        const Currency totalSaida = ValorDoCampo(m_saidas, "TOTAL");
        const double bonificacao = m_itens.FieldByName(QStringLiteral("vTotalBonificacao")).AsFloat();
        // The bonus as a percentage of the sale, rounded to two decimals: 12.50 on 300.00 is
        // 4.1667, times 100 rounds to 417, giving 4.17. A sale of zero value gets index 0, which
        // avoids the division and leaves the commission whole.
        const double indice = totalSaida.toDouble() != 0
                                  ? std::round(bonificacao * 100 / totalSaida.toDouble() * 100) / 100
                                  : 0;
        // The bonus reduces the seller's commission but not the supervisor's. The product lines
        // print vComissao before this reduction, so they can add up to more than the figure shown
        // for the sale.
        const Currency vendedor = ReduzirPorBonificacao(ValorDoCampo(m_itens, "vComissao"), indice);
        const Currency supervisor = ValorDoCampo(m_itens, "vComissaoSup");
        FTotalComissao += vendedor;
        FTotalComissaoSup += supervisor;
        FTotalSaidas += totalSaida;
        cliente->Lines = {
            QStringLiteral("Razão Social: ") + m_saidas.FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
            QStringLiteral("Nome Fantasia: ") + m_saidas.FieldByName(QStringLiteral("NOME")).AsString()};
        entrega->Caption = dataDoCampo(m_saidas, "DATA_ENTREGA");
        total->Caption = Moeda(totalSaida);
        comissoes->Caption = Moeda(vendedor) + QStringLiteral("  ") + Moeda(supervisor);
    };

    return *saidas;
}

// A sale's product lines with each one's commissions.
void TfrmRelatoriosComissoes::montarItens(Report& r, ReportSubDetail& saidas) {
    using TC = TModeloDAOItemSaidas::TTipoConsulta;
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportSubDetail* itens = saidas.AddSubDetail();
    itens->DataSource = &NovaFonte(m_itens);
    // Swaps the totals row left in m_itens by the sale band for the product rows of that sale.
    itens->OnBeforePrint = [this](ReportSubDetail&, bool&) {
        m_itensDAO->ConsultarPorRota(m_rotas.FieldByName(QStringLiteral("id_rota")).AsString(),
                                     m_saidas.FieldByName(QStringLiteral("CODVENDA")).AsString(), DataInicial,
                                     DataFinal, TC::tcDetalhe);
    };
    const struct {
        double x, w;
        const char* titulo;
        const char* campo;
    } colunas[] = {{0, 18, "Código", "CODPROD"},
                   {20, 82, "Descrição do Produto", "DESCRICAO"},
                   {104, 10, "Un", "UNIDADE"},
                   {116, 24, "Tipo", "TIPO_VENDA"},
                   {142, 20, "Quantidade", "qtdeTotal"},
                   {164, 20, "Vl. Unitário", "valorUnitario"},
                   {186, 22, "Vl. Total", "vTotal"},
                   {210, 36, "Representante", nullptr},
                   {248, largura - 248, "Supervisor", nullptr}};
    ReportBand* cabItens = itens->AddBand(BandType::btHeader, 5);
    for (const auto& c : colunas)
        cabItens->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo))->Font = negrito;
    ReportBand* linha = itens->AddBand(BandType::btDetail, 5);
    linha->Name = QStringLiteral("bdItem");
    // Cells are kept in the order of colunas and filled by index below, so moving a column means
    // changing both places. The handler copies the vector because this local one is gone by the
    // time the report prints.
    std::vector<ReportLabel*> celulas;
    for (const auto& c : colunas)
        celulas.push_back(linha->AddLabel(c.x, 0, c.w, 5, QString()));
    linha->OnBeforePrint = [this, celulas](ReportBand&, bool&) {
        auto campo = [this](const char* nome) { return m_itens.FieldByName(QString::fromLatin1(nome)); };
        celulas[0]->Caption = campo("CODPROD").AsString();
        celulas[1]->Caption = campo("DESCRICAO").AsString();
        celulas[2]->Caption = campo("UNIDADE").AsString();
        const QString tipo = campo("TIPO_VENDA").AsString();
        celulas[3]->Caption = tipo;
        celulas[4]->Caption = Decimal2(campo("qtdeTotal").AsFloat());
        celulas[5]->Caption = Decimal2(campo("valorUnitario").AsFloat());
        celulas[6]->Caption = Decimal2(campo("vTotal").AsFloat());
        // Rate and amount share one cell, the rate first; the supervisor's cell next to it is
        // built the same way.
        celulas[7]->Caption = Decimal2(campo("pComissao").AsFloat()) + QStringLiteral("  ") +
                              Decimal2(campo("vComissao").AsFloat());
        celulas[8]->Caption = Decimal2(campo("pComissaoSup").AsFloat()) + QStringLiteral("  ") +
                              Decimal2(campo("vComissaoSup").AsFloat());
        // The comparison is with the exact text, accents included. Lines of other types add to
        // neither total.
        if (tipo == QStringLiteral("Bonificação"))
            FTotalBonificacao += ValorDoCampo(m_itens, "valorTotal");
        else if (tipo == QStringLiteral("Troca"))
            FTotalTroca += ValorDoCampo(m_itens, "valorTotal");
    };
}

void TfrmRelatoriosComissoes::montarResumo(Report& r) {
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportBand* resumo = r.AddBand(BandType::btSummary, 30);
    auto* vendas = resumo->Add<ReportMemo>(0, 2, 80, 5);
    auto* vendedor = resumo->Add<ReportMemo>(90, 2, 70, 5);
    auto* supervisor = resumo->Add<ReportMemo>(170, 2, 70, 5);
    for (auto* m : {vendas, vendedor, supervisor})
        m->Font = negrito;
    vendas->Name = QStringLiteral("mmTotalVendas");
    // Has to wait for print time: the totals are complete only once the sale and item handlers
    // have run for the last route. Bonus and exchange totals get their block only when above zero.
    resumo->OnBeforePrint = [this, vendas, vendedor, supervisor](ReportBand&, bool&) {
        vendas->Lines = {QStringLiteral("Total Vendas"), Moeda(FTotalSaidas)};
        if (FTotalBonificacao > Currency())
            vendas->Lines << QString() << QStringLiteral("Total Bonificações") << Moeda(FTotalBonificacao);
        if (FTotalTroca > Currency())
            vendas->Lines << QString() << QStringLiteral("Total Trocas") << Moeda(FTotalTroca);
        vendedor->Lines = {QStringLiteral("Total Comissão Vendedor"), Moeda(FTotalComissao)};
        supervisor->Lines = {QStringLiteral("Total Comissão Supervisor"), Moeda(FTotalComissaoSup)};
    };
}

Report& TfrmRelatoriosComissoesResumido::Montar() {
    Report& r = novoRelatorio(false);
    m_relatorio = &r;
    r.OnBeforePrint = [this](Report&) { FTotalSaidas = FTotalComissao = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);

    ReportSubDetail* linhas = r.AddSubDetail();
    // Here the item query hangs directly below the route, with no sales level between them, and
    // m_saidas is not used.
    linhas->DataSource = &NovaFonte(m_itens);
    linhas->OnBeforePrint = [this](ReportSubDetail&, bool&) {
        // Copied to the DAO just before the query runs, so a value the caller sets after Montar
        // but before printing still takes effect.
        m_itensDAO->FinanceiroEfetivado = FinanceiroEfetivado;
        m_itensDAO->ConsultarPorRota(m_rotas.FieldByName(QStringLiteral("id_rota")).AsString(), CodVend,
                                     DataInicial, DataFinal);
    };
    ReportBand* cab = linhas->AddBand(BandType::btHeader, 6);
    cab->AddLabel(0, 0, 40, 5, QStringLiteral("Data Entrega"))->Font = negrito;
    direitaCom(cab->AddLabel(45, 0, 40, 5, QStringLiteral("Valor Total")))->Font = negrito;
    direitaCom(cab->AddLabel(90, 0, 40, 5, QStringLiteral("Comissão")))->Font = negrito;
    // Converts 26 pixels at 96 per inch to millimetres: 26 * 25.4 / 96 is about 6.88.
    ReportBand* linha = linhas->AddBand(BandType::btDetail, 26 * 25.4 / 96);
    linha->Name = QStringLiteral("bdLinha");
    auto* entrega = linha->AddLabel(0, 1, 40, 5, QString());
    auto* total = direitaCom(linha->AddLabel(45, 1, 40, 5, QString()));
    auto* comissao = direitaCom(linha->AddLabel(90, 1, 40, 5, QString()));
    auto* taxa = linha->AddLabel(135, 1, largura - 135, 5, QString());
    linha->OnBeforePrint = [this, entrega, total, comissao, taxa](ReportBand&, bool& imprimir) {
        // The bonus index comes ready from the query row, whereas the detailed statement works it
        // out from the sale's totals.
        const Currency c =
            ReduzirPorBonificacao(ValorDoCampo(m_itens, "vComissao"),
                                  m_itens.FieldByName(QStringLiteral("pIndiceBonificacao")).AsFloat());
        const Currency v = ValorDoCampo(m_itens, "vTotal");
        // This rate decides whether the line prints: 3.00 does, 2.99 does not. The sums are added
        // regardless, so the printed lines may total less than the summary.
        const double p = m_itens.FieldByName(QStringLiteral("pComissao")).AsFloat();
        FTotalComissao += c;
        FTotalSaidas += v;
        entrega->Caption = dataDoCampo(m_itens, "DATA_ENTREGA");
        total->Caption = Moeda(v);
        comissao->Caption = Moeda(c);
        taxa->Caption = QStringLiteral("% ") + Decimal2(p);
        // Rates under 3 % count in the totals but take no room.
        imprimir = p >= 3;
    };

    ReportBand* resumo = r.AddBand(BandType::btSummary, 16);
    auto* vendas = resumo->Add<ReportMemo>(0, 2, 80, 5);
    auto* comissoes = resumo->Add<ReportMemo>(90, 2, 80, 5);
    for (auto* m : {vendas, comissoes})
        m->Font = negrito;
    resumo->OnBeforePrint = [this, vendas, comissoes](ReportBand&, bool&) {
        vendas->Lines = {QStringLiteral("Total Vendas"), Moeda(FTotalSaidas)};
        comissoes->Lines = {QStringLiteral("Total Comissão"), Moeda(FTotalComissao)};
    };
    RodapePaginas(r);
    return r;
}

} // namespace talvex::reports
