#include "platform/ui/report_print.h"

#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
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

void InstallPrinterNames() {
    talvex::report::SetPrinterNamesLookup([] { return QPrinterInfo::availablePrinterNames(); });
}

void PrintReport(Report& report, QPrinter& printer) {
    printer.setFullPage(true);
    printer.setPageLayout(report.PrintLayout());
    printer.setCopyCount(std::max(1, report.Page.Copies));
    if (!report.Page.Duplex)
        printer.setDuplex(QPrinter::DuplexNone);
    printer.setDocName(report.Title.isEmpty() ? QStringLiteral("Talvex") : report.Title);
    QPainter p;
    if (!p.begin(&printer))
        throw ERUVeException(
            QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0)
            printer.newPage();
        report.RenderPage(p, i, printer.resolution());
    }
    p.end();
}

void PrintReport(Report& report) {
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(report, printer);
    PrintReport(report, printer);
}

void PreviewReport(Report& report, const QString& caption) {
    QPrinter printer(QPrinter::HighResolution);
    selectPrinter(report, printer);
    printer.setFullPage(true);
    printer.setPageLayout(report.PrintLayout());
    printer.setCopyCount(std::max(1, report.Page.Copies));
    printer.setDuplex(QPrinter::DuplexNone);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(caption.isEmpty() ? report.Title : caption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter* target) {
        QPainter p;
        if (!p.begin(target)) {
            // No exception may leave a Qt slot; the preview stays empty and says why in the log.
            qWarning("Report preview: the page painter could not start");
            return;
        }
        for (int i = 0; i < report.PageCount(); ++i) {
            if (i > 0)
                target->newPage();
            report.RenderPage(p, i, target->resolution());
        }
    });
    dialog.exec();
}

} // namespace talvex::ui
