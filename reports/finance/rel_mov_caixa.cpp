/*
 * Lays out the movement report of one cash session. Montar creates the report through the Impresso
 * base, hangs the caller's entry list on it as data source, then adds the title, the optional
 * entry columns, the summary and the page footer. LinhasSaldos turns the session's sums into the
 * three balance lines of the summary and needs no instance, so the same text can be had without
 * building a report. The session figures are turned into text while Montar runs, whereas the
 * letterhead is filled in when its band prints.
 */
#include "reports/finance/rel_mov_caixa.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/elementos.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelMovCaixa::TfrmRelMovCaixa(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The first two balances are printed as the caller holds them, but the current total is worked out
// here. With opening 100 cash and 20 cheque, credits 50 and 30 and debits 40 and 10, credit is
// 200, debit 50 and the current total 150. The last line therefore adds up only if SaldoDinheiro
// and SaldoCheque come from the same movement sums.
QStringList TfrmRelMovCaixa::LinhasSaldos(const CaixaRelatorio& c) {
    const Currency debito = c.DinheiroDebito + c.ChequeDebito;
    // Both opening balances count as credit, so the current total is opening plus movement.
    const Currency credito = c.TrocoIni + c.DinheiroCredito + c.ChequeCredito + c.SaldoInicialCheque;
    return {QStringLiteral("Saldo Inicial Dinheiro: ") + Moeda(c.TrocoIni) +
                QStringLiteral(" + Saldo Inicial Cheque: ") + Moeda(c.SaldoInicialCheque) +
                QStringLiteral(" = Saldo Inicial Total: ") + Moeda(c.TrocoIni + c.SaldoInicialCheque),
            QStringLiteral("Total Débito: ") + Moeda(debito) + QStringLiteral("    Total Crédito: ") +
                Moeda(credito),
            QStringLiteral("Saldo Atual Dinheiro: ") + Moeda(c.SaldoDinheiro) +
                QStringLiteral(" + Saldo Atual Cheque: ") + Moeda(c.SaldoCheque) +
                QStringLiteral(" = Saldo Atual Total: ") + Moeda(credito - debito)};
}

Report& TfrmRelMovCaixa::Montar(TDataSet& lancamentos, const CaixaRelatorio& caixa, bool sintetico) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Movimento de Caixa"), false, Filtro::Nenhum);
    m_relatorio = &r;
    r.DataSource = &NovaFonte(lancamentos, {QStringLiteral("VALOR"), QStringLiteral("saldo")});
    // Read after NovoRelatorio, which sets the paper, orientation and margins the width depends
    // on.
    const double largura = r.Page.PrintableWidth();
    const QFont negrito = ReportFont(QStringLiteral("Arial"), 9, true);
    const auto centrado = [&](ReportBand* b, double topo, const QString& texto, const QFont& fonte) {
        return LinhaCentrada(b, largura, topo, texto, fonte);
    };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 44);
    // The band is 44 high, so the four letterhead lines take the full step of 5 and end at 20,
    // clear of the heading at 26.
    AdicionarTimbre(titulo, GrupoLogo::SoGeral, LinhaRegistro::Padrao, LinhaContato::Padrao, 0, 30);
    QFont tituloFonte = ReportFont(QStringLiteral("Arial"), 12, true);
    tituloFonte.setUnderline(true);
    centrado(titulo, 26, QStringLiteral("RELATÓRIO DE MOVIMENTO DE CAIXA"), tituloFonte);
    // A null date gives empty text, so an open session prints its period with nothing after "até".
    const auto dataHora = [](const QDateTime& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
    };
    titulo->AddLabel(0, 34, 110, 5,
                     QStringLiteral("Período: ") + dataHora(caixa.DataAb) + QStringLiteral(" até ") +
                         dataHora(caixa.DataFe));
    CampoData(titulo, 112, 34);
    CampoHora(titulo, 152, 34);

    // Position, heading and field of each column, shared by the heading band and the detail band
    // so that they stay aligned. The last column takes whatever width is left after 178. The loop
    // below counts six entries and picks out columns by index, so a change of order must be
    // followed there.
    const struct {
        double x, w;
        const char *titulo, *campo;
    } colunas[] = {{0, 18, "Código", "CODDESPCAIXA"},
                   {20, 24, "Emissão", "DATA"},
                   {46, 90, "Descrição", "DESCRICAO"},
                   {138, 26, "Valor", "VALOR"},
                   {166, 10, "D/C", "DC"},
                   {178, largura - 178, "Saldo", "saldo"}};
    // The synthetic layout keeps the list as the report's source but prints no line of it.
    if (!sintetico) {
        ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
        ReportBand* linha = r.AddBand(BandType::btDetail, 5);
        for (int i = 0; i < 6; ++i) {
            // Indexes 3 and 5 are VALOR and saldo, the two fields also named as currency in the
            // data source.
            const bool valor = i == 3 || i == 5;
            auto* l =
                cabecalho->AddLabel(colunas[i].x, 0, colunas[i].w, 5, QString::fromUtf8(colunas[i].titulo));
            l->Font = negrito;
            const QString campo = QString::fromLatin1(colunas[i].campo);
            if (valor) {
                l->Alignment = Qt::AlignRight | Qt::AlignTop;
                ValorEmMoeda(linha, colunas[i].x, colunas[i].w, lancamentos, campo)->Font = negrito;
                continue;
            }
            if (i == 2) {
                auto* m = linha->Add<ReportDBMemo>(colunas[i].x, 0, colunas[i].w, 5);
                m->DataField = campo;
                continue;
            }
            auto* t = linha->AddDBText(colunas[i].x, 0, colunas[i].w, 5, campo);
            if (i == 1)
                t->DisplayMask = QStringLiteral("dd/mm/yyyy");
        }
    }

    ReportBand* resumo = r.AddBand(BandType::btSummary, 40);
    const QStringList saldos = LinhasSaldos(caixa);
    // Three lines at 2, 8 and 14 leave room above the signature rule at 28; a fourth or fifth line
    // would still clear it, a sixth would not.
    for (int i = 0; i < saldos.size(); ++i)
        centrado(resumo, 2 + i * 6, saldos[i], negrito);
    centrado(resumo, 28, QString(46, u'_'), negrito);
    centrado(resumo, 33, QStringLiteral("Assinatura do Responsável"), negrito);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 7);
    CampoPagina(rodape, largura - 40, 1);
    CampoUltimaPagina(rodape, largura - 18, 1);
    return r;
}

} // namespace talvex::reports
