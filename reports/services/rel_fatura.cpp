/*
 * Lays out the invoice of one rental order. Montar opens the order row, a count of its instalments
 * and then the instalments to bill, and walks the billed ones once to settle number, date and sum
 * before any band exists. Those three enter the bands as finished text, while the customer,
 * service and instalment cells hold lambdas that read the open queries when the report runs. So
 * the queries must outlive Montar, and the instalment cursor must be back on its first row when
 * the report is returned.
 */
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/os_comum.h"
#include "reports/services/rel_documentos_os.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// A ruled cell: a bold caption over its value.
void celula(ReportBand* b, double x, double y, double w, double h, const QString& titulo,
            std::function<QString()> valor) {
    // Everything is placed from the cell's own top: with y 10 and h 10 the caption stands at 10.5
    // and the value at 15. The value begins at half height, so h has to leave room for the 7-point
    // caption above it.
    auto* caixa = b->Add<ReportShape>(x, y, w, h);
    caixa->Shape = ReportShape::Kind::Rectangle;
    Rotulo(b, x + 1, y + 0.5, w - 2, titulo, true)->Font = FonteArial(7, true);
    Calc(b, x + 1, y + h / 2, w - 2, std::move(valor));
}

} // namespace

TfrmRelFatura::TfrmRelFatura(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelFatura::Montar(const ImpressaoFatura& e) {
    TDBQuery& os = ConsultaOrdem(*this);
    TDBQuery& parcelas = ConsultaParcelas(*this);
    // Counts the order's instalments whether selected or not. A plain count(*) returns one row
    // even when nothing matches, which is why QTDE can be read below without an IsEmpty test.
    TDBQuery& todas = NovaConsulta(
        QStringLiteral(R"(select count(*) as "QTDE" from "VCTOVENDA" where "CODSERV" = :codserv)"));
    AbrirNaOrdem({&os, &todas}, e.Ordem);
    ExigirOrdem(os, e.Ordem);
    AbrirNaOrdem({&parcelas}, e.Ordem, e.ParcelasSelecionadas);
    // Number and date of the first billed instalment (lowest PARCELA); the value is the sum of those billed.
    QString numero = QStringLiteral("0"), data;
    Currency total;
    if (!parcelas.IsEmpty()) {
        parcelas.First();
        // A null N_FATURA and an invoice without billed instalments both print "0"; only in the
        // second case does the date stay empty.
        const TField& n = parcelas.FieldByName(QStringLiteral("N_FATURA"));
        numero = n.IsNull() ? QStringLiteral("0") : n.AsString();
        data = Dia(parcelas, "DATA_FATURA");
        for (; !parcelas.Eof(); parcelas.Next())
            total += Val(parcelas, "VALOR");
        // The sum loop ran to Eof, and the instalment sub-detail below prints from this same
        // query.
        parcelas.First();
    }
    const bool temParcelas = todas.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0;
    // Copied into each cell's lambda, it refers to the query itself and not to a local of Montar,
    // so the cells can still call it after Montar has returned.
    const auto s = [&os](const char* campo) { return Txt(os, campo); };

    Report& r = NovoRelatorio(QStringLiteral("Nota Fatura"), false, Filtro::Nenhum);
    r.DefaultFont = FonteArial(9);
    const double largura = r.Page.PrintableWidth();

    ReportBand* emitente = r.AddBand(BandType::btTitle, 28);
    const BandaTimbre t = AdicionarTimbre(emitente, GrupoLogo::CnpjComoGravado, LinhaRegistro::Padrao,
                                          LinhaContato::Padrao, 0, 53);
    // Narrows the letterhead lines to keep them clear of the number box: with a printable width of
    // 190 they become 88 wide and the box starts at 145.
    for (ReportLabel* l : {t.Nome, t.Registro, t.Endereco, t.Contato})
        l->Width = largura - 55 - 47;
    t.Nome->Font = FonteArial(12, true);
    auto* caixa = emitente->Add<ReportShape>(largura - 45, 0, 45, 27);
    caixa->Shape = ReportShape::Kind::Rectangle;
    Rotulo(emitente, largura - 44, 1, 43, QStringLiteral("NOTA FATURA"), true, Qt::AlignHCenter)->Font =
        FonteArial(11, true);
    Rotulo(emitente, largura - 44, 7, 10, QStringLiteral("Nº"), true);
    Rotulo(emitente, largura - 33, 7, 32, numero, false, Qt::AlignRight);
    Rotulo(emitente, largura - 44, 14, 43, QStringLiteral("DATA EMISSÃO"), true, Qt::AlignHCenter);
    Rotulo(emitente, largura - 44, 19, 43, data, false, Qt::AlignHCenter);

    ReportBand* registros = r.AddBand(BandType::btTitle, 11);
    const double q4 = largura / 4;
    celula(registros, 0, 0, q4, 10, QStringLiteral("NATUREZA DA OPERAÇÃO"),
           [] { return QStringLiteral("Locação de Equipamentos"); });
    // A local copy that the three lambdas capture by value, since they run after this method has
    // ended.
    const EmpresaTimbre emp = Empresa();
    celula(registros, q4, 0, q4, 10, QStringLiteral("INSCRIÇÃO MUNICIPAL"), [emp] { return emp.IM; });
    celula(registros, 2 * q4, 0, q4, 10, QStringLiteral("CNPJ"), [emp] { return emp.CPF; });
    celula(registros, 3 * q4, 0, q4, 10, QStringLiteral("INSCRIÇÃO ESTADUAL"), [emp] { return emp.RG; });
    r.AddBand(BandType::btTitle, 8);

    // Three rows of cells, each 10 high. The last cell of a row takes the width left over, so the
    // printable width must exceed 170.
    ReportBand* dest = r.AddBand(BandType::btTitle, 31);
    celula(dest, 0, 0, 150, 10, QStringLiteral("NOME / RAZÃO SOCIAL DO DESTINATÁRIO"),
           [s] { return s("RAZAOSOC"); });
    celula(dest, 150, 0, largura - 150, 10, QStringLiteral("CPF/CNPJ"), [s] { return s("CPF"); });
    celula(dest, 0, 10, 110, 10, QStringLiteral("LOGRADOURO"),
           [s] { return s("RUA_1") + QStringLiteral(", ") + s("NUMERO_1"); });
    celula(dest, 110, 10, 60, 10, QStringLiteral("BAIRRO"), [s] { return s("BAIRRO_1"); });
    celula(dest, 170, 10, largura - 170, 10, QStringLiteral("CEP"), [s] { return s("CEP_1"); });
    celula(dest, 0, 20, 90, 10, QStringLiteral("MUNICÍPIO"), [s] { return s("CIDADE_CLI"); });
    celula(dest, 90, 20, 20, 10, QStringLiteral("UF"), [s] { return s("UF_CLI"); });
    celula(dest, 110, 20, 45, 10, QStringLiteral("FONE"), [s] { return s("TEL"); });
    celula(dest, 155, 20, largura - 155, 10, QStringLiteral("INSCRIÇÃO ESTADUAL"), [s] { return s("RG"); });

    ReportSubDetail* vctos = r.AddSubDetail();
    vctos->DataSource = &NovaFonte(parcelas);
    ReportBand* cab = vctos->AddBand(BandType::btHeader, 6);
    // Depends on the whole order's count, not on the billed rows: the heading stays even if the
    // selection matches no instalment, and goes only when the order has none.
    cab->Visible = temParcelas;
    Rotulo(cab, 0, 1, 60, QStringLiteral("VENCIMENTO"), true);
    ReportBand* linha = vctos->AddBand(BandType::btDetail, 6);
    linha->Columns = 4;
    linha->Borders.SetAll(true);
    Calc(linha, 1, 0.8, 22, [&parcelas] { return Dia(parcelas, "VCTO"); });
    // The amount ends 1 short of its column: at a printable width of 190 a column is 47.5 wide and
    // the cell runs from 22 to 46.5.
    Calc(
        linha, 22, 0.8, largura / 4 - 23, [&parcelas] { return Moeda(Val(parcelas, "VALOR")); }, true,
        Qt::AlignRight);
    // Left empty on purpose of spacing: it keeps a gap between the last instalment row and the
    // service description.
    ReportBand* depois = vctos->AddBand(BandType::btFooter, 8);
    (void)depois;

    ReportBand* servicos = r.AddBand(BandType::btSummary, 12);
    Rotulo(servicos, 0, 1, largura, QStringLiteral("DESCRIÇÃO DOS SERVIÇOS"), true);
    auto* desc = MemoCalc(servicos, 0, 6, largura, [s] { return s("DESC_SERV"); });
    desc->Alignment = Qt::AlignJustify | Qt::AlignTop;

    ReportBand* valor = r.AddBand(BandType::btSummary, 30);
    // Keeps the total and the receipt cells under it on one page.
    valor->KeepTogether = true;
    Rotulo(valor, 0, 2, 100, QStringLiteral("VALOR TOTAL DA FATURA"), true);
    Rotulo(valor, 100, 1, largura - 100, Moeda(total), true, Qt::AlignRight)->Font = FonteArial(11, true);
    auto* regua = valor->Add<ReportShape>(0, 9, largura, 1);
    regua->Shape = ReportShape::Kind::HorizontalLine;
    // This cell and the next return empty text, leaving a captioned box to be filled in by hand.
    celula(valor, 0, 12, 45, 14, QStringLiteral("DATA RECEBIMENTO"), [] { return QString(); });
    celula(valor, 45, 12, 115, 14, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
           [] { return QString(); });
    celula(valor, 160, 12, largura - 160, 14, QStringLiteral("Nº"), [numero] { return numero; });
    return r;
}

} // namespace talvex::reports
