// The receivables grouped by customer: plain, as a month grid, as collection coupons, or condensed.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/finance/rel_cont_receber.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;
using talvex::finance::FiltrosRecebimentos;

namespace {

// The amounts of a customer row, the same three fields that linhaDoCliente sets out as value
// columns.
const QStringList kTotaisCliente{QStringLiteral("total_valor"), QStringLiteral("total_pago"),
                                 QStringLiteral("total_receber")};
// Shared by the two layouts that print instalments, agrupado and condensado.
const QStringList kValoresParcela{QStringLiteral("VALOR"), QStringLiteral("VALORPAGO")};

// "RUA, NUMERO, BAIRRO" and "TEL, TEL2, TEL3" of the customer row.
void enderecoEFones(ReportBand* b, double topo, double largura, const TDataSet& c, const QFont& fonte) {
    auto* endereco = b->AddLabel(0, topo, 110, 5, QString());
    auto* fones = b->AddLabel(112, topo, largura - 112, 5, QString());
    endereco->Font = fones->Font = fonte;
    // Holds the dataset by reference and is copied into both callbacks, so each reads the customer
    // being printed and not the one current while the report is built.
    const auto v = [&c](const char* campo) { return c.FieldByName(QString::fromLatin1(campo)).AsString(); };
    // The separators are fixed, so an empty field leaves its commas: a customer without a number
    // prints as "RUA, , BAIRRO". The phones below behave alike.
    endereco->OnBeforePrint = [v](QString& s, bool&) {
        s = v("RUA") + QStringLiteral(", ") + v("NUMERO") + QStringLiteral(", ") + v("BAIRRO");
    };
    fones->OnBeforePrint = [v](QString& s, bool&) {
        s = v("TEL") + QStringLiteral(", ") + v("TEL2") + QStringLiteral(", ") + v("TEL3");
    };
}

// Judges the row on which the instalment query stands, so it belongs in print callbacks, after
// parcelasDoCliente has opened that query.
SituacaoParcela situacao(const TDataSet& d, const QDate& hoje) {
    return SituacaoDe(d.FieldByName(QStringLiteral("NP")).AsInteger(),
                      d.FieldByName(QStringLiteral("VCTO")).AsDateTime().date(), hoje);
}

// The customer's row: code (grouped layout, shaded) and name, the three totals, address and phones.
void linhaDoCliente(Report& r, const TDataSet& clientes, const QString& campoNome, bool agrupado) {
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportBand* titulos = r.AddBand(BandType::btColumnHeader, 6);
    ReportBand* linha = r.AddBand(BandType::btDetail, 11);
    // Keeps the name and totals on the same page as the address and phones below them.
    linha->KeepTogether = true;
    // The name gives way to the code column when there is one. It takes 22 to 102 in the grouped
    // layout and 0 to 102 otherwise, so in both it ends before the totals, which start at 104.
    const double nome = agrupado ? 22 : 0;
    if (agrupado) {
        linha->Background = QColor(0xE0, 0xE0, 0xE0);
        titulos->AddLabel(0, 0, 20, 5, QStringLiteral("Cód. Cliente"))->Font = negrito;
        linha->AddDBText(0, 0, 20, 5, QStringLiteral("CODCLI"))->Font = negrito;
    }
    titulos->AddLabel(nome, 0, 102 - nome, 5, QStringLiteral("Nome do Cliente"))->Font = negrito;
    linha->AddDBText(nome, 0, 102 - nome, 5, campoNome)->Font = negrito;
    using C = ColunaLista;
    ColunasDaLista(titulos, 0, linha, 0,
                   {{104, 30, "Valor Total", "total_valor", C::Valor},
                    {136, 30, "Valor Recebido", "total_pago", C::Valor},
                    {168, largura - 168, "Valor a Receber", "total_receber", C::Valor}},
                   clientes, negrito, agrupado ? negrito : normal);
    // Starts below the 5 units of the name line and ends at 10.5, within the band's 11.
    enderecoEFones(linha, 5.5, largura, clientes, normal);
}

} // namespace

