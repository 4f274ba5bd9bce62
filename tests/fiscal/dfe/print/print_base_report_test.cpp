/*
 * Checks how the print settings are carried over to a report and its parts: printer, copies and
 * margins, the PDF path, the logo, and text fitted to a width. The helpers are static and change
 * the report, image or memo they are given, so several checks reuse an object and depend on what
 * the previous call left in it. File cases work inside a temporary folder that goes away with the
 * test.
 */
#include "fiscal/dfe/print/print_base_report.h"

#include "fiscal/dfe/print_base.h"
#include "platform/net/ssl_types.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

TEST(PrintReport, CopiesPrinterAndMargins) {
    TRUVeDFeReport cfg;
    cfg.Impressora = QStringLiteral("impressora-que-nao-existe");
    cfg.SetNumCopias(3);
    cfg.MostraSetup = true;
    cfg.MostraPreview = false;
    Report r;
    // Non-default values are put in first, so that a kept printer name and a cleared Duplex can be
    // told from fields that merely held their defaults.
    r.PrinterName = QStringLiteral("atual");
    r.Page.Duplex = true;
    const TDFeReportFortesOpcoes o = TDFeReportFortes::AjustarReport(r, cfg);
    EXPECT_TRUE(o.MostrarDialogo);
    EXPECT_EQ(r.PrinterName, QStringLiteral("atual")); // unknown printers are ignored
    EXPECT_EQ(r.Page.Copies, 3);
    EXPECT_FALSE(r.Page.Duplex);

    // Zero copies means the page setup is left alone: not only the count of 2 but also Duplex
    // survives, although the same settings cleared Duplex above.
    cfg.SetNumCopias(0);
    Report intocado;
    intocado.Page.Copies = 2;
    intocado.Page.Duplex = true;
    TDFeReportFortes::AjustarReport(intocado, cfg);
    EXPECT_EQ(intocado.Page.Copies, 2);
    EXPECT_TRUE(intocado.Page.Duplex);

    TDFeReportFortes::AjustarMargem(r, cfg);
    EXPECT_DOUBLE_EQ(r.Page.MarginTop, 8);
    EXPECT_DOUBLE_EQ(r.Page.MarginLeft, 6);
    EXPECT_DOUBLE_EQ(r.Page.MarginRight, 5.1);
}

TEST(PrintReport, PdfFileNameAndFolder) {
    QTemporaryDir dir;
    TRUVeDFeReport cfg;
    TDFeReportFortesOpcoes f;
    const QString alvo = dir.filePath(QStringLiteral("a/b/danfe.pdf"));
    // The blanks before the path are trimmed and the missing folders a/b are created on the way;
    // the PDF itself is not needed for this.
    EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(f, cfg, QStringLiteral("  ") + alvo), alvo);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("a/b"))).exists());
    try {
        TDFeReportFortes::AjustarFiltroPDF(f, cfg, QStringLiteral("   "));
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    }
    // A plain file takes the name that the path needs as a folder, so creating arquivo/sub fails
    // whatever rights the user running the test has.
    QFile bloqueio(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const QString pasta = dir.filePath(QStringLiteral("arquivo/sub"));
    try {
        TDFeReportFortes::AjustarFiltroPDF(f, cfg, pasta + QStringLiteral("/x.pdf"));
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                                   QStringLiteral(" não pode ser criado"));
    }
}

TEST(PrintReport, LogoFromFileOrBytes) {
    QTemporaryDir dir;
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(img.save(arquivo));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");

    ReportImage imagem;
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(imagem, arquivo));
    EXPECT_EQ(imagem.Picture.width(), 4);
    // The logo parameter holds either a file path or the image's own bytes. Latin-1 maps each byte
    // to one character and back, so the PNG survives the trip through a QString; UTF-8 decoding
    // would replace bytes such as its leading 0x89.
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(imagem, QString::fromLatin1(bytes)));
    EXPECT_EQ(imagem.Picture.height(), 2);
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(imagem, QStringLiteral("não é imagem")));
    // A failed load also empties the picture, so the logo loaded just before cannot be printed in
    // its place.
    EXPECT_TRUE(imagem.Picture.isNull());
    EXPECT_FALSE(TDFeReportFortes::CarregarLogo(imagem, QStringLiteral("  ")));

    TExpandeLogoMarcaConfig cfg;
    // A marker: the default settings stretch the image without moving it, while sizing by the
    // settings also takes their position and resets Left to 0.
    imagem.Left = 1;
    TDFeReportFortes::AjustarLogo(imagem, cfg);
    EXPECT_EQ(imagem.Scaling, ReportImage::Mode::Stretch);
    EXPECT_DOUBLE_EQ(imagem.Left, 1);
    cfg.Esticar = false;
    cfg.Dimensionar = true;
    cfg.Largura = 30;
    TDFeReportFortes::AjustarLogo(imagem, cfg);
    EXPECT_EQ(imagem.Scaling, ReportImage::Mode::Proportional);
    EXPECT_DOUBLE_EQ(imagem.Width, 30);
    EXPECT_DOUBLE_EQ(imagem.Left, 0);
}

TEST(PrintReport, TextFitting) {
    ReportMemo memo;
    memo.Font = ReportFont(QStringLiteral("Arial"), 12);
    memo.Width = 30;
    memo.Lines << QStringLiteral("UMA RAZAO SOCIAL BEM COMPRIDA DE TESTE");
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 6);
    EXPECT_DOUBLE_EQ(memo.Font.pointSizeF(), 6); // still too wide: stops at the minimum
    memo.Lines = QStringList{QStringLiteral("CURTO")};
    memo.Font.setPointSizeF(12);
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 6);
    EXPECT_DOUBLE_EQ(memo.Font.pointSizeF(), 12);

    const QFont fonte = ReportFont(QStringLiteral("Courier New"), 10);
    const QString t = TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("TOTAL|10,00"), 60, fonte);
    EXPECT_TRUE(t.startsWith(QStringLiteral("TOTAL ")));
    EXPECT_TRUE(t.endsWith(QStringLiteral(" 10,00")));
    // These two lines pin the padding from both sides: the text stays under 60, yet one more blank
    // would reach it, so the "|" was replaced by as many blanks as fit.
    EXPECT_LT(ReportTextWidth(t, fonte), 60);
    EXPECT_GE(ReportTextWidth(t + QLatin1Char(' '), fonte), 60);
}

} // namespace
