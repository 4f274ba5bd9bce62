// Chained reports, forms printed on a larger sheet, Code 128 held in set A, page backgrounds, a grid band
// printed from its own event, the rich-text export and the dot-matrix filter with its CUPS job.
#include "ipp_listener.h"
#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/ui/report_print.h"
#include "report_tools.h"
#include "test_paths.h"

#include "platform/base/dialogs_scripted.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace talvex::report;

namespace {

// Fills a one-column table with numbered texts, so lines(3, "Item") holds "Item 1" to "Item 3".
// The field is declared before the first record because a table refuses new fields once it has
// rows.
MemoryTable lines(int count, const QString& prefix) {
    MemoryTable t;
    t.AddField(QStringLiteral("TEXTO"));
    for (int i = 1; i <= count; ++i)
        t.AppendRecord({QStringLiteral("%1 %2").arg(prefix).arg(i)});
    return t;
}

// Detail rows and a footer "Pag.: N - M".
void listing(Report& r, MemoryTable& rows, const QString& title) {
    r.Title = title;
    // The report is handed the table's address, so the caller's table has to outlive each
    // preparation of the report.
    r.DataSource = &rows;
    r.AddBand(BandType::btTitle, 10)->AddLabel(0, 0, 150, 6, title);
    r.AddBand(BandType::btDetail, 6)->AddDBText(0, 0, 150, 5, QStringLiteral("TEXTO"));
    ReportBand* foot = r.AddBand(BandType::btFooter, 6);
    auto* page = foot->Add<ReportSystemInfo>(150, 0, 15, 5);
    page->Caption = QStringLiteral("Pag.: ");
    // Two elements side by side make up one reading, such as "Pag.: 1 - 2": the first keeps the
    // default page number and this one asks for the last page.
    auto* last = foot->Add<ReportSystemInfo>(166, 0, 15, 5);
    last->Info = SystemInfo::LastPageNumber;
    last->Caption = QStringLiteral("- ");
}

// With 5 mm margins, an A4 page leaves 287 mm. Less the 10 mm title and the 6 mm footer, 45 rows
// of 6 mm fit on the first page and the other 15 go to a second. The order's 3 rows need one page,
// hence 3 pages in the file.
TEST(ReportChain, OnePreparationPrintsBothReportsEachNumberingItsOwnPages) {
    MemoryTable contractRows = lines(60, QStringLiteral("Cláusula"));
    MemoryTable orderRows = lines(3, QStringLiteral("Item"));
    Report contract, order;
    listing(contract, contractRows, QStringLiteral("CONTRATO"));
    listing(order, orderRows, QStringLiteral("ORDEM"));
    // Landscape lets the page sizes checked below tell which report a page came from.
    order.Page.Landscape = true;
    // The chain is a plain pointer: order has to stay alive while contract is prepared, saved or
    // printed.
    contract.NextReport = &order;
    int contractRuns = 0, orderRuns = 0;
    contract.OnBeforePrint = [&](Report&) { ++contractRuns; };
    order.OnBeforePrint = [&](Report&) { ++orderRuns; };

    reporttest::Files files;
    const QString pdf = files.path(QStringLiteral("contrato.pdf"));
    contract.SaveToFile(pdf);
    // The footer needs the page total, yet each report's event may run only once per save. A
    // second run would repeat whatever a real handler does there.
    EXPECT_EQ(contractRuns, 1);
    EXPECT_EQ(orderRuns, 1);
    ASSERT_EQ(reporttest::pdfPages(pdf), 3);
    // "Pag.: N - M" of each page, as the reader lays it out.
    const auto numbering = [&](int page) {
        // The pattern tolerates varying spaces because the two numbers are separate elements on
        // the page. A page without a match gives an empty string, which fails the comparison
        // instead of stopping the test.
        const auto m = QRegularExpression(QStringLiteral("Pag\\.: (\\d+) +- ?(\\d+)"))
                           .match(reporttest::pdfText(pdf, page));
        return m.hasMatch() ? m.captured(1) + u'/' + m.captured(2) : QString();
    };
    EXPECT_EQ(numbering(1), QStringLiteral("1/2"));
    EXPECT_EQ(numbering(2), QStringLiteral("2/2"));
    // The chained report starts again at 1 and counts only its own pages; a shared count would
    // read 3/3 here.
    EXPECT_EQ(numbering(3), QStringLiteral("1/1"));
    EXPECT_TRUE(reporttest::pdfText(pdf, 3).contains(QStringLiteral("ORDEM")));

    // One print job, each page on its own report's paper.
    const QString printed = files.path(QStringLiteral("impresso.pdf"));
    talvex::ui::PrintJob job;
    job.OutputFile = printed;
    ASSERT_TRUE(talvex::ui::PrintReport(contract, job));
    ASSERT_EQ(reporttest::pdfPages(printed), 3);
    const QString info = QString::fromUtf8(
        reporttest::run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                    QStringLiteral("-l"), QStringLiteral("3"), printed}));
    // A4 is 210 x 297 mm, or 595.3 x 841.9 points, so the long side may be reported as 841 or 842.
    // Page 3 must show the same two numbers swapped.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595(\\.\\d*)? x 84[12]"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page +3 size: +84[12](\\.\\d*)? x 595"))))
        << info.toStdString();

    // This closes the chain into a ring, contract to order and back to contract. Prepare has to
    // refuse it, as following the links would not end.
    order.NextReport = &contract;
    EXPECT_THROW(contract.Prepare(), ERUVeException);
}

