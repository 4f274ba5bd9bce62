// Every output of a prepared report: preview, printer, PDF, page images, HTML, XLSX and dot-matrix text.
#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/ui/report_print.h"
#include "report_tools.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

// Two-page A4 report shared by the output tests. Above the 5 mm footer the first page has 282 mm:
// the 8 mm title and 60 records of 4.5 mm take 278, and the 25 mm barcode band no longer fits. So
// page index 1 holds just the summary and the footer, which the image test relies on.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        rows.AddField(QStringLiteral("NOME"));
        rows.AddField(QStringLiteral("VALOR"), QMetaType::Double, QStringLiteral("#,##0.00"));
        // The angle brackets are there for the HTML and XLSX tests, which look for them escaped.
        // The values are 1234.56 times the record number, so record 60 prints 74.073,60.
        for (int i = 1; i <= 60; ++i)
            rows.AppendRecord({QStringLiteral("Cliente <%1>").arg(i), 1234.56 * i});
        r.Title = QStringLiteral("Listagem");
        r.DataSource = &rows;
        r.AddBand(BandType::btTitle, 8)->AddLabel(0, 0, 100, 6, QStringLiteral("LISTAGEM DE CLIENTES"));
        ReportBand* d = r.AddBand(BandType::btDetail, 4.5);
        d->AddDBText(0, 0, 100, 4.5, QStringLiteral("NOME"));
        auto* v = d->AddDBText(100, 0, 100, 4.5, QStringLiteral("VALOR"));
        v->Alignment = Qt::AlignRight | Qt::AlignTop;
        auto* ean = r.AddBand(BandType::btSummary, 25)->Add<ReportBarcode>(0, 2, 40, 20);
        ean->Type = ReportBarcode::Kind::EAN13;
        ean->Data = QStringLiteral("789100003104"); // the encoder adds the check digit
        ean->ShowText = true;
        auto* page = r.AddBand(BandType::btFooter, 5)->Add<ReportSystemInfo>(0, 0, 60, 4.5);
        page->Caption = QStringLiteral("Pag.: ");
    }

    // Declared before r because r.DataSource points to it: members are destroyed in reverse order,
    // so the table outlives the report.
    MemoryTable rows;
    Report r;
    reporttest::Files files;
};

TEST_F(ReportOutput, PreviewOpensWithItsCaptionAndEveryPage) {
    QString caption;
    int shown = -1;
    // PreviewReport blocks in a modal dialog, so the checks are queued first and run from the
    // dialog's own event loop. The callback stores what it finds, and its reject() ends the dialog
    // and lets the call return.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        caption = dlg->windowTitle();
        if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
            shown = view->pageCount();
        dlg->reject();
    });
    talvex::ui::PreviewReport(r, QStringLiteral("Relatório de Clientes"));
    EXPECT_EQ(caption, QStringLiteral("Relatório de Clientes"));
    EXPECT_EQ(shown, r.PageCount());
    EXPECT_EQ(r.PageCount(), 2);
}

