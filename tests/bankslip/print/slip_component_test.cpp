// The print component: names, settings restored, exports, logos, refusals, preview and printer.
#include "slip_fixture.h"

#include "bankslip/bankslip_exceptions.h"
#include "platform/base/dialogs_scripted.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>

namespace {

using namespace slipstest;
using talvex::report::PageItem;

using SlipComponent = SlipFixture;

// Checks how a file or folder name is completed, then which name an export of a single title gets.
TEST_F(SlipComponent, FileNamesResolveAndOneTitleIsNamedByItsDocument) {
    // The data folder follows XDG_DATA_HOME, which the fixture points into its temporary
    // directory. The returned path ends in a separator, so names are appended directly.
    const QString data = TRUVeBoletoFCClass::PastaDados();
    EXPECT_TRUE(data.startsWith(dir.path())) << data.toStdString();
    fc.SetNomeArquivo(QString());
    EXPECT_EQ(fc.NomeArquivo(), data + QStringLiteral("boleto"));
    // Surrounding blanks are trimmed, and a name without a folder lands in the data folder.
    fc.SetNomeArquivo(QStringLiteral("  relatorio "));
    EXPECT_EQ(fc.NomeArquivo(), data + QStringLiteral("relatorio"));
    EXPECT_EQ(fc.DirLogo(), dir.filePath(QStringLiteral("logos")));
    fc.SetDirLogo(QString());
    EXPECT_EQ(fc.DirLogo(), data + QStringLiteral("Logos"));
    // An absolute folder is kept, without its blanks and trailing slashes.
    fc.SetDirLogo(QStringLiteral(" /srv/logos// "));
    EXPECT_EQ(fc.DirLogo(), QStringLiteral("/srv/logos"));

    tresTitulos();
    // No name: boleto.pdf in the data folder, and the extension stays.
    fc.SetNomeArquivo(QString());
    EXPECT_EQ(fc.GerarPDF(), data + QStringLiteral("boleto.pdf"));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("boleto.pdf")).isFile());
    EXPECT_EQ(fc.NomeArquivo(), data + QStringLiteral("boleto.pdf"));

    struct Case {
        bool perTitle;
        const char* file;
    };
    // Index 2 is the third title, NF-125/3. Named by its document, the file takes the digits,
    // 1253, after the base name, and NomeArquivo stays as it was set. Otherwise the extension
    // becomes .pdf and NomeArquivo takes the new name. In both cases the selected index must
    // return to -1, or the next full export would print one title.
    for (const Case& c : {Case{true, "boleto_1253.pdf"}, Case{false, "boleto.pdf"}}) {
        fc.SetNomeArquivo(dir.filePath(QStringLiteral("sub/boleto.txt")));
        fc.CalcularNomeArquivoPDFIndividual = c.perTitle;
        fc.IndiceImprimirIndividual = -1;
        const QString expected = dir.filePath(QStringLiteral("sub/")) + QString::fromLatin1(c.file);
        EXPECT_EQ(fc.GerarPDF(2), expected);
        EXPECT_EQ(fc.IndiceImprimirIndividual, -1);
        EXPECT_EQ(fc.NomeArquivo(), c.perTitle ? dir.filePath(QStringLiteral("sub/boleto.txt")) : expected);
        EXPECT_EQ(reporttest::pdfPages(expected), 1);
        EXPECT_TRUE(pdfRawText(expected).contains(QStringLiteral("NF-125/3")));
        EXPECT_FALSE(pdfRawText(expected).contains(QStringLiteral("NF-123/1")));
    }
    boleto->ListadeBoletos()[0]->NumeroDocumento = QStringLiteral("NF-123/1");
    fc.CalcularNomeArquivoPDFIndividual = true;
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("boleto.pdf")));
    // The title's own export goes through the component attached to the slip and follows the same
    // naming: NF-123/1 gives 1231.
    EXPECT_EQ(boleto->ListadeBoletos()[0]->GerarPDF(), dir.filePath(QStringLiteral("boleto_1231.pdf")));
}