TEST(ReportChain, AnEmulatedFormPrintsUnscaledAtTheTopLeftOfThePrinterSheet) {
    Report r;
    r.Page.Paper = PaperSize::Custom;
    r.Page.PaperWidth = 131;
    r.Page.PaperHeight = 139;
    // With this set, the 131 x 139 mm form is laid out as its own page while the printer keeps the
    // sheet it was given.
    r.Page.ForcePaperEmulation = true;
    r.AddBand(BandType::btTitle, 10)->AddLabel(20, 0, 60, 6, QStringLiteral("RECIBO"));
    r.AddBand(BandType::btSummary, 10)->AddLabel(100, 0, 26, 6, QStringLiteral("FIM"));

    reporttest::Files files;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(files.path(QStringLiteral("a4.pdf")));
    // The sheet is chosen on the printer before printing, and the size check below proves that the
    // report's custom paper did not replace it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    talvex::ui::PrintReport(r, printer);
    const QString pdf = files.path(QStringLiteral("a4.pdf"));
    EXPECT_TRUE(reporttest::pdfPageSize(pdf).startsWith(QStringLiteral("595")))
        << reporttest::pdfPageSize(pdf).toStdString();
    const auto words = reporttest::pdfWords(pdf, 1);
    const reporttest::Word* recibo = reporttest::findWord(words, QStringLiteral("RECIBO"));
    const reporttest::Word* fim = reporttest::findWord(words, QStringLiteral("FIM"));
    // Both pointers are dereferenced below, so a missing word has to end the test here.
    ASSERT_TRUE(recibo && fim);
    // Margins of 5 mm plus the label's place, in points from the sheet's corner: nothing scaled.
    EXPECT_NEAR(recibo->xMin, reporttest::mmToPt(25), 1.5);
    EXPECT_NEAR(recibo->yMin, reporttest::mmToPt(5), 2.5);
    EXPECT_NEAR(fim->xMin, reporttest::mmToPt(105), 1.5);
    // The summary follows the title directly and has to end within the form's 139 mm, well above
    // the bottom of the 297 mm sheet.
    EXPECT_LT(fim->yMax, reporttest::mmToPt(139));

    // Saved as a file the form keeps its own size.
    r.SaveToFile(files.path(QStringLiteral("form.pdf")));
    // 131 mm is 371.3 points, so this is the form's width and not the 595 points of A4.
    EXPECT_TRUE(
        reporttest::pdfPageSize(files.path(QStringLiteral("form.pdf"))).startsWith(QStringLiteral("371")))
        << reporttest::pdfPageSize(files.path(QStringLiteral("form.pdf"))).toStdString();
}

