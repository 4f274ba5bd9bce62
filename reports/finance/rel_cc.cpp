/*
 * Prints a current-account statement from a dataset the caller has already filled. Montar lays out
 * the title, account block, entry lines and summary, and its handlers do the arithmetic later,
 * while the report is prepared. The detail handler sorts each entry's amount into the public sums,
 * and the summary handler prints them once the entries have gone through. The handlers use both
 * this object and the dataset by reference, so both must stay alive until preparation ends.
 */
#include "reports/finance/rel_cc.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelCC::TfrmRelCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelCC::Montar(TDataSet& itens, const ContaRelatorio& conta, const QString& dataInicial,
                          const QString& dataFinal) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Conta Corrente"), false, Filtro::Nenhum);
    m_relatorio = &r;
    r.DataSource = &NovaFonte(itens, {QStringLiteral("VALOR"), QStringLiteral("saldo")});
    // The sums are members and survive a preparation, so they are cleared here; otherwise
    // preparing the report again would double them.
    r.OnBeforePrint = [this](Report&) {
        SaldoDisp = ValorProv = SaldoTotal = ValorCre = ValorDeb = Currency();
    };
    const double largura = r.Page.PrintableWidth();
    const QFont normal = ReportFont(QStringLiteral("Arial"), 9);
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    QFont sublinhado = negrito;
    sublinhado.setUnderline(true);
    // This helper captures the width by reference and is called only while Montar runs; no handler
    // keeps it.
    const auto centrado = [&](ReportBand* b, double topo, const QString& texto, const QFont& fonte) {
        return LinhaCentrada(b, largura, topo, texto, fonte);
    };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 18);
    centrado(titulo, 0, QStringLiteral("* * * RELATÓRIO DE CONTA CORRENTE * * *"),
             ReportFont(QStringLiteral("Arial"), 12, true));
    // The two dates are printed exactly as received, without parsing or checking.
    titulo
        ->AddLabel(0, 8, 110, 5,
                   QStringLiteral("Período: ") + dataInicial + QStringLiteral("   até   ") + dataFinal)
        ->Font = normal;
    CampoData(titulo, 112, 8);
    CampoHora(titulo, 152, 8);

    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 18);
    const struct {
        double x, w;
        QString texto;
    } conta1[] = {{0, 90, QStringLiteral("Titular: ") + conta.Titular},
                  {92, largura - 92, QStringLiteral("Banco: ") + conta.NomeBanco},
                  {0, 50, QStringLiteral("Nº Ag.: ") + conta.NumAg},
                  {52, 60, QStringLiteral("Nº CC: ") + conta.NumCC},
                  {114, largura - 114, QStringLiteral("Fone: ") + conta.Tel1}};
    // The first two entries, holder and bank, go on the row at 0 and the other three on the row at
    // 5. A new entry needs the loop's limit changed as well.
    for (int i = 0; i < 5; ++i)
        cabecalho->AddLabel(conta1[i].x, i < 2 ? 0 : 5, conta1[i].w, 5, conta1[i].texto)->Font = negrito;
    // The header labels and the detail fields take their positions from this array, so moving a
    // column here moves both. Indexes 2 and 3 are the money columns, which the loops below treat
    // apart.
    const struct {
        double x, w;
        const char* titulo;
    } colunas[] = {
        {0, 24, "Data"}, {26, 110, "Descrição"}, {138, 28, "Valor"}, {168, largura - 168, "Saldo"}};
    for (int i = 0; i < 4; ++i) {
        auto* l =
            cabecalho->AddLabel(colunas[i].x, 12, colunas[i].w, 5, QString::fromUtf8(colunas[i].titulo));
        l->Font = negrito;
        if (i >= 2)
            l->Alignment = Qt::AlignRight | Qt::AlignTop;
    }

    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    auto* data = linha->AddDBText(colunas[0].x, 0, colunas[0].w, 5, QStringLiteral("DATAVCTO"));
    data->DisplayMask = QStringLiteral("dd/mm/yyyy");
    auto* descricao = linha->Add<ReportDBMemo>(colunas[1].x, 0, colunas[1].w, 5);
    descricao->DataField = QStringLiteral("DESCRICAO");
    descricao->Alignment = Qt::AlignJustify | Qt::AlignTop;
    for (int i : {2, 3}) {
        ValorEmMoeda(linha, colunas[i].x, colunas[i].w, itens,
                     QString::fromLatin1(i == 2 ? "VALOR" : "saldo"))
            ->Font = negrito;
    }
    // Runs once for each entry line and reads the dataset's current row. Entries of 100.00 with
    // "S" and -30.00 with "N" give SaldoDisp 100.00, ValorProv -30.00, SaldoTotal 70.00, ValorCre
    // 100.00 and ValorDeb -30.00.
    linha->OnBeforePrint = [this, &itens](ReportBand&, bool&) {
        const Currency valor = ValorDoCampo(itens, "VALOR");
        const QString compensacao = itens.FieldByName(QStringLiteral("COMPENSACAO")).AsString();
        // A COMPENSACAO other than "N" or "S", blank included, enters neither balance but still
        // counts below. SaldoDisp plus ValorProv therefore equals SaldoTotal only when each entry
        // has one of the two letters. The sign of the amount alone decides between credit and
        // debit, and zero goes to the credits.
        if (compensacao == QLatin1String("N"))
            ValorProv += valor;
        else if (compensacao == QLatin1String("S"))
            SaldoDisp += valor;
        (valor >= Currency() ? ValorCre : ValorDeb) += valor;
        SaldoTotal += valor;
    };

    ReportBand* periodo = r.AddBand(BandType::btSummary, 34);
    centrado(periodo, 1, QStringLiteral("SALDOS DO PERÍODO"), sublinhado);
    auto* somas = centrado(periodo, 7, QString(), negrito);
    auto* creditos = centrado(periodo, 12, QString(), negrito);
    centrado(periodo, 20, QStringLiteral("SALDOS ATUAIS"), sublinhado);
    // These balances come from the account passed in and are fixed at layout; they need not match
    // the sums of the listed entries printed above them.
    centrado(periodo, 26,
             QStringLiteral("Saldo Disp.: ") + Moeda(conta.SaldoDisp) + QStringLiteral("    Provisionado: ") +
                 Moeda(conta.ValorProv) + QStringLiteral("    Saldo Total: ") + Moeda(conta.SaldoTotal),
             sublinhado);
    // The captions are set here because the sums are still incomplete when Montar returns. Debits
    // keep their minus sign.
    periodo->OnBeforePrint = [this, somas, creditos](ReportBand&, bool&) {
        somas->Caption = QStringLiteral("Saldo Disp.: ") + Moeda(SaldoDisp) +
                         QStringLiteral("    Provisionado: ") + Moeda(ValorProv) +
                         QStringLiteral("    Saldo Total: ") + Moeda(SaldoTotal);
        creditos->Caption = QStringLiteral("Total Crédito: ") + Moeda(ValorCre) +
                            QStringLiteral("    Total Débito: ") + Moeda(ValorDeb);
    };

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