TEST_F(ReportOutput, PrintsToAPrinterFileOnItsPaper) {
    // Not a standard size, so the page size read back from the file has to come from the report.
    // The 140 mm height also makes more pages than the A4 layout.
    r.Page.Paper = PaperSize::Custom;
    r.Page.PaperWidth = 209;
    r.Page.PaperHeight = 140;
    r.Page.Copies = 2;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the call, so that finding DuplexNone afterwards shows PrintReport overriding what
    // the printer had.
    printer.setDuplex(QPrinter::DuplexLongSide);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.path(QStringLiteral("printed.pdf")));
    talvex::ui::PrintReport(r, printer);
    EXPECT_EQ(printer.copyCount(), 2);
    EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
    const QString pdf = files.path(QStringLiteral("printed.pdf"));
    EXPECT_EQ(reporttest::pdfPages(pdf), r.PageCount());
    EXPECT_GT(r.PageCount(), 2);
    const QString size = reporttest::pdfPageSize(pdf); // printers keep whole points
    EXPECT_NEAR(size.section(u' ', 0, 0).toDouble(), reporttest::mmToPt(209), 1) << size.toStdString();
    EXPECT_NEAR(size.section(u' ', 2, 2).toDouble(), reporttest::mmToPt(140), 1) << size.toStdString();
    const QString text = reporttest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente <60>")));
    EXPECT_TRUE(text.contains(QStringLiteral("74.073,60")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: %1").arg(r.PageCount())));
}

TEST_F(ReportOutput, PdfCarriesItsDocumentInformationInAWellFormedFile) {
    r.Title = QStringLiteral("Manifesto de Documento Eletrônico");
    // Parentheses and the backslash delimit and escape text in PDF strings, and the accents need
    // more than ASCII, so this has to be encoded on writing to come back unchanged.
    r.Subject = QStringLiteral("Assunto: ação (1/2) \\ fim");
    r.Keywords = QStringLiteral("frete; MDF-e");
    r.Creator = QStringLiteral("Loja Modelo Gestão");
    struct Caso {
        const char* nome;
        std::function<QString()> gravar;
    } casos[] = {
        {"file",
         [&] {
             r.SaveToFile(files.path(QStringLiteral("info.pdf")));
             return files.path(QStringLiteral("info.pdf"));
         }},
        {"stream",
         [&] {
             // SavePdf writes to an open device, so the bytes collected in memory are put into a
             // file afterwards for pdfinfo to read.
             QBuffer b;
             b.open(QIODevice::WriteOnly);
             r.SavePdf(b);
             return files.write(QStringLiteral("stream.pdf"), b.data());
         }},
    };
    for (const Caso& c : casos) {
        const QString pdf = c.gravar();
        // poppler mends a broken cross-reference table silently on stdout: its complaints go to stderr.
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), 0) << c.nome;
        EXPECT_EQ(p.readAllStandardError().toStdString(), "") << c.nome;
        // Author and Producer were not set on the report: both are expected to repeat Creator. The
        // line break that closes most patterns makes the value end there, so stray characters
        // after it fail.
        for (const QString& linha :
             {QStringLiteral("Title:\\s+Manifesto de Documento Eletrônico\\n"),
              QStringLiteral("Subject:\\s+Assunto: ação \\(1/2\\) \\\\ fim\\n"),
              QStringLiteral("Keywords:\\s+frete; MDF-e\\n"),
              QStringLiteral("Author:\\s+Loja Modelo Gestão\\n"),
              QStringLiteral("Creator:\\s+Loja Modelo Gestão\\n"),
              QStringLiteral("Producer:\\s+Loja Modelo Gestão\\n"), QStringLiteral("CreationDate:\\s+\\S"),
              QStringLiteral("Pages:\\s+2\\n")})
            EXPECT_TRUE(info.contains(QRegularExpression(linha)))
                << c.nome << " " << linha.toStdString() << "\n"
                << info.toStdString();
        EXPECT_TRUE(reporttest::pdfText(pdf).contains(QStringLiteral("LISTAGEM DE CLIENTES"))) << c.nome;
    }
}

TEST_F(ReportOutput, PageImagesHonourResolutionAndQuality) {
    const QImage img = r.PageImage(1, 100);
    // 210 mm give 826.8 pixels and 297 mm give 1169.3, which becomes 1170: the size is rounded up,
    // so the image covers the whole sheet.
    EXPECT_EQ(img.width(), 827); // 210 mm at 100 dpi
    EXPECT_EQ(img.height(), 1170);
    const QString hi = files.path(QStringLiteral("hi.jpg"));
    const QString lo = files.path(QStringLiteral("lo.jpg"));
    r.SavePageImage(0, hi, 100, 95);
    r.SavePageImage(0, lo, 100, 10);
    EXPECT_GT(QFile(hi).size(), QFile(lo).size());
    const QString png = files.path(QStringLiteral("page.png"));
    r.PageImage(1, 300).save(png);
    int rc = 0;
    const QString codes =
        QString::fromUtf8(reporttest::run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png}, &rc));
    // The reader returns all thirteen digits. The check digit follows from the twelve given:
    // weights 1 and 3 in turn sum to 61 for 789100003104, and 9 completes it to 70.
    EXPECT_TRUE(codes.contains(QStringLiteral("EAN-13:7891000031049"))) << codes.toStdString();
    EXPECT_THROW(r.PageImage(5), ERUVeException);
}

