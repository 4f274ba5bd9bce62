/*
 * Prints one sale as a small order form, straight to the printer or to a file. Montar loads the
 * sale into m_dados and lays out the bands: what belongs to the whole sale is written into the
 * labels at once, while instalment and item lines are filled by handlers that read m_dados row by
 * row at print time. ImprimirDireto then sends the report that Montar left in m_relatorio, so
 * Montar has to be called first.
 */
#include "platform/base/format_settings.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"
#include "reports/finance/recibo_layout.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/sales/rel_venda.h"

namespace talvex::reports {

using namespace talvex::report;

TFrmReportSaidasL1::TFrmReportSaidasL1(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

// The handlers reach the sale through the m_dados member, so it has to stay unchanged until
// printing is over; a further Montar on this object replaces what an earlier report would read.
Report& TFrmReportSaidasL1::Montar(int codVenda) {
    m_dados = LerDadosRelVenda(Conexao(), codVenda);
    const DadosRelVenda& d = m_dados;
    // A form smaller than the sheet: printed unscaled at the sheet's corner, graphically.
    Report& r = NovoRelatorio(QStringLiteral("Orçamento de Materiais"), false, Filtro::Nenhum);
    m_relatorio = &r;
    r.Page.Paper = PaperSize::Custom;
    r.Page.PaperWidth = 131;
    r.Page.PaperHeight = 139;
    r.Page.ForcePaperEmulation = true;
    r.DefaultFont = FonteArial(8);
    // Taken after the paper is set, since it depends on the page; the cells at the right edge get
    // their width from it.
    const double largura = r.Page.PrintableWidth();

    ReportBand* topo = r.AddBand(BandType::btHeader, 12);
    auto* titulo =
        Rotulo(topo, 0, 0, largura, QStringLiteral("Orçamento de Materiais"), true, Qt::AlignHCenter);
    titulo->Font = FonteArial(11, true);
    CampoData(topo, 0, 6, QStringLiteral("DATA/HORA: "));
    CampoHora(topo, 38, 6, QString());
    Rotulo(topo, 70, 6, largura - 70, QStringLiteral("Pedido: ") + QString::number(d.CodVenda), true,
           Qt::AlignRight);

    ReportBand* cliente = r.AddBand(BandType::btHeader, 16);
    cliente->Borders.Top = true;
    Rotulo(cliente, 0, 1, 75, QStringLiteral("Cliente: ") + d.Nome);
    Rotulo(cliente, 76, 1, largura - 76, QStringLiteral("Vendedor: ") + d.Vendedor);
    Rotulo(cliente, 0, 5.5, 75, QStringLiteral("Endereço: ") + d.Rua + u' ' + d.Numero);
    Rotulo(cliente, 76, 5.5, largura - 76, QStringLiteral("Bairro: ") + d.Bairro);
    Rotulo(cliente, 0, 10, 55, QStringLiteral("Cidade: ") + d.Cidade);
    Rotulo(cliente, 56, 10, 18, QStringLiteral("U.F.: ") + d.UF);
    Rotulo(cliente, 76, 10, largura - 76, QStringLiteral("Telefone: ") + d.Tel);

    ReportSubDetail* parcelas = r.AddSubDetail();
    // Without instalments the whole block goes, its heading included.
    parcelas->Visible = !d.Parcelas.isEmpty();
    // No data source here: the report asks for row numbers from 1 and the handler answers whether
    // the list has that row. With 3 instalments rows 1 to 3 are given and 4 ends the list, hence
    // RecNo() - 1 as the index below.
    parcelas->OnNeedData = [this](int recNo) { return recNo <= int(m_dados.Parcelas.size()); };
    ReportBand* cabParcelas = parcelas->AddBand(BandType::btHeader, 5.5);
    cabParcelas->Borders.Top = true;
    Rotulo(cabParcelas, 0, 1, 10, QStringLiteral("Parc."), true);
    Rotulo(cabParcelas, 11, 1, 20, QStringLiteral("Vencimento"), true);
    Rotulo(cabParcelas, 32, 1, 22, QStringLiteral("Valor"), true, Qt::AlignRight);
    // The payment form is that of the first instalment. The test is needed because first() must
    // not be called on an empty list.
    Rotulo(cabParcelas, 56, 1, largura - 56,
           QStringLiteral("Forma Pagto: ") +
               (d.Parcelas.isEmpty() ? QString() : d.Parcelas.first().FormaPagto),
           true);
    ReportBand* parcela = parcelas->AddBand(BandType::btDetail, 4.5);
    auto* pNum = Rotulo(parcela, 0, 0, 10, QString());
    auto* pVcto = Rotulo(parcela, 11, 0, 20, QString());
    auto* pValor = Rotulo(parcela, 32, 0, 22, QString(), false, Qt::AlignRight);
    auto* pTipo = Rotulo(parcela, 56, 0, 40, QString());
    auto* pPago = Rotulo(parcela, 97, 0, largura - 97, QString());
    parcela->OnBeforePrint = [this, parcelas, pNum, pVcto, pValor, pTipo, pPago](ReportBand&, bool&) {
        const DadosRelVenda::Parcela& p = m_dados.Parcelas[parcelas->RecNo() - 1];
        pNum->Caption = QString::number(p.Numero);
        pVcto->Caption = p.Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        pValor->Caption = Moeda(p.Valor);
        pTipo->Caption = p.TipoPagto;
        pPago->Caption = QStringLiteral("PG: ") + p.PagtoEfetivado;
    };

    ReportSubDetail* itens = r.AddSubDetail();
    itens->OnNeedData = [this](int recNo) { return recNo <= int(m_dados.Itens.size()); };
    ReportBand* cabItens = itens->AddBand(BandType::btHeader, 5.5);
    cabItens->Borders.Top = cabItens->Borders.Bottom = true;
    Rotulo(cabItens, 0, 1, 14, QStringLiteral("Qtde"), true, Qt::AlignRight);
    Rotulo(cabItens, 16, 1, 60, QStringLiteral("Descrição do Produto"), true);
    Rotulo(cabItens, 77, 1, 22, QStringLiteral("Valor Unit."), true, Qt::AlignRight);
    Rotulo(cabItens, 100, 1, largura - 100, QStringLiteral("Valor Total"), true, Qt::AlignRight);
    ReportBand* item = itens->AddBand(BandType::btDetail, 4.5);
    auto* iQtde = Rotulo(item, 0, 0, 14, QString(), false, Qt::AlignRight);
    auto* iDesc = item->Add<ReportMemo>(16, 0, 60, 4.5);
    auto* iPreco = Rotulo(item, 77, 0, 22, QString(), false, Qt::AlignRight);
    auto* iTotal = Rotulo(item, 100, 0, largura - 100, QString(), false, Qt::AlignRight);
    item->OnBeforePrint = [this, itens, iQtde, iDesc, iPreco, iTotal](ReportBand&, bool&) {
        const DadosRelVenda::Item& i = m_dados.Itens[itens->RecNo() - 1];
        // Three decimals with the Brazilian comma: 2.5 prints as 2,500.
        iQtde->Caption = FormatFloat(QStringLiteral("0.000"), i.Qtde.toDouble(), TFormatSettings::Brazil());
        iDesc->Lines = QStringList{i.Descricao};
        iPreco->Caption = Moeda(i.Preco);
        iTotal->Caption = Moeda(i.Total);
    };

    ReportBand* resumo = r.AddBand(BandType::btSummary, 14);
    resumo->Borders.Top = true;
    // The number of item lines, not of pieces: two lines of 10 each print 2.
    Rotulo(resumo, 0, 1, 40, QString::number(d.Itens.size()));
    // The sale's Total as read, not a sum of the lines above.
    Rotulo(resumo, 50, 1, largura - 50, QStringLiteral("TOTAL: ") + Moeda(d.Total), true, Qt::AlignRight);
    Rotulo(resumo, 0, 8, largura,
           QStringLiteral("Assinatura do Cliente:______________________________________________"));
    ReportBand* rodape = r.AddBand(BandType::btFooter, 5);
    CampoPagina(rodape, largura - 28, 0.5);
    CampoUltimaPagina(rodape, largura - 12, 0.5, QStringLiteral("-"));
    return r;
}

// Without a file name the report goes through Imprimir; with one it is prepared here and handed to
// PrintReport with the name in the job.
void TFrmReportSaidasL1::ImprimirDireto(const QString& arquivoImpressora) {
    if (arquivoImpressora.isEmpty()) {
        Imprimir(*m_relatorio);
        return;
    }
    talvex::ui::PrintJob job;
    job.OutputFile = arquivoImpressora;
    m_relatorio->Prepare();
    talvex::ui::PrintReport(*m_relatorio, job);
}

} // namespace talvex::reports