TEST_F(SlipComponent, ExportsWriteTheirFilesAndPutTheSettingsBack) {
    tresTitulos();
    // An export has to switch these off while it runs, so they are given values whose loss the
    // checks at the end would notice.
    fc.MostrarPreview = true;
    fc.MostrarSetup = true;
    fc.PrinterName = QStringLiteral("Balcao");

    fc.SetNomeArquivo(dir.filePath(QStringLiteral("jpg/boleto")));
    // One image is written per page, numbered from 001, into a folder that did not exist before.
    // Unlike the HTML export below, this one leaves NomeArquivo unchanged.
    fc.GerarJPG();
    const QStringList jpegs = QDir(dir.filePath(QStringLiteral("jpg"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(jpegs, (QStringList{QStringLiteral("boleto001.jpeg"), QStringLiteral("boleto002.jpeg"),
                                  QStringLiteral("boleto003.jpeg")}));
    EXPECT_EQ(fc.NomeArquivo(), dir.filePath(QStringLiteral("jpg/boleto")));
    QImage page(dir.filePath(QStringLiteral("jpg/boleto002.jpeg")));
    // The image must keep the proportions of an A4 page, 210 by 297 mm.
    EXPECT_NEAR(double(page.width()) / page.height(), 210.0 / 297.0, 0.01);
    int rc = 0;
    // Reads the second title's barcode back from the JPEG, which shows that the picture is sharp
    // enough to scan, and compares it with the digits computed by the bank class.
    const QString scanned = QString::fromUtf8(
        reporttest::run(QStringLiteral("zbarimg"),
                        {QStringLiteral("-q"), dir.filePath(QStringLiteral("jpg/boleto002.jpeg"))}, &rc));
    EXPECT_TRUE(scanned.contains(QStringLiteral("I2/5:") + codigosBarras()[1])) << scanned.toStdString();

    // The .pdf extension is replaced by .html, not followed by it.
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("html/boleto.pdf")));
    fc.GerarHTML();
    EXPECT_EQ(fc.NomeArquivo(), dir.filePath(QStringLiteral("html/boleto.html")));
    QFile html(fc.NomeArquivo());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("987.654.321-00")));

    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // Writes the second title alone to the stream; the selected index must be back at -1
    // afterwards.
    fc.GerarPDF(1, stream);
    EXPECT_TRUE(stream.data().startsWith("%PDF"));
    EXPECT_EQ(fc.IndiceImprimirIndividual, -1);

    // Filtro was never set in this test, so this is its initial value, restored after three kinds
    // of export.
    EXPECT_EQ(fc.Filtro, TRUVeBoletoFCFiltro::fiNenhum);
    EXPECT_TRUE(fc.MostrarPreview);
    EXPECT_TRUE(fc.MostrarSetup);
    EXPECT_EQ(fc.PrinterName, QStringLiteral("Balcao"));

    fc.Filtro = TRUVeBoletoFCFiltro::fiHTML;
    QBuffer refused;
    refused.open(QIODevice::WriteOnly);
    EXPECT_EQ(message([&] { fc.Imprimir(refused); }),
              QStringLiteral("Impressão por Stream apenas para o Filtro PDF."));
    EXPECT_TRUE(refused.data().isEmpty());
    // Filtro is still fiHTML here, so the null stream is reported ahead of the unsuitable filter.
    EXPECT_EQ(message([&] { fc.Imprimir(nullptr); }), QStringLiteral("Stream não pode ser nulo"));
}