// Opens the queries, lets one of the two layouts add its bands, then adds the totals. Both layouts
// dereference the query pointers, so abrirAgrupado has to come first. The filters are copied
// because it takes them by non-const reference.
Report& TfrmRelContReceber::RelContReceberAgrup(const FiltrosRecebimentos& filtros,
                                                const EntradaContReceber& e, bool parcelas, bool sintetico) {
    FiltrosRecebimentos f = filtros;
    abrirAgrupado(f);
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Contas a Receber"), false, Filtro::Nenhum);
    r.DataSource = &NovaFonte(*ZQAgupCliente, kTotaisCliente);
    // The company options are read for the grouped layout alone; the condensed one uses the
    // situation colours whatever they say.
    if (sintetico)
        condensado(r, f, e, parcelas);
    else
        agrupado(r, f, e, parcelas, opcao("OPCAO_RECEBER_SITUACAO_CORES"),
                 opcao("OPCAO_RECEBER_CUPOM_COBRANCA"));
    // The surcharge row is hidden when its total is negative. Active is tested first so that a
    // closed query isn't read.
    resumo(r, *ZQSomaAgrupCliente,
           ZQSomaAgrupCliente->Active() && ValorDoCampo(*ZQSomaAgrupCliente, "total_juros") < Currency());
    return r;
}

// Lays out header and customer row, then, if asked, the instalments in one of three forms. cores
// is tested before cupom, so with both on the month grid is printed.
void TfrmRelContReceber::agrupado(Report& r, FiltrosRecebimentos f, const EntradaContReceber& e,
                                  bool parcelas, bool cores, bool cupom) {
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    TDBQuery& clientes = *ZQAgupCliente;
    TDBQuery& det = *ZQDetRec;
    // The coupons' header carries the company logo (its tax id's digits).
    ReportBand* topo = cabecalho(r, e, cupom ? 100 : 32, false, true);
    if (cupom) {
        // With a height of 100 the header's title starts at 78, which leaves the space above it
        // for the letterhead. Its text labels are hidden and only the logo stays, 50 high.
        const BandaTimbre t =
            AdicionarTimbre(topo, GrupoLogo::SoDigitos, LinhaRegistro::Padrao, LinhaContato::Padrao, 0, 60);
        // The letterhead's pointers are checked because an element may be absent.
        for (ReportLabel* l : {t.Nome, t.Registro, t.Endereco, t.Contato})
            if (l)
                l->Visible = false;
        if (t.Logo)
            t.Logo->Height = 50;
    }

    linhaDoCliente(r, clientes, e.CampoNome, true);
    // Without instalments no sub-detail exists, so parcelasDoCliente never runs and ZQDetRec stays
    // unopened.
    if (!parcelas)
        return;

    ReportSubDetail* sub = r.AddSubDetail();
    sub->DataSource = &NovaFonte(det, kValoresParcela);
    // Runs before each customer's sub-detail and loads that customer's instalments. The lambda
    // keeps its own copy of the filters, as f ends with this method, and is mutable because
    // parcelasDoCliente takes them by non-const reference.
    sub->OnBeforePrint = [this, f](ReportSubDetail&, bool&) mutable { parcelasDoCliente(f); };
    const QDate hoje = DataHoje();
    if (cores) {
        gradeDeMeses(*sub, det, largura, hoje);
        return;
    }
    if (cupom) {
        cuponsDeCobranca(*sub, det, e, largura);
        return;
    }
    using C = ColunaLista;
    ReportBand* cab = sub->AddBand(BandType::btColumnHeader, 11);
    LinhaCentrada(cab, largura, 0, QStringLiteral("PARCELAS"), negrito);
    ReportBand* parc = sub->AddBand(BandType::btDetail, 5);
    ColunasDaLista(cab, 6, parc, 0,
                   {{0, 22, "Cód. Saída", "CODVENDA"},
                    {24, 28, "N° DOC/NF", "NF"},
                    {54, 24, "Vencimento", "VCTO", C::Data},
                    {80, 24, "Data Pagto", "DATAPAGTO", C::Data},
                    {106, 30, "", "VALOR", C::Valor},
                    {138, 30, "", "VALORPAGO", C::Valor}},
                   det, negrito, normal);
    // The note has a child band of its own, so an instalment without one takes no extra line.
    ReportBand* obs = parc->AddChild(5);
    auto* texto = obs->AddLabel(24, 0, largura - 24, 5, QString());
    texto->Font = normal;
    obs->OnBeforePrint = [&det, texto](ReportBand&, bool& imprimir) {
        const QString o = det.FieldByName(QStringLiteral("OBS")).AsString();
        // Trimming serves only the test: a note made of spaces prints nothing, while a real one
        // prints exactly as stored.
        imprimir = !o.trimmed().isEmpty();
        texto->Caption = QStringLiteral("Obs.: ") + o;
    };
}

