/*
 * Sets up a QPrinter from a report and paints the report's pages to a printer, a PDF file or a
 * preview window. Each route chooses the printer, applies the first page's layout and then runs
 * the same page loop, directly for a print and from the paint signal for a preview. ShowOrPrint
 * sits above them and answers with the operator's text when the machine cannot do what was asked;
 * a painter that fails to start on a print raises ERUVeException instead.
 */
#include "platform/ui/report_print.h"
#include "platform/ui/report_preview.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace talvex::ui {

namespace {

using talvex::report::Report;

void selectPrinter(const Report& report, QPrinter& printer) {
    // A printer name the system does not know leaves the default printer.
    if (!report.PrinterName.isEmpty() && !QPrinterInfo::printerInfo(report.PrinterName).isNull())
        printer.setPrinterName(report.PrinterName);
}

} // namespace

// Without a widgets application, or when not asked to show, m_dialog stays null and Step does
// nothing, so callers need no test of their own.
PrintProgress::PrintProgress(const QString& label, int total, bool show) {
    if (!show || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The null button text leaves the window without a cancel button.
    m_dialog = std::make_unique<QProgressDialog>(label, QString(), 0, total);
    m_dialog->setWindowTitle(ApplicationTitle());
    m_dialog->setMinimumDuration(0);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setValue(0);
    m_dialog->show();
    // The caller keeps this thread busy, so the window paints only when events are served here;
    // user input is held back so that no other command starts in the middle of the run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Defined here because the header only forward-declares QProgressDialog, and unique_ptr needs the
// complete type to delete it.
PrintProgress::~PrintProgress() = default;

void PrintProgress::Step(int done, const QString& label) {
    if (!m_dialog)
        return;
    if (!label.isEmpty())
        m_dialog->setLabelText(label);
    // A count past the total is held at the total: step 12 of 10 shows 10.
    m_dialog->setValue(std::min(done, m_dialog->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallPrinterNames() {
    talvex::report::SetPrinterNamesLookup([] { return QPrinterInfo::availablePrinterNames(); });
}

namespace {

// The paper of the report's first page, unless that page is printed on the printer's own sheet.
void applyFirstLayout(Report& report, QPrinter& printer) {
    // Full page puts the painter's origin at the corner of the sheet instead of at the printer's
    // margins.
    printer.setFullPage(true);
    const QPageLayout first = report.PrintLayout();
    // The count is tested first because front() on an empty page list is undefined; an empty
    // report still gets its layout.
    if (report.PageCount() == 0 || !report.Pages().front().paperEmulation)
        printer.setPageLayout(first);
}

// Each page on its own paper (chained reports keep theirs); an emulated page unscaled at the sheet's
// top-left corner.
void renderPages(Report& report, QPrinter& printer, QPainter& p) {
    // The first page's paper was set before the painter began, so only the later pages change it
    // here. The new layout has to be in place before newPage, which starts the sheet with it; an
    // emulated page keeps the layout already in force.
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0) {
            if (!report.Pages()[size_t(i)].paperEmulation) {
                const QPageLayout layout = report.PrintLayout(i);
                if (!printer.pageLayout().isEquivalentTo(layout))
                    printer.setPageLayout(layout);
            }
            printer.newPage();
        }
        report.RenderPage(p, i, printer.resolution());
    }
}

// The printer must be fully set up by now: name, output file, first layout and copies are read as
// the painter begins.
void renderTo(Report& report, QPrinter& printer) {
    QPainter p;
    if (!p.begin(&printer))
        throw ERUVeException(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    renderPages(report, printer, p);
    p.end();
}

} // namespace

void PrintReport(Report& report, QPrinter& printer) {
    applyFirstLayout(report, printer);
    // A report with zero or negative copies still prints one.
    printer.setCopyCount(std::max(1, report.Page.Copies));
    // Duplex is only ever switched off here; a report that asks for it leaves the printer's own
    // setting as it is.
    if (!report.Page.Duplex)
        printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(report.Title.isEmpty() ? QStringLiteral("Talvex") : report.Title);
    renderTo(report, printer);
}

bool PrintReport(Report& report, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(report, printer);
    // Comes after selectPrinter, because naming a valid printer puts a QPrinter back to native
    // output and would undo the PDF format.
    if (!job.OutputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.OutputFile);
    }
    applyFirstLayout(report, printer);
    // Zero or a negative number keeps the printer's count; the report's Page.Copies plays no part
    // in a job.
    if (job.Copies > 0 && job.Copies != printer.copyCount())
        printer.setCopyCount(job.Copies);
    if (!report.Page.Duplex)
        printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(!job.DocName.isEmpty()   ? job.DocName
                       : report.Title.isEmpty() ? QStringLiteral("Talvex")
                                                : report.Title);
    // The dialog comes after the settings above, so it opens with them and nothing overwrites what
    // the operator changes in it.
    if (job.ShowSetup) {
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    renderTo(report, printer);
    return true;
}

void PrintReport(Report& report) {
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(report, printer);
    PrintReport(report, printer);
}

bool PrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

// The cast also fails for a console or plain GUI application and when no application object
// exists.
bool WindowsAvailable() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString PreviewBlocker() {
    if (!WindowsAvailable())
        return QStringLiteral(
            "A visualização de impressão exige a interface gráfica. Desligue MostraPreview ou "
            "gere o PDF do documento.");
    return QString();
}

QString PrintBlocker(const PrintJob& job) {
    if (job.ShowSetup && !WindowsAvailable())
        return QStringLiteral("O diálogo de impressão exige a interface gráfica. Desligue MostraSetup para "
                              "imprimir direto na impressora.");
    if (!job.ShowSetup && job.OutputFile.isEmpty() && !PrinterInstalled())
        return QStringLiteral(
            "Nenhuma impressora instalada neste computador. Instale uma impressora ou gere o "
            "PDF do documento.");
    return QString();
}

QString ShowOrPrint(talvex::report::Report& report, bool preview, const QString& pdfFileName, PrintJob job,
                    const std::function<void(PrintJob&)>& prepare) {
    if (preview) {
        if (QString erro = PreviewBlocker(); !erro.isEmpty())
            return erro;
        PreviewReport(report, report.Title, pdfFileName);
        return QString();
    }
    // Runs on the print path only, and before the check, so the blocker judges the adjusted job: a
    // prepare that sets OutputFile gets past a machine without printers. It must hold a callable,
    // since calling an empty std::function throws.
    prepare(job);
    if (QString erro = PrintBlocker(job); !erro.isEmpty())
        return erro;
    // A print dialog the operator cancels also ends in an empty answer.
    PrintReport(report, job);
    return QString();
}

void PreviewReport(Report& report, const QString& caption, const QString& pdfFileName,
                   const PreviewOptions& options) {
    // The window takes the options as it opens.
    QTimer::singleShot(0, [options] {
        // The timer is queued before the modal exec below and fires inside that window's event
        // loop, which is when the preview is the active modal widget. The options are captured by
        // value for that later run.
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        Qt::WindowFlags f = dlg->windowFlags();
        f.setFlag(Qt::WindowContextHelpButtonHint, options.HelpButton);
        f.setFlag(Qt::WindowMinimizeButtonHint, options.MinimizeButton);
        f.setFlag(Qt::WindowMaximizeButtonHint, options.MaximizeButton);
        // Changing the flags of a visible window hides it, so it is shown again, and only when a
        // flag really differs.
        if (f != dlg->windowFlags()) {
            dlg->setWindowFlags(f);
            dlg->show();
        }
        auto* view = dlg->findChild<QPrintPreviewWidget*>();
        if (!view)
            return;
        switch (options.InitialZoom) {
        case PreviewOptions::Zoom::WholePage:
            view->setZoomMode(QPrintPreviewWidget::FitInView);
            break;
        case PreviewOptions::Zoom::PageWidth:
            view->setZoomMode(QPrintPreviewWidget::FitToWidth);
            break;
        case PreviewOptions::Zoom::ManyPages:
            view->setViewMode(QPrintPreviewWidget::FacingPagesView);
            break;
        case PreviewOptions::Zoom::Default:
            break;
        }
    });
    PreviewReport(report, caption, pdfFileName);
}

void PreviewReport(Report& report, const QString& caption, const QString& pdfFileName) {
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(report, printer);
    applyFirstLayout(report, printer);
    printer.setCopyCount(std::max(1, report.Page.Copies));
    printer.setDuplex(QPrinter::DuplexNone);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(caption.isEmpty() ? report.Title : caption);
    // The signal comes each time the preview needs its pages, and the whole report is painted
    // again on the printer it passes. The report is held by reference, which holds because exec
    // below blocks until the window closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* target) {
        QPainter p;
        if (!p.begin(target)) {
            // No exception may leave a Qt slot; the preview stays empty and says why in the log.
            qWarning("Report preview: the page painter could not start");
            return;
        }
        renderPages(report, *target, p);
    });
    addPreviewCommands(dialog, report, pdfFileName);
    dialog.exec();
}

} // namespace talvex::ui
