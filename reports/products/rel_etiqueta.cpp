/*
 * Lays out a label as a detail band that repeats across and down the sheet, once per row of the
 * batch. Montar picks the sheet geometry by layout number and creates the elements, but their
 * texts come from handlers that read the batch's current row at print time, so the batch must stay
 * open after Montar returns. What prints depends mainly on whether VALORF and VALORFV are null: a
 * price of 0 is still a price and prints.
 */
#include "reports/products/rel_etiqueta.h"

#include "platform/base/currency.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"

#include <cmath>

namespace talvex::reports {

using namespace talvex::report;

namespace {

// Sheet geometry of each layout, in millimetres.
struct FolhaEtiquetas {
    PaperSize Papel;
    int Colunas;
    double MargemEsquerda, MargemTopo, Largura, Altura, Espaco;
};

// Layout n uses entry n - 1, so the order matters. Margin, columns and gaps must fit the paper:
// the first entry takes 4.8 + 3 × 66.7 + 2 × 3.2 = 211.3 of the 215.9 mm of a Letter sheet.
const FolhaEtiquetas kFolhas[] = {
    {PaperSize::Letter, 3, 4.8, 12.7, 66.7, 25.4, 3.2},
    {PaperSize::A4, 6, 5.0, 10.0, 33.0, 17.0, 0.6},
    {PaperSize::Letter, 5, 5.0, 10.0, 40.0, 32.0, 1.4},
};

const TField* etCampo(const TDataSet& lote, const char* nome) {
    return lote.FindField(QString::fromLatin1(nome));
}

// A field that the batch lacks counts the same as a null one, so callers may read the field's
// value once this returns true.
bool etPreenchido(const TDataSet& lote, const char* nome) {
    const TField* f = etCampo(lote, nome);
    return f && !f->IsNull();
}

QString etMoeda(double valor) {
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return fs.CurrencyString + u' ' + FormatCurr(QStringLiteral("#,##0.00"), Currency(valor), fs);
}

} // namespace

TFrmProdutoEtiqueta::TFrmProdutoEtiqueta(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& TFrmProdutoEtiqueta::Montar(int layout, TDataSet& lote) {
    // The check comes first because the number is used as an index into kFolhas, which has no
    // entry for other layouts.
    if (layout < 1 || layout > 3)
        throw ERUVeException(
            QStringLiteral("Layout de etiqueta %1 desconhecido: escolha 1, 2 ou 3 no cadastro da empresa.")
                .arg(layout));
    const FolhaEtiquetas& folha = kFolhas[layout - 1];
    Report& r = NovoRelatorio(QStringLiteral("Etiquetas"), false, Filtro::Nenhum);
    r.Page.Paper = folha.Papel;
    r.Page.MarginLeft = folha.MargemEsquerda;
    r.Page.MarginTop = folha.MargemTopo;
    r.Page.MarginRight = r.Page.MarginBottom = 2;
    r.DataSource = &NovaFonte(lote);

    ReportBand* etiqueta = r.AddBand(BandType::btDetail, folha.Altura);
    etiqueta->Columns = folha.Colunas;
    etiqueta->ColumnWidth = folha.Largura;
    etiqueta->ColumnSpacing = folha.Espaco;
    etiqueta->KeepTogether = true;
    // Leaves 1 mm free at either side of the label, as the elements start at x = 1.
    const double w = folha.Largura - 2;

    // The code and the price: the code of an empty position is its running number, so it prints only
    // beside a price (layouts 1 and 2) or a second value (layout 3).
    const char* exige = layout == 3 ? "VALORFV" : "VALORF";
    auto* codigo = etiqueta->AddLabel(1, 1, w / 2, 5, QString());
    codigo->Font = ReportFont(QStringLiteral("Arial"), layout == 2 ? 8 : 10, true);
    codigo->OnBeforePrint = [&lote, exige](QString& texto, bool& imprime) {
        imprime = etPreenchido(lote, exige);
        // The code is padded to six digits: 123 prints as 000123, and a longer code prints in
        // full.
        if (imprime)
            texto = QStringLiteral("%1").arg(etCampo(lote, "CODPROD")->AsInteger(), 6, 10, QLatin1Char('0'));
    };
    // The labels of layout 2 are only 33 mm wide, so the price goes below the code at full width,
    // aligned left. In the others it takes the right half beside the code.
    auto* preco = etiqueta->AddLabel(layout == 2 ? 1 : 1 + w / 2, layout == 2 ? 6 : 1,
                                     layout == 2 ? w : w / 2, 5, QString());
    preco->Font = ReportFont(QStringLiteral("Arial"), layout == 2 ? 8 : 10, true);
    preco->Alignment = (layout == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
    preco->OnBeforePrint = [&lote](QString& texto, bool& imprime) {
        imprime = etPreenchido(lote, "VALORF");
        if (imprime)
            texto = etMoeda(etCampo(lote, "VALORF")->AsFloat());
    };
    if (layout == 2)
        return r;

    auto* descricao = etiqueta->Add<ReportMemo>(1, 7, w, layout == 1 ? 11 : 8);
    descricao->Font = ReportFont(QStringLiteral("Arial"), 8);
    descricao->AutoExpand = false;
    // Layout 3 ties the description to VALORFV, the same test as its code and barcode, so the
    // three appear or vanish together.
    descricao->OnBeforePrint = [&lote, layout](QString& texto, bool& imprime) {
        imprime = layout == 1 || etPreenchido(lote, "VALORFV");
        texto = imprime && etCampo(lote, "DESCRICAO") ? etCampo(lote, "DESCRICAO")->AsString() : QString();
    };

    if (layout == 1) {
        auto* custo = etiqueta->AddLabel(1, folha.Altura - 6, w, 5, QString());
        custo->Font = ReportFont(QStringLiteral("Arial"), 7);
        custo->Alignment = Qt::AlignRight | Qt::AlignTop;
        // Rounded to a whole number, halves upwards: 12.5 prints as SP13 and 12.4 as SP12. Null,
        // zero and negative values print nothing.
        custo->OnBeforePrint = [&lote](QString& texto, bool& imprime) {
            const double v = etPreenchido(lote, "VALORFV") ? etCampo(lote, "VALORFV")->AsFloat() : 0;
            imprime = v > 0;
            texto = imprime ? QStringLiteral("SP") + QString::number(std::llround(v)) : QString();
        };
        return r;
    }

    auto* barras = etiqueta->Add<ReportBarcode>(2, 16, w - 2, 13);
    barras->Type = ReportBarcode::Kind::Code128A;
    barras->QuietModules = 10;
    // The barcode holds the plain number, without the leading zeros of the printed code: 123, not
    // 000123.
    barras->OnBeforePrint = [&lote](QString& texto, bool& imprime) {
        imprime = etPreenchido(lote, "VALORFV");
        if (imprime)
            texto = QString::number(etCampo(lote, "CODPROD")->AsInteger());
    };
    return r;
}

} // namespace talvex::reports
