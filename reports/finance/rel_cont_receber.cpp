/*
 * Builds the detailed receivables report and the phone list, along with the header, totals block
 * and query opening that the grouped layouts also use. RelContReceber prints the datasets its
 * caller passes in, while RLReportWA first runs abrirAgrupado, which sets the query pointers the
 * grouped code reads. Building a report only lays out bands; values are fetched by callbacks that
 * run for the row being printed. Those callbacks hold references to the datasets, so the datasets
 * must live until printing ends.
 */
#include "reports/finance/rel_cont_receber.h"

#include "data/opcoes_empresa.h"
#include "finance/detalhe_parcela.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/sales/periodo_relatorio.h"

#include <QRegularExpression>

namespace talvex::reports {

using namespace talvex::report;
using talvex::finance::FiltrosRecebimentos;
using talvex::finance::SQLRecebimentos;

// Payment is tested before the date, so a paid instalment stays Paga however late it was due. An
// unpaid one with no valid due date counts as Vencida. With a due date of 10 March, 10 March gives
// Aberta and 11 March gives Vencida.
SituacaoParcela SituacaoDe(int np, const QDate& vcto, const QDate& hoje) {
    if (np == 1)
        return SituacaoParcela::Paga;
    // Due today is not overdue yet.
    return vcto.isValid() && hoje <= vcto ? SituacaoParcela::Aberta : SituacaoParcela::Vencida;
}

// Green for paid, red for overdue; Aberta has no case of its own and takes the black default.
QColor CorDaSituacao(SituacaoParcela s) {
    switch (s) {
    case SituacaoParcela::Paga:
        return QColor(0, 128, 0);
    case SituacaoParcela::Vencida:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

// An invalid date gives an empty string; without the test it would print "0/0", since QDate
// returns 0 for both parts.
QString MesAno(const QDate& data) {
    return data.isValid() ? QString::number(data.month()) + u'/' + QString::number(data.year()) : QString();
}

// Any kind other than 1 or 2 falls back to the "to receive" title, so an unexpected value still
// prints a heading.
QString TituloContasReceber(int tipoConta) {
    switch (tipoConta) {
    case 1:
        return QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS");
    case 2:
        return QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS + A RECEBER");
    default:
        return QStringLiteral("RELATÓRIO DE CONTAS A RECEBER");
    }
}

// "(11) 98765-4321" becomes "11987654321". Text without digits gives an empty string, which
// RLReportWA uses to leave out a phone line.
QString SoDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

TfrmRelContReceber::TfrmRelContReceber(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

TfrmRelContReceber::~TfrmRelContReceber() = default;

// Each call asks for the company's options again, so the reports call it once while building and
// keep the result instead of calling it from a print callback.
bool TfrmRelContReceber::opcao(const char* nome) const {
    return talvex::data::OpcoesDaEmpresa::LerPorCNPJ(Conexao(), Empresa().CPF)
        .Ligada(QString::fromLatin1(nome));
}

// Adds the header band with title, period, date and time, plus page numbers and the filter text on
// request, and returns it so that the caller can place more on it.
ReportBand* TfrmRelContReceber::cabecalho(Report& r, const EntradaContReceber& e, double altura, bool pagina,
                                          bool filtro) {
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    ReportBand* b = r.AddBand(BandType::btHeader, altura);
    // The text is anchored to the bottom of the band, so a taller band leaves free room above it.
    // With altura 34 and the filter, the title is at 12, the period line at 19 and the memo runs
    // from 24 to 33. With altura 14 and no filter, the title is at 2 and the period line ends at
    // 14.
    const double topo = altura - (filtro ? 22 : 12);
    LinhaCentrada(b, largura, topo, TituloContasReceber(e.TipoConta),
                  ReportFont(QStringLiteral("Arial"), 12, true));
    b->AddLabel(0, topo + 7, 110, 5, LinhaPeriodo(e.DataInicial, e.DataFinal))->Font = normal;
    CampoData(b, largura - 110, topo + 7)->Font = normal;
    CampoHora(b, largura - 70, topo + 7)->Font = normal;
    if (pagina) {
        CampoPagina(b, largura - 35, topo + 7)->Font = normal;
        CampoUltimaPagina(b, largura - 14, topo + 7, QStringLiteral("-"))->Font = normal;
    }
    if (filtro) {
        auto* m = b->Add<ReportMemo>(0, topo + 12, largura, 9);
        // Accepts both CRLF and LF line ends and drops blank lines, which would use up the memo's
        // 9 units of height.
        m->Lines = e.HistoricoFiltro.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        m->Font = normal;
    }
    return b;
}

void TfrmRelContReceber::resumo(Report& r, TDataSet& soma, bool ocultarAcrescimos) {
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    ReportBand* b = r.AddBand(BandType::btSummary, 32);
    const struct {
        const char *texto, *campo, *sinal;
    } linhas[] = {{"Total Geral: ", "total", ""},
                  {"Total a Receber: ", "total_pagar", "-"},
                  {"Total Acréscimos: ", "total_juros", "+"},
                  {"Total Descontos: ", "total_desconto", "-"},
                  {"Total Recebido: ", "total_pago", "="}};
    int i = 0;
    for (const auto& l : linhas) {
        // The counter advances for hidden rows too, so hiding one leaves a gap and doesn't move
        // the others. The rows start at 2, 8, 14, 20 and 26, and the last ends at 31 in a band of
        // 32.
        const double topo = 2 + 6 * i++;
        const QString texto = QString::fromUtf8(l.texto);
        const char* campo = l.campo;
        auto* v = b->AddLabel(largura - 110, topo, 100, 5, QString());
        v->Font = negrito;
        v->Alignment = Qt::AlignRight | Qt::AlignTop;
        // texto and campo are captured by value because they are gone when the callback runs;
        // campo points to a string literal, so the copied pointer stays valid.
        v->OnBeforePrint = [&soma, texto, campo](QString& s, bool&) {
            s = texto + Moeda(ValorDoCampo(soma, campo));
        };
        auto* sinal = b->AddLabel(largura - 8, topo, 8, 5, QString::fromLatin1(l.sinal));
        sinal->Font = negrito;
        // Compares the text of the names, as comparing two char pointers would only compare
        // addresses. The value and its sign are hidden together.
        if (ocultarAcrescimos && QLatin1String(campo) == QLatin1String("total_juros"))
            v->Visible = sinal->Visible = false;
    }
}

// Wraps the list's statement as a subquery and joins it to the selected ids numbered by position.
// For ids 7 and 3, row 7 gets ordem 1 and prints first. An id that the list doesn't return is
// dropped, and an id given twice returns its row twice.
TDBQuery& TfrmRelContReceber::Selecionadas(const SQLRecebimentos& lista, const QList<int>& ids) {
    TDBQuery& q = NovaConsulta(QString());
    QVariantMap p = lista.Parametros;
    // Added to a copy of the list's parameters, so the caller's map is untouched. The list's own
    // statement must not use this parameter name, because insert would replace its value.
    p.insert(QStringLiteral("selecionadas"), ListaCodigos(ids));
    talvex::finance::AbrirComParametros(
        q,
        QStringLiteral("select l.* from (") + lista.Texto +
            QStringLiteral(R"() l join unnest(:selecionadas::int[]) with ordinality as sel(id, ordem) )"
                           R"(on sel.id = l."ID_VCTOVENDA" order by sel.ordem)"),
        p);
    return q;
}

namespace {

// "S-" sale, "A-" stand-alone receipt or "OS-" service order, of the row being printed.
QString codigoOrigem(const TDataSet& d) {
    // The order is the priority: the first field with a positive code decides. A row with CODVENDA
    // 0 and CODSERV 15 gives "OS-15".
    const struct {
        const char *campo, *prefixo;
    } origens[] = {{"CODVENDA", "S-"}, {"CODREC_AVULSO", "A-"}, {"CODSERV", "OS-"}};
    for (const auto& o : origens) {
        // FindField is used with a null check so that a list without one of these columns still
        // prints.
        const TField* f = d.FindField(QString::fromLatin1(o.campo));
        if (f && !f->IsNull() && f->AsInteger() > 0)
            return QString::fromLatin1(o.prefixo) + f->AsString();
    }
    return QString();
}

} // namespace

Report& TfrmRelContReceber::RelContReceber(TDataSet& lista, TDataSet& soma, const EntradaContReceber& e) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Contas a Receber"), true, Filtro::Nenhum);
    r.DataSource = &NovaFonte(lista, {QStringLiteral("VALOR"), QStringLiteral("VALORPAGO")});
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    const bool cores = opcao("OPCAO_RECEBER_SITUACAO_CORES");
    cabecalho(r, e, 34, true, true);

    using C = ColunaLista;
    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 11);
    ReportBand* linha = r.AddBand(BandType::btDetail, 6);
    // The second printed line of each instalment is a child of the first, so the two carry their
    // own backgrounds and only the first is coloured below.
    ReportBand* segunda = linha->AddChild(6);
    titulos->AddLabel(0, 0, 20, 5, QStringLiteral("Cód. Cliente"))->Font = negrito;
    titulos->AddLabel(22, 0, 100, 5, QStringLiteral("Nome do Cliente"))->Font = negrito;
    linha->AddDBText(0, 0.5, 20, 5, QStringLiteral("CODCLI"))->Font = negrito;
    linha->AddDBText(22, 0.5, 100, 5, e.CampoNome)->Font = negrito;
    ColunasDaLista(titulos, 0, linha, 0.5,
                   {{124, 30, "N° DOC/NF", "NF"},
                    {156, 24, "Vencimento", "VCTO", C::Data},
                    {182, 30, "Valor", "VALOR", C::Valor},
                    {216, 24, "Data Pagto", "DATAPAGTO", C::Data},
                    {242, largura - 242, "Valor Pg", "VALORPAGO", C::Valor}},
                   lista, negrito, normal);
    titulos->AddLabel(0, 5, 20, 5, QStringLiteral("Código"))->Font = negrito;
    auto* codigo = segunda->AddLabel(0, 0, 20, 5, QString());
    codigo->Font = normal;
    codigo->OnBeforePrint = [&lista](QString& s, bool&) { s = codigoOrigem(lista); };
    ColunasDaLista(titulos, 5, segunda, 0,
                   {{22, 40, "CPF/CNPJ", "CPF"},
                    {64, 40, "Tipo Pagamento", "TIPOPAGTO"},
                    {106, largura - 106, "Descrição do Recebimento", "DESCRICAO"}},
                   lista, negrito, normal);
    if (cores) {
        // The first line's band takes the situation's colour around its white field boxes.
        for (const auto& el : linha->Elements()) {
            el->Background = Qt::white;
            el->Height = 5;
        }
        // Taken once, so a report that prints across midnight judges every row against the same
        // day.
        const QDate hoje = DataHoje();
        linha->OnBeforePrint = [&lista, hoje](ReportBand& b, bool&) {
            b.Background = CorDaSituacao(
                SituacaoDe(lista.FieldByName(QStringLiteral("NP")).AsInteger(),
                           lista.FieldByName(QStringLiteral("VCTO")).AsDateTime().date(), hoje));
        };
    }

    // Active is tested first so that no field is read from a closed totals dataset. A negative
    // total_juros makes resumo hide the surcharge row.
    const bool acrescimosNegativos = soma.Active() && ValorDoCampo(soma, "total_juros") < Currency();
    resumo(r, soma, acrescimosNegativos);
    ReportBand* tipos = r.AddBand(BandType::btSummary, 30);
    tipos->AddLabel(0, 1, largura, 5, QStringLiteral("Totalizadores por Tipo de Pagamento "))->Font = negrito;
    const struct {
        const char *texto, *campo;
    } meios[] = {{"Dinheiro:", "total_dinheiro"},
                 {"Cheque:", "total_cheque"},
                 {"Cartão Débito:", "total_cartao_debito"},
                 {"Cartão Crédito:", "total_cartao_credito"},
                 {"Boleto:", "total_boleto"},
                 {"Depósito:", "total_deposito"},
                 {"Banco:", "total_banco"},
                 {"Integrado:", "total_integrado"}};
    int i = 0;
    for (const auto& m : meios) {
        // Fills four columns row by row. "Depósito:" has index 5, so it lands in the second column
        // (5 % 4 = 1) of the second row, at 8 + 6 = 14.
        const double x = (i % 4) * (largura / 4), topo = 8 + (i / 4) * 6;
        ++i;
        tipos->AddLabel(x, topo, 30, 5, QString::fromUtf8(m.texto))->Font = negrito;
        auto* v = tipos->AddLabel(x + 30, topo, largura / 4 - 34, 5, QString());
        v->Font = normal;
        const char* campo = m.campo;
        v->OnBeforePrint = [&soma, campo](QString& s, bool&) { s = Moeda(ValorDoCampo(soma, campo)); };
    }
    return r;
}

// Must run before anything that dereferences the three query pointers. It replaces them on each
// call and opens the customers and their totals; ZQDetRec stays without a statement until
// parcelasDoCliente fills it. The -1 stands where parcelasDoCliente passes a customer code, since
// these statements cover all the customers under the filters.
void TfrmRelContReceber::abrirAgrupado(FiltrosRecebimentos& filtros) {
    ZQAgupCliente = &NovaConsulta(QString());
    ZQSomaAgrupCliente = &NovaConsulta(QString());
    ZQDetRec = &NovaConsulta(QString());
    const QDate hoje = DataHoje();
    const SQLRecebimentos clientes =
        talvex::finance::EscreverSQLRecebimentos(filtros, QStringLiteral("relAgrupado"), -1, hoje);
    const SQLRecebimentos soma =
        talvex::finance::EscreverSQLRecebimentos(filtros, QStringLiteral("relAgrupadoSoma"), -1, hoje);
    talvex::finance::AbrirComParametros(*ZQAgupCliente, clientes.Texto, clientes.Parametros);
    talvex::finance::AbrirComParametros(*ZQSomaAgrupCliente, soma.Texto, soma.Parametros);
}

// Reopens ZQDetRec for the customer on the current row of ZQAgupCliente, so it has to be called
// while that query is positioned on the customer being printed.
void TfrmRelContReceber::parcelasDoCliente(FiltrosRecebimentos& f) {
    const SQLRecebimentos s = talvex::finance::EscreverSQLRecebimentos(
        f, QStringLiteral("lista"), ZQAgupCliente->FieldByName(QStringLiteral("CODCLI")).AsInteger(),
        DataHoje());
    talvex::finance::AbrirComParametros(*ZQDetRec, s.Texto, s.Parametros);
}

Report& TfrmRelContReceber::RLReportWA(const FiltrosRecebimentos& filtros, const EntradaContReceber& e) {
    // abrirAgrupado takes a non-const reference, so it works on a copy and the caller's filters
    // stay as they are.
    FiltrosRecebimentos f = filtros;
    abrirAgrupado(f);
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Contas a Receber"), false, Filtro::Nenhum);
    TDBQuery& clientes = *ZQAgupCliente;
    r.DataSource = &NovaFonte(clientes);
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 9);
    cabecalho(r, e, 14, true, false);

    // One line for TEL and one more for each of TEL2 and TEL3 that has digits, shaded by the customer.
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    ReportBand* b = linha;
    // TEL uses the detail band itself and the other two become its children, so a customer's lines
    // print one after another.
    for (const char* campo : {"TEL", "TEL2", "TEL3"}) {
        const QString fone = QString::fromLatin1(campo);
        if (fone != QLatin1String("TEL"))
            b = linha->AddChild(5);
        b->AddDBText(0, 0, 120, 5, e.CampoNome)->Font = normal;
        auto* numero = b->AddLabel(122, 0, largura - 122, 5, QString());
        numero->Font = normal;
        numero->OnBeforePrint = [&clientes, fone](QString& s, bool&) {
            s = SoDigitos(clientes.FieldByName(fone).AsString());
        };
        const bool sempre = fone == QLatin1String("TEL");
        // The tint comes from the customer's record number, so all lines of one customer share it.
        // The TEL line prints even without a number, which keeps every customer on the list; a
        // TEL2 holding just "-" has no digits and is skipped.
        b->OnBeforePrint = [&clientes, &r, fone, sempre](ReportBand& banda, bool& imprimir) {
            banda.Background = TintaDaLinha(r.DataSource->RecNo());
            imprimir = sempre || !SoDigitos(clientes.FieldByName(fone).AsString()).isEmpty();
        };
    }
    return r;
}

} // namespace talvex::reports