TEST_F(SlipComponent, RefusalsLeaveTheSettingsAndWriteNothing) {
    fc.MostrarPreview = true;
    fc.MostrarSetup = false;
    fc.PrinterName = QStringLiteral("Balcao");
    fc.Filtro = TRUVeBoletoFCFiltro::fiHTML;
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("vazio/boleto.pdf")));
    // No title has been created yet. The export fails after being asked for a PDF, and the
    // settings must come back on this path too.
    EXPECT_EQ(message([&] { fc.GerarPDF(); }), QStringLiteral("Lista de Boletos está vazia"));
    EXPECT_EQ(fc.Filtro, TRUVeBoletoFCFiltro::fiHTML);
    EXPECT_TRUE(fc.MostrarPreview);
    EXPECT_FALSE(fc.MostrarSetup);
    EXPECT_EQ(fc.PrinterName, QStringLiteral("Balcao"));

    // A negative number of copies is stored as 0.
    fc.SetNumCopias(-3);
    EXPECT_EQ(fc.NumCopias(), 0);

    // A bank whose free field is one digit short would give a 43-digit barcode: the run stops naming the
    // title and no file is left, not even for the good titles before it.
    const auto previous =
        talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobBancoInter, &makeFrameBank);
    // Both values are set before the bank is selected, because FrameBank copies digit in its
    // constructor. freeFieldSize is read again at each call.
    FrameBank::digit = 3;
    FrameBank::freeFieldSize = 25;
    boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
    titulo("OK-1", "98765432100", 10, QDate(2025, 3, 10), false);
    titulo("NF-777", "98765432100", 10, QDate(2025, 3, 10), false);
    fc.Filtro = TRUVeBoletoFCFiltro::fiNenhum;
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("curto/boleto")));
    // With 25 digits both titles print, so the refusals below can only come from the missing
    // digit.
    EXPECT_EQ(reporttest::pdfPages(fc.GerarPDF()), 2);
    FrameBank::freeFieldSize = 24;
    boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoInter);
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("curto43/boleto")));
    // Each layout must refuse by itself, for a file and for a stream, and name OK-1, the first
    // title it meets.
    for (TRUVeBolLayOut l : {TRUVeBolLayOut::lPadrao, TRUVeBolLayOut::lCarne, TRUVeBolLayOut::lTermica80mm}) {
        fc.LayOut = l;
        const QString m = message([&] { fc.GerarPDF(); });
        EXPECT_TRUE(m.contains(QStringLiteral("\"OK-1\""))) << m.toStdString();
        // The bank's free field is refused before a short barcode is made, naming the digits it needs.
        EXPECT_TRUE(m.contains(QStringLiteral("são necessários 25 dígitos. Corrija"))) << m.toStdString();
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        EXPECT_FALSE(message([&] { fc.GerarPDF(stream); }).isEmpty());
        EXPECT_TRUE(stream.data().isEmpty());
    }
    // Not even the target folder may be created by a refused run.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("curto43"))).exists());
    // The factory is replaced for the whole process. The checks since then are all EXPECT, which
    // carry on after a failure; an ASSERT would return early and leave the test bank in place for
    // later tests.
    talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobBancoInter, previous);

    // A title its bank refuses (Bradesco's nosso número has 11 digits) stops the run in the same way.
    boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBradesco);
    boleto->ListadeBoletos()[0]->SetCarteira(QStringLiteral("09"));
    boleto->ListadeBoletos()[1]->SetCarteira(QStringLiteral("09"));
    // Only the first title has its number entered again under Bradesco. The second keeps the one
    // entered under the test bank, so the run must pass the first and name NF-777.
    boleto->ListadeBoletos()[0]->SetNossoNumero(QStringLiteral("1"));
    const QString recusado = message([&] { fc.GerarPDF(); });
    EXPECT_TRUE(recusado.contains(QStringLiteral("\"NF-777\""))) << recusado.toStdString();
    EXPECT_TRUE(recusado.contains(QStringLiteral("11 dígitos"))) << recusado.toStdString();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("curto43"))).exists());
}

TEST_F(SlipComponent, LogoFromTheFolderPngBeforeBmp) {
    tresTitulos();
    QDir().mkpath(fc.DirLogo());
    // With neither file present the .bmp name is returned, although nothing exists there, and the
    // layout simply has no picture.
    EXPECT_EQ(fc.ArquivoLogo(), fc.DirLogo() + QStringLiteral("/001.bmp"));
    EXPECT_EQ(build(TRUVeBolLayOut::lPadrao).count(0, PageItem::Image), 0);

    // The two files differ in colour, so the pixel check below tells which one was drawn.
    QImage bmp(40, 20, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    ASSERT_TRUE(bmp.save(fc.DirLogo() + QStringLiteral("/001.bmp")));
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(fc.DirLogo() + QStringLiteral("/001.png")));
    EXPECT_EQ(fc.ArquivoLogo(), fc.DirLogo() + QStringLiteral("/001.png"));
    const Built built = build(TRUVeBolLayOut::lPadrao);
    ASSERT_EQ(built.count(0, PageItem::Image), 2); // receipt and slip
    for (const auto& it : built.report->Pages()[0].items)
        if (it.kind == PageItem::Image)
            EXPECT_EQ(it.image->pixelColor(1, 1), QColor(Qt::blue));

    // The event replaces the folder.
    int asked = 0;
    // The handler receives the bank number and fills the picture through the reference.
    fc.OnObterLogo = [&](QImage& picture, int numero) {
        ++asked;
        EXPECT_EQ(numero, 1);
        picture = bmp;
    };
    // Three titles with two pictures each make six, and the handler is asked once for each
    // picture.
    EXPECT_EQ(build(TRUVeBolLayOut::lCarne).count(0, PageItem::Image), 6);
    EXPECT_EQ(asked, 6);

    // A new installation's default folder gets the program's own marks.
    fc.OnObterLogo = nullptr;
    fc.SetDirLogo(QString());
    fc.SetNomeArquivo(dir.filePath(QStringLiteral("marcas/boleto")));
    fc.GerarPDF();
    // Files for other bank numbers are written too, not just the one for the bank in use.
    EXPECT_TRUE(QImage(TRUVeBoletoFCClass::PastaDados() + QStringLiteral("Logos/001.png")).width() > 0);
    EXPECT_TRUE(QFile::exists(TRUVeBoletoFCClass::PastaDados() + QStringLiteral("Logos/237.png")));
}

