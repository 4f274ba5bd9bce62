/*
 * Lays out the purchase-order list as a report with one level: a title, column heads and a ruled
 * line for each order. Montar binds the caller's dataset and registers closures that read its
 * current row as the line prints, so the dataset must stay open and alive until the report has
 * been printed. The text from LinhaStatus decides both whether the title shows a status and how
 * tall the title band is.
 */
#include "reports/purchases/rel_cons_pedido_compra.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/finance/recibo_layout.h"
#include "reports/quotes/orcamento_impresso.h"

namespace talvex::reports {

using namespace talvex::report;

TfrmRelConsPedido_Compra::TfrmRelConsPedido_Compra(TDBConnection& conexao, const TDataSet& empresa,
                                                   TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

QString TfrmRelConsPedido_Compra::LinhaStatus(int status) {
    switch (status) {
    case 3:
        return QStringLiteral("Status: EM ABERTO");
    case 4:
        return QStringLiteral("Status: PARCIAL");
    case 5:
        return QStringLiteral("Status: FINALIZADO");
    // The choices 0, 1, 2 and 6, and a number outside the range, end here; the empty text makes
    // Montar leave the status line out.
    default:
        return QString();
    }
}

Report& TfrmRelConsPedido_Compra::Montar(TDataSet& lista, int status) {
    Report& r = NovoRelatorio(QStringLiteral("Relatório de Pedidos de Compras"));
    r.DefaultFont = FonteArial(8);
    r.DataSource = &NovaFonte(lista);
    const double largura = r.Page.PrintableWidth();

    const QString linhaStatus = LinhaStatus(status);
    // The status label starts at 13, so the band needs 5 more, 18 in all, when there is one;
    // otherwise it stops at 13 and leaves no gap above the column heads.
    ReportBand* titulo = r.AddBand(BandType::btTitle, linhaStatus.isEmpty() ? 13 : 18);
    Rotulo(titulo, 0, 1, largura, QStringLiteral("* * * RELATÓRIO DE PEDIDOS DE COMPRAS * * *"), true,
           Qt::AlignHCenter)
        ->Font = FonteArial(12, true);
    CampoData(titulo, 0, 8);
    CampoHora(titulo, 40, 8, QString());
    if (!linhaStatus.isEmpty())
        Rotulo(titulo, 0, 13, largura, linhaStatus, true);

    const auto campo = [&lista](const char* nome) {
        return [&lista, nome] { return TextoOrc(lista, nome); };
    };
    // The second and third phone have an empty title, so the single head "Telefones" stands for
    // the three columns from 104 to 178.
    const struct {
        double x, w;
        const char* titulo;
        std::function<QString()> valor;
    } colunas[] = {
        {0, 20, "Data Emissão", [&lista] { return DataOrc(lista, "DATA"); }},
        {22, 14, "N° Ped.", campo("CODPEDIDO")},
        {38, 64, "Fornecedor", campo("RAZAOSOC")},
        {104, 24, "Telefones", campo("TEL")},
        {129, 24, "", campo("TEL2")},
        {154, 24, "", campo("TEL3")},
        {179, largura - 179, "Contato", campo("CONTATO")},
    };
    ReportBand* cabecalho = r.AddBand(BandType::btColumnHeader, 6);
    cabecalho->Borders.Top = cabecalho->Borders.Bottom = true;
    ReportBand* linha = r.AddBand(BandType::btDetail, 5);
    linha->Borders.Bottom = true;
    for (const auto& c : colunas) {
        // Tests the first character, so a column without a title gets no head but still prints its
        // value. The title may be empty but must not be null.
        if (*c.titulo)
            Rotulo(cabecalho, c.x, 1, c.w, QString::fromUtf8(c.titulo), true);
        TextoCalculado(linha, c.x, 0.5, c.w, c.valor);
    }

    RodapePaginas(r);
    return r;
}

} // namespace talvex::reports