TEST(ReportBarcodes, Code128SetAIsReadBackAndStartsInSetA) {
    // The digits are the case where Code 128 would normally pack pairs in set C; the second text
    // mixes capitals, a space and punctuation that set A can hold.
    for (const QString& data : {QStringLiteral("000123"), QStringLiteral("ABC-123 $/+%.XYZ")}) {
        SCOPED_TRACE(data.toStdString());
        Report r;
        auto* bc = r.AddBand(BandType::btTitle, 30)->Add<ReportBarcode>(10, 5, 80, 20);
        bc->Type = ReportBarcode::Kind::Code128A;
        bc->Data = data;
        bc->QuietModules = 10;
        reporttest::Files files;
        const QString pdf = files.path(QStringLiteral("etiqueta.pdf"));
        r.SaveToFile(pdf);
        EXPECT_EQ(reporttest::pdfBarcodes(pdf, 1, files.path(QString())),
                  QStringList{QStringLiteral("CODE-128:") + data});

        // The first symbol after the quiet zone is START A: bar 2, space 1, bar 1, space 4, bar 1, space 2.
        const auto geo = bc->Encode(data);
        // The first bar of the start symbol is two modules wide, so half of it gives the unit for
        // the other measures. Spaces are not stored; they are the gap between one bar's right edge
        // and the next bar's left.
        const double module = geo->bars.at(0).width() / 2;
        const auto& b = geo->bars;
        EXPECT_NEAR(b[1].x() - b[0].right(), module, 1e-9);
        EXPECT_NEAR(b[1].width(), module, 1e-9);
        // This gap identifies the set: START A has a space of 4 modules here, while START B and
        // START C have one of 2.
        EXPECT_NEAR(b[2].x() - b[1].right(), 4 * module, 1e-9);
        EXPECT_NEAR(b[2].width(), module, 1e-9);
    }
    ReportBarcode lower;
    lower.Type = ReportBarcode::Kind::Code128A;
    // Set A has no lowercase letters. With the set fixed by the type, such data must raise an
    // error rather than switch sets or print something else.
    EXPECT_THROW(lower.Encode(QStringLiteral("abc")), ERUVeException);
}

TEST(ReportPages, BackgroundFillsThePrintableAreaUnderTheContents) {
    Report r;
    QImage mark(40, 20, QImage::Format_RGB32);
    // One flat colour makes the sampled pixels independent of how the small picture is fitted to
    // the page.
    mark.fill(QColor(200, 220, 255));
    r.BackgroundPicture = mark;
    r.AddBand(BandType::btTitle, 10)->AddLabel(0, 0, 100, 6, QStringLiteral("ORÇAMENTO"));
    const QImage page = r.PageImage(0, 50);
    // Turns millimetres into pixels at the 50 dpi of the image above: 105 mm gives 206.7, cut to
    // 206.
    const auto px = [&](double xmm, double ymm) {
        return page.pixelColor(int(xmm * 50 / 25.4), int(ymm * 50 / 25.4));
    };
    EXPECT_EQ(px(105, 148), QColor(200, 220, 255));
    // A point near the bottom left corner, still inside the 5 mm margins, shows that the picture
    // reaches the far end of the area and not just its middle.
    EXPECT_EQ(px(8, 290), QColor(200, 220, 255));
    EXPECT_EQ(px(2, 148), QColor(Qt::white)); // margin
    // Drawn first: the title's text lies over it.
    ASSERT_FALSE(r.Pages()[0].items.empty());
    EXPECT_EQ(r.Pages()[0].items.front().kind, PageItem::Image);
}

