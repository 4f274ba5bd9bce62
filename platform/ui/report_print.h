#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QProgressDialog;

namespace talvex::report {
class Report;
}

namespace talvex::ui {

// Each prepares the report first when it has not been prepared.

// To the report's PrinterName (the default printer when the system does not know it), Page.Copies copies,
// duplex off.
void PrintReport(talvex::report::Report& report);
void PrintReport(talvex::report::Report& report, QPrinter& printer);
// A print job as a print component asks for it.
struct PrintJob {
    bool ShowSetup = false; // the print dialog first
    int Copies = 0;         // 0: the printer's own count
    QString DocName;        // the spooler's job title; empty: the report's title
    QString OutputFile;     // a PDF printer file in place of the printer
};
// Prints to the report's PrinterName; false when the user cancels the print dialog.
bool PrintReport(talvex::report::Report& report, const PrintJob& job);
// Modal preview window; printing from it goes to the chosen printer.
// With a PDF file name the window also offers "Salvar PDF", proposing that name.
void PreviewReport(talvex::report::Report& report, const QString& caption = QString(),
                   const QString& pdfFileName = QString());
// How a print component's preview window opens.
struct PreviewOptions {
    enum class Zoom { Default, WholePage, PageWidth, ManyPages };
    Zoom InitialZoom = Zoom::Default;
    bool HelpButton = false;
    bool MinimizeButton = true;
    bool MaximizeButton = true;
};
void PreviewReport(talvex::report::Report& report, const QString& caption, const QString& pdfFileName,
                   const PreviewOptions& options);
// Whether the system has a printer installed, and its default printer (empty when none).
bool PrinterInstalled();
QString DefaultPrinterName();
// Whether windows can open: a widgets application runs.
bool WindowsAvailable();
// What stops a fiscal printout's preview, or its print job, on this machine, as the operator is told it;
// empty when nothing does. A preview and a print dialog need the screens; a job straight to a printer needs
// one installed unless it goes to a file.
QString PreviewBlocker();
QString PrintBlocker(const PrintJob& job);
// A fiscal printout's run: to the preview (offering pdfFileName) when asked, else to the printer as the job
// after prepare adjusted it. The text of what stopped it (as the blockers above), empty when it went.
QString ShowOrPrint(talvex::report::Report& report, bool preview, const QString& pdfFileName, PrintJob job,
                    const std::function<void(PrintJob&)>& prepare);
// The progress window of a long print run or export; shows only when asked and a widgets application runs.
class PrintProgress {
public:
    PrintProgress(const QString& label, int total, bool show);
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;
    void Step(int done, const QString& label = QString());

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// Gives the report engine the system's printer list.
void InstallPrinterNames();

// A text job (the dot-matrix filter's bytes, sent as they are) to a CUPS queue through the CUPS server of the
// system, or through the given one ("host:port"). Raises ERUVeException with the server's reason.
void SendDraftJob(const QString& queue, const QByteArray& data, const QString& title,
                  const QString& server = QString());
// Prints the report through its default filter's text to the queue.
void PrintDraft(talvex::report::Report& report, const QString& queue, const QString& server = QString());
// The queue a draft print goes to: the print dialog's printer (empty when cancelled). Replaceable, so that
// the preview's print can be driven without a person.
using DraftQueueChooser = std::function<QString(const talvex::report::Report& report)>;
void SetDraftQueueChooser(DraftQueueChooser chooser);

// The entries of the preview's save list, in the order it offers them.
QStringList PreviewSaveEntries();

} // namespace talvex::ui
