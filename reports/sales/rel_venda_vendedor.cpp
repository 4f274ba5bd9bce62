/*
 * Opens the queries of a sales-by-seller report and lays out one of three reports over them: a
 * product list, a cash closing, or a commission statement by day that can also run on receipts.
 * The entry methods pick the layout and open the data, then a layout method builds title, column
 * header, detail and summary bands. Values that need formatting or arithmetic are filled by
 * handlers that run while the pages are built, after the layout method has returned. For that
 * reason the datasets must stay open until then, and the locals a handler needs are captured by
 * value. The running total and the closing amounts are members shared between these steps.
 */
#include "reports/sales/rel_venda_vendedor.h"

#include "finance/dao_recebimentos.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_format.h"
#include "reports/sales/periodo_relatorio.h"
#include "sales/dao_saidas.h"

#include <cmath>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Used for printed dates and also for date text passed to the data access calls (the end date of
// the earlier receipts and the day of the discounts), so changing it affects queries as well as
// the page.
const char* const kFormatoData = "dd/MM/yyyy";
// A4 portrait less the margins of 5 mm.
constexpr double kLarguraRetrato = 200;

// Replaces the query's text, binds its values and leaves it open for the report. The order
// matters: parameters are found by name in the SQL, so the text must be set before the values, and
// the values before Open.
void abrir(TDBQuery& q, const ConsultaVendedor& c) {
    q.Close();
    q.SQL.SetText(c.Texto);
    for (auto it = c.Parametros.begin(); it != c.Parametros.end(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
}

// Rounds to cents, with halves going away from zero: 0.125 becomes 12.5, then 13, then 0.13, and
// -0.125 becomes -0.13.
double arredondar2(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

// "2,5" as typed in "Comissão %".
double taxaDigitada(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    return t.toDouble();
}

// Hands back the same label, so that alignment can wrap AddLabel and the caller can still keep the
// pointer or set its font.
ReportLabel* direitaVend(ReportLabel* l) {
    l->Alignment = Qt::AlignRight | Qt::AlignTop;
    return l;
}

} // namespace

TfrmRelVendaVendedor::TfrmRelVendaVendedor(TDBConnection& conexao, const TDataSet& empresa,
                                           TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// Title of the commission statement when it runs on receipts; rlDemonstrativo holds the other
// title, for sales.
QString TfrmRelVendaVendedor::TituloRecebimentos() {
    return QStringLiteral("RELATÓRIO DE RECEBIMENTOS POR VENDEDOR - DEMONSTRATIVO APURAÇÃO DE COMISSÃO");
}

// The filter's layout decides which queries run. The industrial commission needs only the detail
// rows, one per day, because its total is added up while printing. The other layouts also open the
// trailer query, whose sums feed their summary band. Any layout not tested for here gets the
// product list.
Report& TfrmRelVendaVendedor::Montar(const VendaVendedor& venda) {
    using T = VendaVendedor::TTipoConsulta;
    if (venda.Filtro().Layout == LayoutVendedor::ComissaoIndustrial) {
        TDBQuery& dias = NovaConsulta(QString());
        abrir(dias, venda.GerarSQL(T::tcDetalhe));
        return rlDemonstrativo(&venda, dias, nullptr);
    }
    TDBQuery& itens = NovaConsulta(QString());
    abrir(itens, venda.GerarSQL(T::tcDetalhe));
    TDBQuery& soma = NovaConsulta(QString());
    abrir(soma, venda.GerarSQL(T::tcTrailer));
    if (venda.Filtro().Layout == LayoutVendedor::FechamentoCaixa)
        return rlFechamento(venda, itens, soma);
    return relVendaVendedor(venda, itens, soma);
}

// Dias must be set and already open, since nothing here opens it, and it must outlive the building
// of the pages because the row handler reads it. The other fields are read while the layout is
// assembled.
Report& TfrmRelVendaVendedor::MontarDemonstrativo(const DemonstrativoRecebimentos& recebimentos) {
    return rlDemonstrativo(nullptr, *recebimentos.Dias, &recebimentos);
}

// Adds the title band common to the three layouts. The dates arrive as text because the receipts
// statement supplies them already formatted. Line breaks in memo become separate lines, and an
// empty memo leaves the field blank.
ReportBand* TfrmRelVendaVendedor::titulo(Report& r, const QString& texto, const QString& inicio,
                                         const QString& fim, const QString& memo) {
    const double largura = r.Page.PrintableWidth();
    ReportBand* t = r.AddBand(BandType::btTitle, 30);
    auto* l = t->AddLabel(0, 0, largura, 7, texto);
    l->Name = QStringLiteral("lblTitulo");
    l->Font = ReportFont(QStringLiteral("Arial"), 10, true);
    l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    CampoData(t, 0, 8, QStringLiteral("Data de Emissão: "));
    CampoHora(t, 60, 8, QStringLiteral("Hora de Emissão: "));
    t->AddLabel(0, 14, 60, 5, QStringLiteral("Data Inicial: ") + inicio)->Name = QStringLiteral("lblInicio");
    t->AddLabel(60, 14, 60, 5, QStringLiteral("Data Final: ") + fim)->Name = QStringLiteral("lblFim");
    auto* m = t->Add<ReportMemo>(0, 20, largura, 5);
    m->Name = QStringLiteral("mmVendedores");
    if (!memo.isEmpty())
        m->Lines = memo.split(u'\n');
    return t;
}

// Starts a list report with everything the product list and the cash closing share: source, title
// and column headings. The caller then adds the detail and summary bands, using the same columns
// so that values fall under their headings.
Report& TfrmRelVendaVendedor::novaLista(const VendaVendedor& venda, TDBQuery& itens, const char* nome,
                                        const char* texto, const std::vector<ColunaVendedor>& colunas) {
    Report& r = NovoRelatorio(QString::fromLatin1(nome));
    r.DataSource = &NovaFonte(itens);
    // Zeroed at the start of each run, so that building the same report again does not add to the
    // previous total.
    r.OnBeforePrint = [this](Report&) { FSomaTotal = Currency(); };
    // The texts holding accents are read as UTF-8; reading them as Latin-1, as is done for the
    // plain ASCII names and formats, would garble them.
    titulo(r, QString::fromUtf8(texto),
           venda.Filtro().DataInicial.toString(QString::fromLatin1(kFormatoData)),
           venda.Filtro().DataFinal.toString(QString::fromLatin1(kFormatoData)), venda.TextoNomes());
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* cab = r.AddBand(BandType::btColumnHeader, 6);
    for (const ColunaVendedor& c : colunas) {
        auto* l = cab->AddLabel(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo));
        l->Font = negrito;
        if (c.direita)
            direitaVend(l);
    }
    return r;
}

Report& TfrmRelVendaVendedor::relVendaVendedor(const VendaVendedor& venda, TDBQuery& itens, TDBQuery& soma) {
    const double largura = kLarguraRetrato;
    // Each entry gives left edge, width, heading and right alignment, in millimetres. The last
    // column takes what is left of the page: 200 - 176 = 24. The code below refers to columns by
    // index, so inserting one shifts those references.
    const std::vector<ColunaVendedor> colunas{
        {0, 20, "Código", false},       {22, 92, "Descrição do Produto", false},
        {116, 12, "Un.", false},        {130, 18, "Qtde", true},
        {150, 24, "Valor Total", true}, {176, largura - 176, "Desconto", true}};
    Report& r =
        novaLista(venda, itens, "RelVendaVendedor", "RELATÓRIO DE VENDAS POR VENDEDOR - PRODUTOS", colunas);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    linha->Name = QStringLiteral("bdProduto");
    linha->AddDBText(colunas[0].x, 0, colunas[0].w, 5, QStringLiteral("CODPROD"));
    linha->AddDBText(colunas[1].x, 0, colunas[1].w, 5, QStringLiteral("DESCRICAO"));
    linha->AddDBText(colunas[2].x, 0, colunas[2].w, 5, QStringLiteral("UNIDADE"));
    auto* qtde = direitaVend(linha->AddLabel(colunas[3].x, 0, colunas[3].w, 5, QString()));
    auto* valor = direitaVend(linha->AddLabel(colunas[4].x, 0, colunas[4].w, 5, QString()));
    auto* desconto = direitaVend(linha->AddLabel(colunas[5].x, 0, colunas[5].w, 5, QString()));
    // Runs once for each row, with itens standing on that row. The report and the query are
    // captured by reference and so must outlive this method; the label pointers are copied.
    linha->OnBeforePrint = [&r, &itens, qtde, valor, desconto](ReportBand& b, bool&) {
        b.Background = TintaDaLinha(r.DataSource->RecNo());
        qtde->Caption = Decimal2(itens.FieldByName(QStringLiteral("totalqtde")).AsFloat());
        valor->Caption = Moeda(ValorDoCampo(itens, "valortotal"));
        desconto->Caption = Moeda(ValorDoCampo(itens, "valorTotalDesconto"));
    };

    ReportBand* totais = r.AddBand(BandType::btSummary, 8);
    // The totals are wider than their columns to make room for larger figures, yet keep the same
    // right edge: the quantity starts at 120 with width 28 and ends at 148, just as the column
    // does with 130 + 18.
    auto* tQtde = direitaVend(totais->AddLabel(colunas[3].x - 10, 1, colunas[3].w + 10, 5, QString()));
    auto* tValor = direitaVend(totais->AddLabel(colunas[4].x - 6, 1, colunas[4].w + 6, 5, QString()));
    auto* tDesconto = direitaVend(totais->AddLabel(colunas[5].x, 1, colunas[5].w, 5, QString()));
    for (auto* e : {tQtde, tValor, tDesconto})
        e->Font = negrito;
    // Reads the trailer row that Montar left open rather than adding up the printed rows. The
    // value is printed net of discount: 500,00 with 20,00 of discount prints 480,00, with 20,00 in
    // the next column.
    totais->OnBeforePrint = [&soma, tQtde, tValor, tDesconto](ReportBand&, bool&) {
        const Currency desc = ValorDoCampo(soma, "valorTotalDesconto");
        tQtde->Caption = Decimal2(soma.FieldByName(QStringLiteral("totalqtdegeral")).AsFloat());
        tValor->Caption = Moeda(ValorDoCampo(soma, "valortotalgeral") - desc);
        tDesconto->Caption = Moeda(desc);
    };
    RodapePaginas(r);
    return r;
}

// Returns the quantity on hand by product code at one stock location. If no linked user has a
// location, the subquery yields null, the comparison matches no row and the result is empty, so
// the caller sees 0 for every product.
QHash<int, double> TfrmRelVendaVendedor::estoqueDoVendedor(const VendaVendedor& venda) {
    // The stock location of the first user linked to one of the sellers.
    TDBQuery& q = NovaConsulta(QStringLiteral(
        R"(select e."ID_PRODUTO", COALESCE(e."QTDE", 0) as "QTDE" from "ESTOQUE_PRODUTO" e )"
        R"(where e."ID_ESTOQUE_LOCALIDADE" = (select u."ID_ESTOQUE_LOCALIDADE" from "CADUSER" u )"
        R"(where u."CODVEND" = any(CAST(:vendedores AS integer[])) and )"
        R"(u."ID_ESTOQUE_LOCALIDADE" is not null order by u."CODUSER" limit 1))"));
    // The codes travel as one text parameter that the SQL casts to integer[], so the text must be
    // in PostgreSQL's array form.
    q.ParamByName(QStringLiteral("vendedores")).SetAsString(ListaCodigos(venda.Codigos()));
    q.Open();
    QHash<int, double> estoque;
    for (q.First(); !q.Eof(); q.Next())
        estoque.insert(q.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger(),
                       q.FieldByName(QStringLiteral("QTDE")).AsFloat());
    q.Close();
    return estoque;
}

// Fills Verificacao with one summed query per amount. It must run before rlFechamento lays out its
// summary, which copies most of these amounts into fixed captions.
void TfrmRelVendaVendedor::carregarVerificacao(const VendaVendedor& venda) {
    using talvex::finance::ConsultasRecebimentos;
    TDBQuery& q = NovaConsulta(QString());
    // The same query is given for both query slots, so the result of each SomarRecebimento call is
    // found in q.
    TModeloDAORecebimentos recebimentos(ConsultasRecebimentos{&Ini(), &Conexao(), &q, &q});
    const QString codigos = venda.TextoCodigos();
    const QString inicio = venda.Inicio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString fim = venda.Fim().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Runs one receipts query, adds up vTotal over all its rows and closes q, ready for the next
    // call. No rows gives zero.
    auto somar = [&](const QString& de, const QString& ate, TTipoPagto tipo, TFormaPagto forma,
                     TSituacaoParcela situacao, TClassificaData data) {
        recebimentos.SomarRecebimento(de, ate, tipo, forma, situacao, data, codigos);
        Currency total;
        for (q.First(); !q.Eof(); q.Next())
            total += q.FieldByName(QStringLiteral("vTotal")).AsCurrency();
        q.Close();
        return total;
    };
    using TP = TTipoPagto;
    VerificacaoFechamento& v = Verificacao;
    // Clears the amounts of an earlier run; the credit sale receipts below are not always loaded
    // and would otherwise keep old values.
    v = VerificacaoFechamento();
    auto vista = [&](TP tipo) {
        return somar(inicio, fim, tipo, TFormaPagto::fpVista, TSituacaoParcela::stQuitado,
                     TClassificaData::cdPagamento);
    };
    v.Dinheiro = vista(TP::tpDinheiro);
    v.Banco = vista(TP::tpBanco);
    v.Credito = vista(TP::tpCredito);
    v.Debito = vista(TP::tpDebito);
    // Cheques add two sums, cash sales and credit sales, both settled and classified by payment
    // date within the period.
    v.Cheque = vista(TP::tpCheque) + somar(inicio, fim, TP::tpCheque, TFormaPagto::fpPrazo,
                                           TSituacaoParcela::stQuitado, TClassificaData::cdPagamento);
    // Unlike the amounts above, this one takes parcels still open, of any payment type, classified
    // by issue date.
    v.Prazo = somar(inicio, fim, TP::tpTodos, TFormaPagto::fpPrazo, TSituacaoParcela::stEmAberto,
                    TClassificaData::cdEmissao);
    if (!venda.Filtro().OcultarRecebimentosPrazo) {
        const QString ateAntes =
            venda.Filtro().DataInicial.addDays(-1).toString(QString::fromLatin1(kFormatoData));
        // Sums settled credit sales by issue date, up to the day before the period starts: a
        // period beginning on the 10th ends this range on the 9th. Sales issued within the period
        // are therefore left out.
        auto prazo = [&](TP tipo) {
            return somar(QStringLiteral("31/12/1899"), ateAntes, tipo, TFormaPagto::fpPrazo,
                         TSituacaoParcela::stQuitado, TClassificaData::cdEmissao);
        };
        v.PrazoDinheiro = prazo(TP::tpDinheiro);
        v.PrazoBanco = prazo(TP::tpBanco);
        v.PrazoCredito = prazo(TP::tpCredito);
        v.PrazoDebito = prazo(TP::tpDebito);
        v.PrazoCheque = prazo(TP::tpCheque);
    }
}

// Compares what the sellers sold with what was received, and shows the stock taken out and brought
// back. The closing amounts are loaded first because the summary's captions are set during layout.
Report& TfrmRelVendaVendedor::rlFechamento(const VendaVendedor& venda, TDBQuery& itens, TDBQuery& soma) {
    carregarVerificacao(venda);
    const QHash<int, double> estoque = estoqueDoVendedor(venda);
    const double largura = kLarguraRetrato;
    const std::vector<ColunaVendedor> colunas{{0, 90, "Descrição do Produto", false},
                                              {92, 24, "Qtde Vendido", true},
                                              {118, 26, "Valor Total", true},
                                              {146, 20, "Carga", true},
                                              {168, largura - 168, "Descarga", true}};
    Report& r = novaLista(venda, itens, "RLFechamento",
                          "RELATÓRIO DE VENDAS POR VENDEDOR - FECHAMENTO DE CAIXA", colunas);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    linha->Name = QStringLiteral("bdProduto");
    linha->AddDBText(colunas[0].x, 0, colunas[0].w, 5, QStringLiteral("DESCRICAO"));
    auto* qtde = direitaVend(linha->AddLabel(colunas[1].x, 0, colunas[1].w, 5, QString()));
    auto* valor = direitaVend(linha->AddLabel(colunas[2].x, 0, colunas[2].w, 5, QString()));
    auto* carga = direitaVend(linha->AddLabel(colunas[3].x, 0, colunas[3].w, 5, QString()));
    auto* descarga = direitaVend(linha->AddLabel(colunas[4].x, 0, colunas[4].w, 5, QString()));
    // The stock table is captured by value because it is a local that is gone by the time the rows
    // print; the queries are captured by reference.
    linha->OnBeforePrint = [&r, &itens, estoque, qtde, valor, carga, descarga](ReportBand& b, bool&) {
        b.Background = TintaDaLinha(r.DataSource->RecNo());
        const double vendido = itens.FieldByName(QStringLiteral("totalqtde")).AsFloat();
        // The stock on hand counts as what came back, and adding the quantity sold gives what was
        // taken out. With 12 on hand and 30 sold, Carga prints 42 and Descarga 12. A product
        // missing from the table counts as 0 on hand.
        const double local = estoque.value(itens.FieldByName(QStringLiteral("CODPROD")).AsInteger(), 0.0);
        qtde->Caption = Decimal2(vendido);
        valor->Caption = Moeda(ValorDoCampo(itens, "valortotal"));
        carga->Caption = Decimal2(local + vendido);
        descarga->Caption = Decimal2(local);
    };

    // The closing check: the summary's lines, label and amount, two columns of the page.
    const VerificacaoFechamento& v = Verificacao;
    ReportBand* resumo = r.AddBand(BandType::btSummary, 80);
    auto* subTotal = resumo->AddLabel(0, 1, largura, 5, QString());
    subTotal->Font = negrito;
    // Writes a 50 mm label and a right-aligned 40 mm amount, 90 mm in all, which lets a second
    // block start at 100. The amount is formatted now, not at print time.
    auto linhaValor = [&](double topo, double x, const QString& rotulo, Currency valor) {
        resumo->AddLabel(x, topo, 50, 5, rotulo);
        return direitaVend(resumo->AddLabel(x + 50, topo, 40, 5, Moeda(valor)));
    };
    resumo->AddLabel(0, 8, largura, 5, QStringLiteral("Verificação de fechamento"))->Font = negrito;
    resumo->AddLabel(0, 14, 90, 5, QStringLiteral("Recebimentos - Vendas a vista"))->Font = negrito;
    linhaValor(20, 0, QStringLiteral("Total dinheiro: "), v.Dinheiro);
    linhaValor(26, 0, QStringLiteral("Total banco: "), v.Banco);
    linhaValor(32, 0, QStringLiteral("Total cartão crédito: "), v.Credito);
    linhaValor(38, 0, QStringLiteral("Total cartão débito: "), v.Debito);
    linhaValor(44, 0, QStringLiteral("Total cheque: "), v.Cheque);
    linhaValor(50, 0, QStringLiteral("Total Vendas a Prazo: "), v.Prazo);
    linhaValor(58, 0, QStringLiteral("Total Geral Movimento: "), v.TotalMovimento())->Font = negrito;
    auto* rotuloConclusao = resumo->AddLabel(0, 64, 50, 5, QStringLiteral("Conclusão: "));
    rotuloConclusao->Font = negrito;
    auto* conclusao = direitaVend(resumo->AddLabel(50, 64, 40, 5, QString()));
    conclusao->Name = QStringLiteral("lblConclusao");
    conclusao->Font = negrito;
    // The right-hand block is drawn under the same condition that loads its amounts, so the two
    // tests must stay in step.
    if (!venda.Filtro().OcultarRecebimentosPrazo) {
        resumo->AddLabel(100, 14, 90, 5, QStringLiteral("Recebimentos - Vendas a prazo"))->Font = negrito;
        linhaValor(20, 100, QStringLiteral("Total dinheiro: "), v.PrazoDinheiro);
        linhaValor(26, 100, QStringLiteral("Total banco: "), v.PrazoBanco);
        linhaValor(32, 100, QStringLiteral("Total cartão crédito: "), v.PrazoCredito);
        linhaValor(38, 100, QStringLiteral("Total cartão débito: "), v.PrazoDebito);
        linhaValor(44, 100, QStringLiteral("Total cheque: "), v.PrazoCheque);
    }
    // Verificacao is read again at print time, while the lines above hold fixed text, so it must
    // not change between layout and printing.
    resumo->OnBeforePrint = [this, &soma, subTotal, rotuloConclusao, conclusao](ReportBand&, bool&) {
        const Currency vendido = ValorDoCampo(soma, "valortotalgeral");
        subTotal->Caption = QStringLiteral("Sub. Total Geral:  ") + Moeda(vendido);
        // Movement less sales: 950,00 received against 1.000,00 sold gives -50,00. Zero or more
        // stays black.
        const Currency c = Verificacao.TotalMovimento() - vendido;
        conclusao->Caption = Moeda(c);
        // Less came in than was sold: the line in red.
        for (ReportLabel* l : {rotuloConclusao, conclusao})
            l->Color = c < Currency() ? QColor(Qt::red) : QColor(Qt::black);
    };
    RodapePaginas(r);
    return r;
}

// Serves two modes, chosen by whether venda is null. Without it recebimentos must be given, as its
// dates, filters and seller are read directly. The dataset must have DATA, plus valor_vista for
// sales or total_pago for receipts.
Report& TfrmRelVendaVendedor::rlDemonstrativo(const VendaVendedor* venda, TDataSet& dias,
                                              const DemonstrativoRecebimentos* recebimentos) {
    Report& r = NovoRelatorio(QStringLiteral("RLDemonstrativo"));
    r.DataSource = &NovaFonte(dias);
    r.OnBeforePrint = [this](Report&) { FSomaTotal = Currency(); };
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const bool modoVendas = venda != nullptr;
    titulo(r,
           modoVendas
               ? QStringLiteral("RELATÓRIO DE VENDAS POR VENDEDOR - DEMONSTRATIVO APURAÇÃO DE COMISSÃO")
               : TituloRecebimentos(),
           modoVendas ? venda->Filtro().DataInicial.toString(QString::fromLatin1(kFormatoData))
                      : recebimentos->DataInicial,
           modoVendas ? venda->Filtro().DataFinal.toString(QString::fromLatin1(kFormatoData))
                      : recebimentos->DataFinal,
           modoVendas ? QString() : recebimentos->Filtros);

    // Days are printed three to a row, so the heading is repeated for each third of the width.
    // Within a third, the date takes 25 mm and the value the rest less a 5 mm gap; the detail
    // labels use the same measures.
    const double coluna = largura / 3;
    ReportBand* cab = r.AddBand(BandType::btColumnHeader, 6);
    for (int i = 0; i < 3; ++i) {
        cab->AddLabel(i * coluna, 0, 25, 5, QStringLiteral("Emissão"))->Font = negrito;
        direitaVend(cab->AddLabel(i * coluna + 25, 0, coluna - 30, 5, QStringLiteral("Valor Total")))->Font =
            negrito;
    }
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    linha->Name = QStringLiteral("bdDia");
    linha->Columns = 3;
    auto* data = linha->AddLabel(0, 0, 25, 5, QString());
    auto* valor = direitaVend(linha->AddLabel(25, 0, coluna - 30, 5, QString()));

    // Sales mode: the day's cash value less the invoice share and the sellers' discounts of that day.
    const double percentNF = modoVendas ? VendaVendedor::ParametroNF(Conexao(), "PERCENT_NF") : 0.0;
    // One query is created here and reused for the discount lookup of each day. A null pointer
    // also tells the row handler that it is in receipts mode.
    TDBQuery* descontos = modoVendas ? &NovaConsulta(QString()) : nullptr;
    const QString codigos = modoVendas ? venda->TextoCodigos() : QString();
    // The rate and the seller codes are captured by value, so the handler does not depend on
    // venda. It also builds up FSomaTotal, which the summary band prints after the last day.
    linha->OnBeforePrint = [this, &dias, data, valor, percentNF, descontos, codigos](ReportBand&, bool&) {
        const QDate dia = dias.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
        data->Caption = dia.toString(QString::fromLatin1(kFormatoData));
        if (descontos) {
            talvex::sales::ConsultasSaida c;
            c.ZConnectionDB = &Conexao();
            c.ZQuery = descontos;
            TModeloDAOSaida saidas(c);
            const double vista = dias.FieldByName(QStringLiteral("valor_vista")).AsFloat();
            const double descDia =
                saidas.ConsultarTotalDescDiaVend(dia.toString(QString::fromLatin1(kFormatoData)), codigos);
            // With 1000 in cash sales, a share of 10 percent and 50 of discounts, the day counts
            // 1000 - 100 - 50 = 850. The share is rounded to cents before it is taken off.
            const Currency v = Currency(vista - arredondar2(percentNF * vista / 100.0) - descDia);
            valor->Caption = Moeda(v);
            FSomaTotal += v;
        } else {
            // Receipts count as paid, with neither the invoice share nor the discounts taken off.
            const double pago = dias.FieldByName(QStringLiteral("total_pago")).AsFloat();
            valor->Caption = Moeda(Currency(arredondar2(pago)));
            FSomaTotal += Currency(pago);
        }
    };

    ReportBand* total = r.AddBand(BandType::btSummary, 8);
    auto* lTotal = total->AddLabel(0, 1, largura, 5, QString());
    lTotal->Name = QStringLiteral("lblTotal");
    lTotal->Font = negrito;
    auto* comissao = total->AddLabel(0, 8, largura, 5, QString());
    comissao->Name = QStringLiteral("lblComissao");
    comissao->Font = negrito;
    // The band was created 8 mm high, but the commission label starts at 8 and ends at 13, so it
    // needs the extra height.
    total->Height = 15;
    // The rate and the seller's name are settled during layout and copied into the handler. Sales
    // use the rate typed in the filter; receipts use the one in the seller's register.
    double pComissao = 0;
    QString vendedor;
    if (modoVendas) {
        pComissao = taxaDigitada(venda->Filtro().Comissao);
        vendedor = venda->Filtro().NomeVendedor;
    } else {
        vendedor = recebimentos->Vendedor;
        TDBQuery& q = NovaConsulta(
            QStringLiteral(R"(select COALESCE("P_COMISSAO", 0) from "CADVEND" where "CODVEND" = :vend)"));
        q.ParamByName(QStringLiteral("vend")).SetAsInteger(recebimentos->CodVendedor);
        q.Open();
        // The column is read by position because the expression has no alias. A null rate is
        // turned into 0 by the SQL, and an unknown seller gives 0 here.
        pComissao = q.IsEmpty() ? 0.0 : q.Fields(0).AsFloat();
        q.Close();
    }
    // FSomaTotal is read through this at print time, since it is complete only after the detail
    // rows have run. A rate of 2.5 on 2.000,00 gives a commission of 50,00. Only the receipts mode
    // prints the rate itself.
    total->OnBeforePrint = [this, lTotal, comissao, modoVendas, pComissao, vendedor](ReportBand&, bool&) {
        lTotal->Caption = QStringLiteral("Total p/ pagamento de comissões = ") + Moeda(FSomaTotal);
        const Currency c = Currency(pComissao * FSomaTotal.toDouble() / 100.0);
        comissao->Caption = modoVendas ? vendedor + QStringLiteral("     Comissão = ") + Moeda(c)
                                       : vendedor + QStringLiteral("     Percentual de comissão = ") +
                                             Decimal2(pComissao) +
                                             QStringLiteral("     Valor de comissão = ") + Moeda(c);
    };
    RodapePaginas(r);
    return r;
}

} // namespace talvex::reports