TEST(ReportLayout, AGridBandPrintedFromItsOwnEventTakesTheNextCell) {
    MemoryTable rows = lines(2, QStringLiteral("Parcela"));
    Report r;
    r.DataSource = &rows;
    ReportBand* coupon = r.AddBand(BandType::btDetail, 40);
    // Two columns split the 200 mm between the margins into cells of 100 mm, filled from left to
    // right before a new line starts.
    coupon->Columns = 2;
    coupon->AddDBText(0, 0, 80, 5, QStringLiteral("TEXTO"));
    // Two coupons of each instalment: the event prints the band once, the engine once more.
    coupon->OnBeforePrint = [&](ReportBand& b, bool&) { r.PrintBand(&b); };
    r.Prepare();
    std::vector<QRectF> placed;
    for (const PageItem& it : r.Pages()[0].items)
        if (it.kind == PageItem::Text)
            placed.push_back(it.rect);
    // Two records printed twice give four texts, in the order left and right of the first record,
    // then left and right of the second.
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_DOUBLE_EQ(placed[0].top(), placed[1].top());
    EXPECT_GT(placed[1].left(), placed[0].left() + 90);
    // The next line of cells starts one band height lower, 40 mm, and back at the left edge.
    EXPECT_NEAR(placed[2].top() - placed[0].top(), 40, 0.01);
    EXPECT_DOUBLE_EQ(placed[2].left(), placed[0].left());
    EXPECT_DOUBLE_EQ(placed[3].top(), placed[2].top());
}

// A two-page price list with accents, a right-aligned column, a line and a page number.
struct PriceList {
    // The 100 mm paper leaves 90 mm between margins and 75 mm between header and footer. That
    // holds 16 rows of 4.5 mm, so the 24 records take two pages, 16 and 8.
    PriceList() {
        rows.AddField(QStringLiteral("DESCRICAO"));
        rows.AddField(QStringLiteral("VALOR"), QMetaType::Double, QStringLiteral("#,##0.00"));
        const QStringList names{QStringLiteral("Pão de açúcar"), QStringLiteral("Café"),
                                QStringLiteral("Feijão")};
        // Names repeat every three rows and prices grow by 1.5: row 3 is "Feijão nº 3" and row 24
        // costs 36,00, both of which the rich-text test looks for.
        for (int i = 0; i < 24; ++i)
            rows.AppendRecord({names[i % 3] + QStringLiteral(" nº %1").arg(i + 1), 1.5 * (i + 1)});
        r.Title = QStringLiteral("Relação de Preços");
        r.Page.Paper = PaperSize::Custom;
        r.Page.PaperWidth = 210;
        r.Page.PaperHeight = 100;
        // The report points at this object's own table, so a PriceList has to stay where it was
        // built.
        r.DataSource = &rows;
        ReportBand* title = r.AddBand(BandType::btHeader, 10);
        title->AddLabel(0, 0, 200, 5, QStringLiteral("RELAÇÃO DE PREÇOS"))->Alignment = Qt::AlignHCenter;
        auto* rule = title->Add<ReportShape>(0, 8, 200, 1);
        rule->Shape = ReportShape::Kind::HorizontalLine;
        ReportBand* d = r.AddBand(BandType::btDetail, 4.5);
        d->AddDBText(0, 0, 120, 4.5, QStringLiteral("DESCRICAO"));
        d->AddDBText(120, 0, 80, 4.5, QStringLiteral("VALOR"))->Alignment = Qt::AlignRight;
        auto* page = r.AddBand(BandType::btFooter, 5)->Add<ReportSystemInfo>(0, 0, 40, 4.5);
        page->Caption = QStringLiteral("Pag.: ");
    }
    // Declared before the report, the table is destroyed after it, so the report's pointer holds
    // for the report's whole life.
    MemoryTable rows;
    Report r;
};

TEST(ReportExports, RichTextCarriesTheTextsWithAccentsPageByPage) {
    PriceList list;
    reporttest::Files files;
    const QString rtf = files.path(QStringLiteral("precos.rtf"));
    // The .rtf ending of the name selects the export format.
    list.r.SaveToFile(rtf);
    ASSERT_GE(list.r.PageCount(), 2);
    const QByteArray raw = [&] {
        QFile f(rtf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(raw.startsWith("{\\rtf1\\ansi"));
    // Breaks stand between pages, so two pages give one break.
    EXPECT_EQ(raw.count("\\sbkpage"), list.r.PageCount() - 1);
    // The header's horizontal rule has to arrive as a drawn line, which RTF marks with this word.
    EXPECT_TRUE(raw.contains("\\dpline"));
    // The reader writes the code page's bytes of the document.
    QStringDecoder cp1252("windows-1252");
    const QString text =
        cp1252.decode(reporttest::run(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf}));
    const int first = text.indexOf(QStringLiteral("Pão de açúcar nº 1"));
    const int second = text.indexOf(QStringLiteral("Pag.: 2"));
    EXPECT_GE(first, 0) << text.toStdString();
    // The footer of page 2 has to come after the first row of page 1, which shows that the pages
    // keep their order in the text.
    EXPECT_GT(second, first);
    EXPECT_EQ(text.count(QStringLiteral("RELAÇÃO DE PREÇOS")), list.r.PageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Feijão nº 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("36,00")));
}

