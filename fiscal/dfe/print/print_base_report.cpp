#include "fiscal/dfe/print/print_base_report.h"

#include "fiscal/dfe/print_base.h"
#include "platform/net/ssl_types.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using talvex::report::Report;
using talvex::report::ReportImage;
using talvex::report::ReportMemo;
using talvex::report::ReportTextWidth;

namespace {

// Spreads the missing spaces over the "|" separators (each replaced by its share), or appends them.
QString espalharEspacos(const QString& texto, int tamanho) {
    const int faltam = tamanho - int(QString(texto).remove(QLatin1Char('|')).length());
    const QStringList partes = QString(texto).split(QLatin1Char('|'));
    if (partes.size() < 2)
        return QString(texto).leftJustified(tamanho, QLatin1Char(' '));
    const int vaos = int(partes.size()) - 1;
    QString r = partes[0];
    for (int i = 1; i < partes.size(); ++i) {
        const int n = qMax(0, faltam / vaos + (i <= faltam % vaos ? 1 : 0));
        r += QString(n, QLatin1Char(' ')) + partes[i];
    }
    return r;
}

} // namespace

TDFeReportFortesOpcoes TDFeReportFortes::AjustarReport(Report& ARLReport, const TRUVeDFeReport& AConfig) {
    TDFeReportFortesOpcoes o;
    o.MostrarProgresso = AConfig.MostraStatus;
    o.MostrarDialogo = AConfig.MostraSetup && !AConfig.MostraPreview;
    if (AConfig.NumCopias() > 0) {
        if (!AConfig.Impressora.isEmpty() && AConfig.Impressora != ARLReport.PrinterName &&
            talvex::report::AvailablePrinterNames().contains(AConfig.Impressora))
            ARLReport.PrinterName = AConfig.Impressora;
        ARLReport.Page.Duplex = false;
        if (ARLReport.Page.Copies != AConfig.NumCopias())
            ARLReport.Page.Copies = AConfig.NumCopias();
    }
    return o;
}

void TDFeReportFortes::AjustarMargem(Report& ARLReport, const TRUVeDFeReport& AConfig) {
    ARLReport.Page.MarginTop = AConfig.MargemSuperior;
    ARLReport.Page.MarginBottom = AConfig.MargemInferior;
    ARLReport.Page.MarginLeft = AConfig.MargemEsquerda;
    ARLReport.Page.MarginRight = AConfig.MargemDireita;
}

QString TDFeReportFortes::AjustarFiltroPDF(TDFeReportFortesOpcoes& AFiltro, const TRUVeDFeReport& AConfig,
                                           const QString& AFile) {
    QString arquivo = AFile.trimmed();
    if (arquivo.isEmpty())
        throw ERUVeDFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    arquivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString pasta = QFileInfo(arquivo).path();
    if (!arquivo.contains(QLatin1Char('/'))) {
        pasta = QCoreApplication::applicationDirPath();
        arquivo = pasta + QLatin1Char('/') + arquivo;
    }
    if (!QDir().mkpath(pasta))
        throw ERUVeDFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                                QStringLiteral(" não pode ser criado"));
    AFiltro.MostrarProgresso = AConfig.MostraStatus;
    return arquivo;
}

void TDFeReportFortes::AjustarFiltroStream(TDFeReportFortesOpcoes& AFiltro, const TRUVeDFeReport& AConfig) {
    AFiltro.MostrarProgresso = AConfig.MostraStatus;
}

bool TDFeReportFortes::CarregarLogo(ReportImage& ALogoImage, const QString& ALogo) {
    ALogoImage.Clear();
    if (ALogo.trimmed().isEmpty())
        return false;
    try {
        if (QFileInfo::exists(ALogo)) {
            ALogoImage.LoadFromFile(ALogo);
            return true;
        }
        // Not a file: the setting holds the image bytes themselves.
        ALogoImage.LoadFromData(ALogo.toLatin1());
        return !ALogoImage.Picture.isNull();
    } catch (const std::exception&) {
        ALogoImage.Clear();
        return false;
    }
}

void TDFeReportFortes::AjustarLogo(ReportImage& ALogoImage, const TExpandeLogoMarcaConfig& AConfig) {
    if (AConfig.Esticar)
        ALogoImage.Scaling = ReportImage::Mode::Stretch;
    else if (AConfig.Dimensionar)
        ALogoImage.Scaling = ReportImage::Mode::Proportional;
    else
        ALogoImage.Scaling = ReportImage::Mode::TopLeft;
    if (AConfig.Altura > 0 || AConfig.Esquerda > 0 || AConfig.Topo > 0 || AConfig.Largura > 0) {
        ALogoImage.Top = AConfig.Topo;
        ALogoImage.Left = AConfig.Esquerda;
        ALogoImage.Height = AConfig.Altura;
        ALogoImage.Width = AConfig.Largura;
    }
}

void TDFeReportFortes::DiminuirFonteSeNecessario(ReportMemo& ARLMemo, int TamanhoMinimo) {
    const int minimo = qMax(1, TamanhoMinimo);
    QFont fonte = ARLMemo.Font;
    const QString texto = ARLMemo.Text();
    while (fonte.pointSizeF() > minimo && ReportTextWidth(texto, fonte) > ARLMemo.Width)
        fonte.setPointSizeF(fonte.pointSizeF() - 1);
    ARLMemo.Font = fonte;
}

QString TDFeReportFortes::EspacejarTextoGrafico(const QString& AText, double AWidth, const QFont& AFont) {
    QString resultado = AText;
    int tamanho = int(QString(AText).remove(QLatin1Char('|')).length());
    for (;;) {
        const QString proximo = espalharEspacos(AText, ++tamanho);
        if (ReportTextWidth(proximo, AFont) >= AWidth || tamanho > 10000)
            break;
        resultado = proximo;
    }
    return resultado;
}