TEST_F(SlipComponent, ProgressWindowWhileTheTitlesAreLaidOut) {
    tresTitulos();
    // The handler captures the list of the current round, so it is assigned again in each one.
    for (bool mostrar : {true, false}) {
        fc.MostrarProgresso = mostrar;
        QStringList seen;
        // The logo is asked for while each title is laid out: the window is up then.
        fc.OnObterLogo = [&](QImage&, int) {
            // Hidden windows are listed as well, hence the visibility test.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
                    seen << QStringLiteral("%1 %2/%3").arg(p->labelText()).arg(p->value()).arg(p->maximum());
        };
        fc.GerarPDF();
        if (mostrar) {
            ASSERT_FALSE(seen.isEmpty());
            // Three titles give a maximum of 4, so the bar is not yet full while the last title is
            // being laid out.
            EXPECT_EQ(seen.first(), QStringLiteral("Preparando boletos... 1/4"));
            EXPECT_EQ(seen.last(), QStringLiteral("Preparando boletos... 3/4"));
        } else {
            EXPECT_TRUE(seen.isEmpty());
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
}

TEST_F(SlipComponent, BookletLimitsHoldWithTheBookletLayout) {
    // The layout is chosen before any instalment is set, since the limits are tested under the
    // booklet layout.
    fc.LayOut = TRUVeBolLayOut::lCarne;
    TRUVeTitulo* t = titulo("1", "98765432100", 10, QDate(2025, 3, 10), false);
    t->SetTotalParcelas(3);
    EXPECT_EQ(message([&] { t->SetParcela(4); }),
              QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    // An instalment equal to the total is accepted: 3 of 3 passes where 4 was refused.
    t->SetParcela(3);
    EXPECT_EQ(message([&] { t->SetTotalParcelas(2); }),
              QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    // Both refused values must have left no trace, so the booklet still prints 3 of 3.
    EXPECT_TRUE(build(TRUVeBolLayOut::lCarne).texts(0).contains(QStringLiteral("003 /003")));
}

TEST_F(SlipComponent, PreviewAndPrinterRunOffscreen) {
    tresTitulos();
    fc.Filtro = TRUVeBoletoFCFiltro::fiNenhum;
    fc.MostrarPreview = true;
    fc.TituloPreview = QStringLiteral("Boletos de março");
    QString caption;
    // Stays at -1 if the timer finds no preview, which makes the page check fail.
    int shown = -1;
    // "Salvar PDF" of the preview, answered with a file.
    ScopedScriptedDialogs dialogs;
    const QString saved = dir.filePath(QStringLiteral("salvo.pdf"));
    dialogs->AnswerFile(saved);
    bool proposed = false;
    // Imprimir blocks inside the modal dialog, so the timer is queued first and fires in the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        caption = dlg->windowTitle();
        if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
            shown = view->pageCount();
        for (QAction* a : dlg->findChildren<QAction*>())
            if (a->text() == QStringLiteral("Salvar PDF")) {
                proposed = true;
                // The save runs to its end within this call, because the file dialog is answered
                // from the script.
                a->trigger();
            }
        // Closes the preview, or Imprimir would never return.
        dlg->reject();
    });
    fc.Imprimir();
    EXPECT_EQ(caption, QStringLiteral("Boletos de março"));
    EXPECT_EQ(shown, 3);
    ASSERT_TRUE(proposed);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    // The name proposed to the user is the current file name with .pdf added.
    EXPECT_EQ(dialogs->Shown()[0].value, fc.NomeArquivo() + QStringLiteral(".pdf"));
    EXPECT_EQ(reporttest::pdfPages(saved), 3);

    // Printing through the print dialog, answered with a PDF printer file.
    fc.MostrarPreview = false;
    fc.MostrarSetup = true;
    fc.SetNumCopias(2);
    fc.LayOut = TRUVeBolLayOut::lCarne;
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    int copies = -1;
    QString job;
    // As above, this has to be queued before the blocking call. It reads what the component set on
    // the printer, then redirects the output to a file, so no real printer is needed.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        copies = dlg->printer()->copyCount();
        job = dlg->printer()->docName();
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(printed);
        dlg->done(QDialog::Accepted);
    });
    fc.Imprimir();
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(job, QStringLiteral("boleto Banco do Brasil"));
    ASSERT_TRUE(QFileInfo(printed).isFile());
    // The booklet puts the three titles on one page, and the two copies do not double the pages in
    // the file. The text counted next shows that all three are there.
    EXPECT_EQ(reporttest::pdfPages(printed), 1);
    EXPECT_EQ(pdfRawText(printed).count(QStringLiteral("Autenticar no Verso")), 3);
}

} // namespace