// A file that can't be opened gives empty bytes, so comparisons with real content fail instead of
// needing a check of their own.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReportExports, DraftTextGoesByteForByteToTheQueueAsARawJob) {
    PriceList list;
    ReportDraftFilter filter;
    const QByteArray text = filter.Text(list.r);
    const QString golden =
        talvex::test::sourcePath(QStringLiteral(TALVEX_TEST_DATA_DIR "/fixtures/precos_80.txt"));
    // Setting this variable, even to an empty value, overwrites the reference with the current
    // output, and the comparison below then passes by construction. The block closes the file
    // before it is read back.
    if (qEnvironmentVariableIsSet("TALVEX_WRITE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    EXPECT_EQ(text, fileBytes(golden));
    // Each page ends with a form feed, the last one included, so the count equals the pages and
    // not one less.
    EXPECT_EQ(text.count('\f'), list.r.PageCount());
    // The literal is split because "c" and "a" are hexadecimal digits: written together, the
    // escape for the accented u would swallow them.
    EXPECT_TRUE(text.contains("P\xe3o de a\xe7\xfa"
                              "car")); // Windows-1252

    reporttest::IppListener cups;
    auto shared = std::make_shared<ReportDraftFilter>();
    // The report does not keep the filter alive; this shared pointer is its only owner, which the
    // release further down relies on.
    list.r.DefaultFilter = shared;
    talvex::ui::PrintDraft(list.r, QStringLiteral("matricial"), cups.address());
    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].operation, 0x0002); // Print-Job
    EXPECT_EQ(jobs[0].resource, QStringLiteral("/printers/matricial"));
    EXPECT_EQ(jobs[0].contentType, QStringLiteral("application/ipp"));
    // The raw format tells CUPS to pass the bytes on without converting them, so the printer's
    // control codes survive.
    EXPECT_EQ(jobs[0].attributes.value(QStringLiteral("document-format")),
              QStringLiteral("application/vnd.cups-raw"));
    EXPECT_EQ(jobs[0].attributes.value(QStringLiteral("job-name")), QStringLiteral("Relação de Preços"));
    EXPECT_TRUE(jobs[0]
                    .attributes.value(QStringLiteral("printer-uri"))
                    .endsWith(QStringLiteral("/printers/matricial")));
    // Comparing inside EXPECT_TRUE reports the two sizes on failure instead of dumping the binary
    // documents.
    EXPECT_TRUE(jobs[0].document == text) << jobs[0].document.size() << " bytes of " << text.size();

    // Once the main window released its filter the report has none to print through.
    shared.reset();
    EXPECT_THROW(talvex::ui::PrintDraft(list.r, QStringLiteral("matricial"), cups.address()), ERUVeException);
    // The count is still one, so the refused print sent nothing to the server.
    EXPECT_EQ(cups.jobs().size(), 1u);
    // A print server that is not there is said, never taken as printed.
    EXPECT_THROW(
        talvex::ui::SendDraftJob(QStringLiteral("matricial"), text, QString(), QStringLiteral("127.0.0.1:1")),
        ERUVeException);
}

} // namespace