TEST_F(ReportOutput, HtmlKeepsPagesTextsAndPictures) {
    ReportBand* notes = r.AddBand(BandType::btSummary, 10);
    notes->Add<ReportRichText>(0, 0, 100, 8)->Html =
        QStringLiteral("<b>Negrito</b><script>alert(1)</script>");
    const QString path = files.path(QStringLiteral("lista.html"));
    // SaveToFile chooses the format from the extension: .html here, .pdf, .xlsx and .txt in other
    // tests, while one without a format, such as .doc, raises.
    r.SaveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), r.PageCount());
    EXPECT_TRUE(html.contains(QStringLiteral("Cliente &lt;7&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Pag.: 2")));
    EXPECT_TRUE(html.contains(QStringLiteral("alt=\"789100003104\" src=\"data:image/png;base64,")));
    EXPECT_TRUE(html.contains(QStringLiteral("Negrito")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
}

TEST_F(ReportOutput, XlsxPutsRowsInCellsAndNumbersAsNumbers) {
    const QString path = files.path(QStringLiteral("lista.xlsx"));
    r.SaveToFile(path);
    // An XLSX file is a ZIP archive, and unzip -p writes one entry to standard output. Texts are
    // kept in sharedStrings.xml and the sheet's cells refer to them by index, so both parts have
    // to be read.
    const QString strings = QString::fromUtf8(reporttest::run(
        QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")}));
    const QString sheet = QString::fromUtf8(reporttest::run(
        QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_TRUE(strings.contains(QStringLiteral("Cliente &lt;1&gt;")));
    EXPECT_TRUE(strings.contains(QStringLiteral("LISTAGEM DE CLIENTES")));
    // Row 2 holds the first record: its name in column A and its value, a number, in column B.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\"><v>1234.56</v></c>")))
        << sheet.left(800).toStdString();
    // The type "s" marks a shared string; the number in B2 has no type attribute and is stored as
    // 1234.56, without the report's display format.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A2\" t=\"s\">")));
}

TEST_F(ReportOutput, DotMatrixTextIsACharacterGridWithFormFeeds) {
    const QString text = r.PlainText(80);
    const QStringList pages = text.split(u'\f');
    // Form feeds separate the pages and none follows the last one, or split would return an extra
    // empty piece.
    ASSERT_EQ(pages.size(), r.PageCount());
    const QStringList lines = pages[0].split(QStringLiteral("\r\n"));
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](const QString& l) { return l.startsWith("Cliente <1>"); });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(first->size(), 80); // right-aligned value ends on the last column
    EXPECT_TRUE(first->endsWith(QStringLiteral("1.234,56")));
    const QString path = files.path(QStringLiteral("lista.txt"));
    r.SaveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Pag.: 1")); // single-byte code page for the printer
}

TEST_F(ReportOutput, UnwritableTargetsRaise) {
    EXPECT_THROW(r.SaveToFile(QStringLiteral("/nonexistent/dir/x.pdf")), ERUVeException);
    EXPECT_THROW(r.SaveToFile(QStringLiteral("/nonexistent/dir/x.xlsx")), ERUVeException);
    EXPECT_THROW(r.SaveToFile(files.path(QStringLiteral("x.doc"))), ERUVeException);
}

TEST(ReportBarcode, Interleaved2of5RatioAndInvalidData) {
    ReportBarcode itf;
    itf.Type = ReportBarcode::Kind::Interleaved2of5;
    for (double ratio : {3.0, 2.5}) {
        double narrow = 1, wide = 0; // bar widths are fractions of the symbol
        itf.Ratio = ratio;
        const auto g = itf.Encode(QStringLiteral("0123456789"));
        // Each digit of this symbology has two wide elements in five and half of the digits are
        // drawn as bars, so the bars alone hold both widths and their extremes give the ratio.
        for (const QRectF& b : g->bars) {
            narrow = std::min(narrow, b.width());
            wide = std::max(wide, b.width());
        }
        EXPECT_NEAR(wide / narrow, ratio, 0.01);
    }
    ReportBarcode ean;
    ean.Type = ReportBarcode::Kind::EAN13;
    EXPECT_THROW(ean.Encode(QStringLiteral("78910000310A")), ERUVeException);
    // With thirteen digits the last one is verified and not replaced: 789100003104 calls for 9, so
    // 6 is refused. Twelve digits are completed instead, as the fixture's barcode shows.
    EXPECT_THROW(ean.Encode(QStringLiteral("7891000031046")), ERUVeException); // wrong check digit
    EXPECT_THROW(itf.Encode(QString()), ERUVeException);

    Report r;
    r.AddBand(BandType::btTitle, 20)->Add<ReportBarcode>(0, 0, 50, 15)->Data = QStringLiteral("ação ✓");
    // The chained call above gave back the data field and not the element, so the barcode is
    // fetched again from the band. Data and type are plain assignments here; it is Prepare that
    // finds they do not go together and raises.
    ReportBarcode* bad = static_cast<ReportBarcode*>(r.Bands()[0]->Elements()[0].get());
    bad->Type = ReportBarcode::Kind::Interleaved2of5;
    EXPECT_THROW(r.Prepare(), ERUVeException);
}

TEST(ReportText, WindowsFontsMapToMetricCompatibleOnes) {
    const QFont courier = ReportFont(QStringLiteral("Courier New"), 10);
    EXPECT_EQ(courier.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(ReportFont(QStringLiteral("Times New Roman"), 10).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ReportFont(QStringLiteral("Arial"), 10).family(), QStringLiteral("Liberation Sans"));
    // Courier's 10 points are 6 mm per 10 characters: 0.6 em each.
    EXPECT_NEAR(ReportTextWidth(QStringLiteral("MMMMMMMMMM"), courier), 10 * 0.6 * 10 * 25.4 / 72, 0.05);
    EXPECT_GT(ReportTextWidth(QStringLiteral("Total"), ReportFont(QStringLiteral("Arial"), 12)),
              ReportTextWidth(QStringLiteral("Total"), ReportFont(QStringLiteral("Arial"), 8)));

    // A text too wide for its label loses points down to the minimum.
    Report r;
    auto* label = r.AddBand(BandType::btTitle, 6)
                      ->AddLabel(0, 0, 30, 6, QStringLiteral("CNPJ:12345678000190 IE:123456789"));
    // At 10 points the text is wider than the 30 mm label, so the prepared item's font must be
    // smaller; ShrinkToFitMinSize sets the floor of 6 points that it may not go below.
    label->Font = ReportFont(QStringLiteral("Arial"), 10);
    label->ShrinkToFitMinSize = 6;
    r.Prepare();
    const PageItem& item = r.Pages()[0].items.at(0);
    EXPECT_LT(item.font().pointSizeF(), 10);
    EXPECT_GE(item.font().pointSizeF(), 6);
}

// On a PDF the lines drawn one after another with the same pen go out as one path; each line must still come
// out with its own colour and width, and none lost.
TEST(ReportElements, LinesInARowKeepTheirOwnPenInThePdf) {
    struct Case {
        ReportShape::Kind kind;
        QRectF box;
        QColor color;
        double width;
    };
    // From the second line on, the pen is first the same, then changes in colour, width, colour
    // and width again, one property at a time. A path that wrongly went on across a change would
    // show a line in its neighbour's colour or width.
    const std::vector<Case> cases{
        {ReportShape::Kind::HorizontalLine, {10, 10, 50, 1}, Qt::black, 0.5},
        {ReportShape::Kind::HorizontalLine, {10, 20, 50, 1}, Qt::black, 0.5}, // same pen as the one above
        {ReportShape::Kind::VerticalLine, {80, 5, 1, 40}, Qt::red, 0.5},
        {ReportShape::Kind::HorizontalLine, {90, 30, 50, 1}, Qt::red, 1.5},
        {ReportShape::Kind::HorizontalLine, {90, 40, 50, 1}, Qt::blue, 1.5},
        {ReportShape::Kind::VerticalLine, {150, 5, 1, 40}, Qt::blue, 0.5},
    };
    Report r;
    ReportBand* b = r.AddBand(BandType::btTitle, 60);
    for (const Case& c : cases) {
        auto* line = b->Add<ReportShape>(c.box.x(), c.box.y(), c.box.width(), c.box.height());
        line->Shape = c.kind;
        line->Color = c.color;
        line->PenWidth = c.width;
    }
    reporttest::Files files;
    const QString pdf = files.write(QStringLiteral("linhas.pdf"), r.PdfData());
    const int dpi = 200;
    reporttest::run(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, files.path(QStringLiteral("linhas"))});
    const QImage page(files.path(QStringLiteral("linhas.png")));
    ASSERT_FALSE(page.isNull());
    const double f = dpi / 25.4;
    size_t seen = 0;
    for (const PageItem& it : r.Pages().front().items) {
        if (it.kind != PageItem::Line)
            continue;
        // Line items come in the order the shapes were added, so a counter pairs them with their
        // cases; at() throws if there are more lines than cases, and the count at the end catches
        // fewer.
        const Case& c = cases.at(seen++);
        const QPointF mid = (it.p1 + it.p2) / 2 * f;
        const bool horizontal = it.p1.y() == it.p2.y();
        // The run of the line's colour across it, through its midpoint.
        int thick = 0;
        // Walks 41 pixels across the line, about 5 mm, and counts those whose three channels
        // together differ from the expected colour by less than 120, so partly covered edge pixels
        // count or not by their shade.
        for (int d = -20; d <= 20; ++d) {
            const QPoint at =
                horizontal ? QPoint(int(mid.x()), int(mid.y()) + d) : QPoint(int(mid.x()) + d, int(mid.y()));
            const QColor px = page.pixelColor(at);
            thick += std::abs(px.red() - c.color.red()) + std::abs(px.green() - c.color.green()) +
                         std::abs(px.blue() - c.color.blue()) <
                     120;
        }
        // At 200 dpi there are 7.87 pixels to the millimetre: 0.5 mm is 3.9 pixels and 1.5 mm
        // 11.8. A tolerance of 2.5 keeps the two widths apart and still fails a missing line,
        // which counts 0.
        EXPECT_NEAR(thick, c.width * f, 2.5) << "line " << seen;
    }
    EXPECT_EQ(seen, cases.size());
}

} // namespace

namespace {

// Bounding box, in mm, of the pixels of one colour on a 100 dpi page image.
QRectF inkBox(const QImage& img, const std::function<bool(QRgb)>& match) {
    // Starts inside out, so the first match sets all four edges. Without a match x1 stays at -1
    // and the result is an empty rectangle.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixel(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    const double mm = 25.4 / 100;
    // The edges are the indexes of the outermost pixels, both included, hence the + 1: a single
    // pixel is 0.254 mm wide. Positions count from the corner of the image passed in, which for a
    // crop is not the corner of the page.
    return x1 < 0 ? QRectF() : QRectF(x0 * mm, y0 * mm, (x1 - x0 + 1) * mm, (y1 - y0 + 1) * mm);
}

TEST(ReportElements, PicturesAndRotatedTextDrawInsideTheirBoxes) {
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");

    Report r;
    ReportBand* b = r.AddBand(BandType::btTitle, 100);
    auto* fit = b->Add<ReportImage>(10, 10, 40, 40);
    fit->LoadFromData(png);
    fit->Scaling = ReportImage::Mode::Proportional;
    auto* stretched = b->Add<ReportImage>(60, 10, 40, 40);
    stretched->LoadFromData(png);
    stretched->Scaling = ReportImage::Mode::Stretch;
    auto* vertical = b->AddLabel(120, 10, 8, 60, QStringLiteral("TEXTO VERTICAL DE TESTE"));
    vertical->Rotation = 90;
    vertical->Font = ReportFont(QStringLiteral("Arial"), 12);
    // The picture loaded before has to survive the failed load, because the measurements below
    // still find it.
    EXPECT_THROW(fit->LoadFromData("not a picture"), ERUVeException);

    const QImage page = r.PageImage(0, 100);
    auto isRed = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    // The first picture covers 15 to 55 mm across and the second 65 to 105, so cutting at 58 and
    // 62 mm keeps them in separate crops. The crops start at the top of the page, so vertical
    // positions remain those of the sheet.
    const QRectF left = inkBox(page.copy(0, 0, int(58 / 25.4 * 100), 400), isRed);
    const double tol = 0.6;
    // 2:1 picture in a square box: full width, half height, centred.
    EXPECT_NEAR(left.width(), 40, tol);
    EXPECT_NEAR(left.height(), 20, tol);
    EXPECT_NEAR(left.top(), 5 + 10 + 10, tol);
    const QRectF right = inkBox(page.copy(int(62 / 25.4 * 100), 0, 300, 400), isRed);
    EXPECT_NEAR(right.height(), 40, tol);
    const QRectF text =
        inkBox(page.copy(int(120 / 25.4 * 100), 0, 200, 800), [](QRgb c) { return qGray(c) < 100; });
    EXPECT_GT(text.height(), 3 * text.width()); // reads upwards, taller than wide
    EXPECT_LT(text.bottom(), 5 + 10 + 60 + tol);
}

// Texts are painted from glyphs laid out once per font and text and reused on every page; each must land
// where QPainter::drawText puts the same line in the same box, whatever the alignment, rotation or font.
TEST(ReportText, PaintedTextsLandWhereDrawTextPutsThem) {
    struct Case {
        Qt::Alignment align;
        QString text;
        QFont font;
        int rotation;
        QColor color = Qt::black;
    };
    QFont underlined = ReportFont(QStringLiteral("Arial"), 10);
    underlined.setUnderline(true);
    const QFont plain = ReportFont(QStringLiteral("Arial"), 10);
    const QFont bold = ReportFont(QStringLiteral("Courier New"), 9, true);
    const QFont ligatures = ReportFont(QStringLiteral("DejaVu Sans"), 9); // "ffi" is one glyph
    // The list mixes cases that glyph reuse could upset: trailing and leading spaces under
    // alignment, a tab and a line break, underline, ligatures, the same number again with another
    // alignment, and yellow between two black texts, where a colour kept from the previous text
    // would show.
    const std::vector<Case> cases{
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Cliente 0001 AVTAWA"), plain, 0},
        {Qt::AlignRight | Qt::AlignTop, QStringLiteral("1.234.567,89"), plain, 0},
        {Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Ação Ótima ÇÑ"), bold, 0},
        {Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Total:   "), plain, 0},
        {Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("  recuado"), bold, 0},
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("tab\tand\nbreak"), plain, 0},
        {Qt::AlignRight | Qt::AlignTop, QStringLiteral("sublinhado"), underlined, 0},
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("office ffi fl"), ligatures, 0},
        {Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("1.234.567,89"), plain, 0}, // laid out once above
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("AMARELO ENTRE PRETOS"), plain, 0, Qt::yellow},
        {Qt::AlignRight | Qt::AlignTop, QStringLiteral("PRETO DEPOIS"), plain, 0},
        {Qt::AlignLeft | Qt::AlignTop, QStringLiteral("SUBINDO"), plain, 90},
        {Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("SUBINDO"), plain, 90},
    };
    Report r;
    ReportBand* b = r.AddBand(BandType::btTitle, 250);
    for (size_t i = 0; i < cases.size(); ++i) {
        const bool up = cases[i].rotation == 90;
        auto* l = b->AddLabel(up ? 100 + 15 * double(i) : 10, up ? 10 : 5 + 12 * double(i), up ? 8 : 80,
                              up ? 60 : 9, cases[i].text);
        l->Alignment = cases[i].align;
        l->Font = cases[i].font;
        l->Rotation = cases[i].rotation;
        l->Color = cases[i].color;
    }
    const int dpi = 200;
    const QImage ours = r.PageImage(0, dpi);

    // Same pixel size and resolution as the page image, because fonts in points scale with the
    // resolution of the device; otherwise the two drawings could not be compared pixel by pixel.
    QImage bare(ours.size(), QImage::Format_RGB32);
    bare.setDotsPerMeterX(ours.dotsPerMeterX());
    bare.setDotsPerMeterY(ours.dotsPerMeterY());
    bare.fill(Qt::white);
    {
        QPainter p(&bare);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        const double f = dpi / 25.4;
        int texts = 0;
        for (const PageItem& it : r.Pages().front().items) {
            if (it.kind != PageItem::Text)
                continue;
            ++texts;
            const QRectF px(it.rect.x() * f, it.rect.y() * f, it.rect.width() * f, it.rect.height() * f);
            // An item holds one line, so drawText must neither wrap nor clip it; with
            // TextSingleLine the tab and the line break count as spaces.
            const int flags = it.align | Qt::TextDontClip | Qt::TextSingleLine;
            p.setFont(it.font());
            p.setPen(it.color());
            if (it.rotation == 90) {
                p.save();
                p.translate(px.left(), px.bottom());
                p.rotate(-90);
                p.drawText(QRectF(0, 0, px.height(), px.width()), flags, it.text);
                p.restore();
            } else {
                p.drawText(px, flags, it.text);
            }
        }
        ASSERT_EQ(texts, int(cases.size()));
    }
    // Both inked, and alike to the pixel but for the odd antialiased edge.
    int inked = 0;
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            // Dark pixels are counted so that two blank images cannot pass as alike.
            inked += qGray(ours.pixel(x, y)) < 128;
            const QRgb a = ours.pixel(x, y);
            const QRgb z = bare.pixel(x, y);
            // A pixel counts as different when its channels differ by more than 96 in sum, so
            // faint antialiasing shades are ignored and fewer than 20 clear differences are
            // tolerated on the whole page.
            differ += std::abs(qRed(a) - qRed(z)) + std::abs(qGreen(a) - qGreen(z)) +
                          std::abs(qBlue(a) - qBlue(z)) >
                      96;
        }
    EXPECT_GT(inked, 2000);
    EXPECT_LT(differ, 20) << "of " << inked << " inked pixels";
}

} // namespace