// A month grid: each cell the month over the amount in the situation's colour.
void TfrmRelContReceber::gradeDeMeses(ReportSubDetail& sub, TDBQuery& det, double largura,
                                      const QDate& hoje) {
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportBand* celula = sub.AddBand(BandType::btDetail, 11);
    // Each instalment fills one cell, seven to a row, so the eighth starts a new row. Cells follow
    // the query's rows, not the calendar: two instalments due in the same month give two cells
    // with the same heading.
    celula->Columns = 7;
    const double w = largura / 7;
    // The label is 1 unit narrower than its cell and starts at 0.5, so neighbouring black headings
    // don't touch. For a printable width of 196, w is 28 and the label 27.
    auto* mes = celula->AddLabel(0.5, 0.5, w - 1, 5, QString());
    mes->Font = negrito;
    mes->Color = Qt::white;
    mes->Background = Qt::black;
    mes->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    mes->OnBeforePrint = [&det](QString& s, bool&) {
        s = MesAno(det.FieldByName(QStringLiteral("VCTO")).AsDateTime().date());
    };
    auto* valor = celula->AddLabel(0.5, 5.5, w - 1, 5, QString());
    valor->Font = negrito;
    valor->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Colour and amount both depend on the situation, so it is worked out once per cell here
    // instead of in a callback of the label. A paid instalment shows what was paid, the others
    // what is due.
    celula->OnBeforePrint = [&det, valor, hoje](ReportBand&, bool&) {
        const SituacaoParcela s = situacao(det, hoje);
        valor->Color = CorDaSituacao(s);
        valor->Caption = Moeda(ValorDoCampo(det, s == SituacaoParcela::Paga ? "VALORPAGO" : "VALOR"));
    };
}

// One collection coupon per instalment, with the stub the collector keeps.
void TfrmRelContReceber::cuponsDeCobranca(ReportSubDetail& sub, TDBQuery& det, const EntradaContReceber& e,
                                          double largura) {
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    ReportBand* c = sub.AddBand(BandType::btDetail, 42);
    c->KeepTogether = true;
    c->Borders.Top = c->Borders.Bottom = true;
    // The right-hand 60 units form the stub; the widths of the customer, blank lines and note are
    // derived from this so that they end 2 units before it.
    const double stub = largura - 60;
    // Places a bold caption 30 wide and the value in the rest of w. It captures by reference,
    // which works because it is only called while this method runs.
    const auto campo = [&](double x, double y, double w, const QString& rotulo, const QString& nome,
                           bool moeda = false) {
        c->AddLabel(x, y, 30, 5, rotulo)->Font = negrito;
        if (moeda) {
            auto* v = c->AddLabel(x + 30, y, w - 30, 5, QString());
            v->Font = normal;
            // nome is copied here, since this callback runs long after the string passed to campo
            // is gone.
            v->OnBeforePrint = [&det, nome](QString& s, bool&) {
                s = Moeda(det.FieldByName(nome).AsCurrency());
            };
            return;
        }
        auto* t = c->AddDBText(x + 30, y, w - 30, 5, nome);
        t->Font = normal;
        // The due date is the only date among these fields, so the mask is set by name.
        if (nome == QLatin1String("VCTO"))
            t->DisplayMask = QStringLiteral("dd/mm/yyyy");
    };
    c->AddLabel(0, 2, 30, 5, QStringLiteral("Cliente"))->Font = negrito;
    c->AddDBText(30, 2, stub - 32, 5, e.CampoNome)->Font = normal;
    campo(0, 8, 70, QStringLiteral("Cód. Saída"), QStringLiteral("CODVENDA"));
    campo(72, 8, 60, QStringLiteral("Vencimento"), QStringLiteral("VCTO"));
    campo(0, 14, 90, QStringLiteral("Valor a Receber"), QStringLiteral("VALOR"), true);
    c->AddLabel(0, 20, stub - 2, 5, QStringLiteral("Valor Recebido: ____________________"))->Font = normal;
    c->AddLabel(0, 26, stub - 2, 5, QStringLiteral("Data: ____/____/________"))->Font = normal;
    auto* obs = c->AddLabel(0, 32, stub - 2, 5, QString());
    obs->Font = normal;
    // The "Obs.: " caption prints even when there is no note, unlike in the plain layout, so
    // coupons keep the same shape.
    obs->OnBeforePrint = [&det](QString& s, bool&) {
        s = QStringLiteral("Obs.: ") + det.FieldByName(QStringLiteral("OBS")).AsString();
    };
    // The stub the collector keeps.
    const BandaTimbre t =
        AdicionarTimbre(c, GrupoLogo::SoDigitos, LinhaRegistro::Padrao, LinhaContato::Padrao, 1, 24);
    // Only the logo of the letterhead is wanted on the stub, so its texts are hidden.
    for (ReportLabel* l : {t.Nome, t.Registro, t.Endereco, t.Contato})
        if (l)
            l->Visible = false;
    if (t.Logo) {
        // Moves the logo to the stub's column and shrinks it, as the receipt's own text starts at
        // 12.
        t.Logo->Left = stub;
        t.Logo->Height = 10;
    }
    c->AddLabel(stub, 12, 60, 5, QStringLiteral("Recibo de Pagamento"))->Font = negrito;
    c->AddLabel(stub, 17, 22, 5, QStringLiteral("Cód. Saída:"))->Font = negrito;
    c->AddDBText(stub + 22, 17, 38, 5, QStringLiteral("CODVENDA"))->Font = normal;
    c->AddLabel(stub, 23, 60, 5, QStringLiteral("Valor Recebido"))->Font = normal;
    c->AddLabel(stub, 27, 60, 5, QString(14, u'_'))->Font = normal;
    c->AddLabel(stub, 32, 60, 5, QStringLiteral("Rubr. Cobrador"))->Font = normal;
    c->AddLabel(stub, 36, 60, 5, QString(14, u'_'))->Font = normal;
}