namespace {

// The preview window open offscreen: its save list and its print command, driven as an operator would.
class PreviewCommands : public ::testing::Test {
protected:
    // PreviewReport blocks in its own event loop, so the work is queued first and runs once that
    // loop turns. Capturing by reference holds because the call returns only after the dialog
    // closes. If the active window is not the preview, f does not run, so callers must check that
    // it did.
    template <class F> void withPreview(F&& f) {
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            f(*dlg);
            // Closing the dialog ends its loop and lets PreviewReport return.
            dlg->reject();
        });
        talvex::ui::PreviewReport(list.r, QStringLiteral("Preços"));
    }
    static QAction* entry(QPrintPreviewDialog& dlg, const QString& text) {
        for (QAction* a : dlg.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    PriceList list;
    reporttest::Files files;
    ScopedScriptedDialogs dialogs;
};

TEST_F(PreviewCommands, EachSaveEntryWritesItsFile) {
    EXPECT_EQ(talvex::ui::PreviewSaveEntries(),
              (QStringList{QStringLiteral("Documento PDF"), QStringLiteral("Formato RichText"),
                           QStringLiteral("Página da Web"), QStringLiteral("Planilha Excel 97-2013"),
                           QStringLiteral("Planilha Excel")}));
    const QStringList names{QStringLiteral("p.pdf"), QStringLiteral("p.rtf"), QStringLiteral("p.htm"),
                            QStringLiteral("p97.xlsx"), QStringLiteral("p.xlsx")};
    for (const QString& n : names) {
        // Answers are queued before any dialog opens and used up in order, so the names must
        // follow the order of the save entries. The fourth entry needs two: its file, then the
        // note.
        dialogs->AnswerFile(files.path(n));
        if (n == names[3])
            dialogs->Answer(mrOk); // the note after the 97-2013 workbook
    }
    int found = 0;
    withPreview([&](QPrintPreviewDialog& dlg) {
        for (const QString& e : talvex::ui::PreviewSaveEntries())
            if (QAction* a = entry(dlg, e)) {
                ++found;
                a->trigger();
            }
    });
    // Proves that the callback ran and that each title in the list matched a command in the
    // window.
    EXPECT_EQ(found, 5);
    // No answer left over means that each expected dialog was really shown.
    EXPECT_EQ(dialogs->Pending(), 0);
    EXPECT_EQ(reporttest::pdfPages(files.path(names[0])), list.r.PageCount());
    EXPECT_TRUE(fileBytes(files.path(names[1])).startsWith("{\\rtf1"));
    EXPECT_TRUE(
        QString::fromUtf8(fileBytes(files.path(names[2]))).contains(QStringLiteral("Pão de açúcar nº 1")));
    for (const QString& x : {names[3], names[4]})
        EXPECT_TRUE(fileBytes(files.path(x)).startsWith("PK")) << x.toStdString(); // a workbook is a zip
    ASSERT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(dialogs->Messages()[0].contains(QStringLiteral("Excel 2007")));
}

TEST_F(PreviewCommands, PrintGoesThroughTheDraftFilterWhileItExists) {
    reporttest::IppListener cups;
    auto filter = std::make_shared<ReportDraftFilter>();
    // The local pointer keeps the filter alive through the preview, which is what sends the print
    // command down the draft route.
    list.r.DefaultFilter = filter;
    QString askedFor;
    // The chooser receives the report and names the queue. It holds a reference to a local
    // variable and outlasts the call, so it has to be cleared before the test ends.
    talvex::ui::SetDraftQueueChooser([&](const Report& r) {
        askedFor = r.Title;
        return QStringLiteral("epson");
    });
    // The chooser's queue on the test's print server.
    qputenv("CUPS_SERVER", cups.address().toUtf8());
    withPreview([&](QPrintPreviewDialog& dlg) {
        QAction* print = nullptr;
        for (QAction* a : dlg.findChild<QToolBar*>()->actions())
            // Qt's own command, in the language of Qt's translations the program loads.
            if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                print = a;
        // A failure here leaves only this callback, so the helper still closes the dialog.
        ASSERT_NE(print, nullptr);
        print->trigger();
    });
    // The variable belongs to the whole process and would send later tests to a server that is
    // gone.
    qunsetenv("CUPS_SERVER");
    talvex::ui::SetDraftQueueChooser(nullptr);
    EXPECT_EQ(askedFor, QStringLiteral("Relação de Preços"));
    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].resource, QStringLiteral("/printers/epson"));
    // Asking the filter again after printing has to give the same bytes, so producing the text
    // leaves no state behind.
    EXPECT_EQ(jobs[0].document, filter->Text(list.r));
}

} // namespace
