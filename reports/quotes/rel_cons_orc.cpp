/*
 * Lays out a listing from a dataset that the caller supplies, one detail line per row, closed by a
 * count and a sum. One table of columns gives both the headings and the line texts, which keeps
 * them aligned. The texts read the caller's dataset while the report prints, so it must stay open
 * and alive until then. The sums grow as lines print and are read by the summary band at the end.
 */
#include "reports/quotes/rel_cons_orc.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelConsOrc::TfrmRelConsOrc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TfrmRelConsOrc::Montar(TDataSet& lista, const QString& legendaStatus, const QString& legendaPeriodo) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Consulta de Propostas Comerciais"), true);
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(lista);
    const double largura = r.Page.PrintableWidth();

    // Count and sum of the rows printed, from zero at each preparation.
    struct Somas {
        Currency soma_qtde, soma_total;
    };
    // Shared by the handlers, which outlive this method. Without the reset a second preparation of
    // the same report would go on from the first one's sums: 3 quotes would be counted as 6.
    auto somas = std::make_shared<Somas>();
    r.OnBeforePrint = [somas](Report&) { *somas = {}; };

    ReportBand* titulo = r.AddBand(BandType::btTitle, 18);
    Rotulo(titulo, 0, 1, largura, QStringLiteral("* * * RELATÓRIO DE PROPOSTAS COMERCIAIS * * *"), true,
           Qt::AlignHCenter)
        ->Font = FonteArial(12, true);
    CampoData(titulo, 0, 8);
    CampoHora(titulo, 40, 8, QString());
    Rotulo(titulo, 80, 8, 80, legendaStatus);
    Rotulo(titulo, 162, 8, largura - 162, legendaPeriodo);

    const auto campo = [&lista](const char* nome) { return TextoOrc(lista, nome); };
    // Start, width, heading, value and alignment of each column. The starts leave a gap of 2: the
    // first column covers 0 to 25 and the next begins at 27. The last one takes the width left
    // after 255. Each value function is copied into its label, so the table itself may end with
    // this method.
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
        Qt::Alignment alinhamento;
    } colunas[] = {
        {0, 25, "N° Proposta", [campo] { return campo("CODVENDA"); }, Qt::AlignLeft},
        {27, 90, "Cliente", [campo] { return primeiroPreenchido(campo("NOME_ORC"), campo("NOME")); },
         Qt::AlignLeft},
        {119, 45, "Telefones", [campo] { return primeiroPreenchido(campo("TEL_ORC"), campo("TEL")); },
         Qt::AlignLeft},
        {166, 25, "Emissão", [&lista] { return DataOrc(lista, "DATA"); }, Qt::AlignLeft},
        {193, 60, "Vendedor", [campo] { return campo("NOME_1"); }, Qt::AlignLeft},
        {255, largura - 255, "Valor Total", [&lista] { return Moeda(ValorOrc(lista, "TOTAL")); },
         Qt::AlignRight},
    };
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true, c.alinhamento);
        TextoCalculado(linha, c.x, 0.5, c.w, c.valor, c.alinhamento);
    }
    // Added after the line prints, while the dataset still stands on its row. A null TOTAL adds
    // zero to the sum, but the quote is still counted.
    linha->OnAfterPrint = [&lista, somas](ReportBand&) {
        somas->soma_qtde += Currency(1.0);
        somas->soma_total += ValorOrc(lista, "TOTAL");
    };

    ReportBand* soma = r.AddBand(BandType::btSummary, 8);
    soma->Borders.Top = true;
    TextoCalculado(
        soma, 0, 2, 100,
        [somas] {
            return QStringLiteral("Qtde Total de Propostas: ") + Inteiro(somas->soma_qtde.toDouble());
        },
        Qt::AlignLeft, true);
    TextoCalculado(
        soma, 102, 2, largura - 102,
        [somas] { return QStringLiteral("Valor Total de Propostas: ") + Moeda(somas->soma_total); },
        Qt::AlignRight, true);

    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    CampoPagina(rodape, largura - 30, 1);
    CampoUltimaPagina(rodape, largura - 14, 1);
    return r;
}

} // namespace talvex::reports