// The compact layout: a header without the filter text, customers without code or shading and, if
// asked, their instalments in a tight grid. It relies on abrirAgrupado having set the query
// pointers.
void TfrmRelContReceber::condensado(Report& r, FiltrosRecebimentos f, const EntradaContReceber& e,
                                    bool parcelas) {
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 8);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 8, true);
    TDBQuery& clientes = *ZQAgupCliente;
    TDBQuery& det = *ZQDetRec;
    cabecalho(r, e, 14, true, false);
    linhaDoCliente(r, clientes, e.CampoNome, false);
    if (!parcelas)
        return;
    // Five instalments a row, each its due date and amount in the situation's colour.
    ReportSubDetail* sub = r.AddSubDetail();
    sub->DataSource = &NovaFonte(det, kValoresParcela);
    // Loads the instalments of the customer being printed, from a copy of the filters that
    // outlives this method.
    sub->OnBeforePrint = [this, f](ReportSubDetail&, bool&) mutable { parcelasDoCliente(f); };
    ReportBand* celula = sub->AddBand(BandType::btDetail, 5);
    celula->Columns = 5;
    const double w = largura / 5;
    auto* vcto = celula->AddDBText(0, 0, 17, 5, QStringLiteral("VCTO"));
    vcto->DisplayMask = QStringLiteral("dd/mm/yyyy");
    // The amount begins where the 17-wide date ends and stops 1 unit before the next cell. For a
    // printable width of 190, w is 38 and the amount runs from 17 to 37.
    auto* valor = celula->AddLabel(17, 0, w - 18, 5, QString());
    vcto->Font = valor->Font = normal;
    const QDate hoje = DataHoje();
    // The date prints itself from VCTO and only takes its colour here. The amount is VALOR in
    // every situation, whereas gradeDeMeses switches to VALORPAGO for paid instalments.
    celula->OnBeforePrint = [&det, vcto, valor, hoje](ReportBand&, bool&) {
        const QColor cor = CorDaSituacao(situacao(det, hoje));
        vcto->Color = valor->Color = cor;
        valor->Caption = Moeda(ValorDoCampo(det, "VALOR"));
    };
}

} // namespace talvex::reports
