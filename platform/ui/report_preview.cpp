#include "platform/ui/report_preview.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <cups/cups.h>

// The preview window's save list and its print through the dot-matrix filter, and the text jobs that filter
// sends to CUPS (the printer classes of Qt only print pictures).

namespace talvex::ui {

namespace {

using talvex::report::Report;

struct SaveEntry {
    const char* caption;
    const char* filter;
    const char* extension;
    enum Kind { Pdf, Rtf, Html, Xlsx97, Xlsx } kind;
};

const SaveEntry SaveEntries[] = {
    {"Documento PDF", "Documento PDF|*.pdf", "pdf", SaveEntry::Pdf},
    {"Formato RichText", "Formato RichText|*.rtf", "rtf", SaveEntry::Rtf},
    {"Página da Web", "Página da Web|*.htm;*.html", "htm", SaveEntry::Html},
    {"Planilha Excel 97-2013", "Planilha Excel 97-2013|*.xlsx", "xlsx", SaveEntry::Xlsx97},
    {"Planilha Excel", "Planilha Excel|*.xlsx", "xlsx", SaveEntry::Xlsx},
};

void writeWhole(const QString& name, const QByteArray& bytes) {
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ERUVeException(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(name, f.errorString()));
}

// The name the save dialog proposes: the document's own PDF name, or the report's title, with the
// format's extension; characters a file name cannot carry become "_".
QString proposedName(const Report& report, const SaveEntry& entry, const QString& pdfFileName) {
    QString base = pdfFileName.isEmpty() ? report.Title.trimmed() : QFileInfo(pdfFileName).completeBaseName();
    static const QRegularExpression proibidos(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    base.replace(proibidos, QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("Relatório");
    const QString nome = base + QLatin1Char('.') + QString::fromLatin1(entry.extension);
    // The PDF keeps the folder its document names; the other formats start in the documents folder.
    if (entry.kind == SaveEntry::Pdf && QFileInfo(pdfFileName).isAbsolute())
        return QFileInfo(pdfFileName).absolutePath() + QLatin1Char('/') + nome;
    return nome;
}

void saveAs(Report& report, const SaveEntry& entry, const QString& proposed) {
    const QString caption = QString::fromUtf8(entry.caption);
    QString name = proposed;
    if (!PromptForSaveFile(name, QString::fromUtf8(entry.filter), QString(),
                           QString::fromLatin1(entry.extension), QStringLiteral("Salvar como ") + caption))
        return;
    switch (entry.kind) {
    case SaveEntry::Pdf:
        writeWhole(name, report.PdfData());
        break;
    case SaveEntry::Rtf:
        writeWhole(name, report.RtfData());
        break;
    case SaveEntry::Html:
        writeWhole(name, report.HtmlText().toUtf8());
        break;
    case SaveEntry::Xlsx97:
        report.SaveXlsx(name);
        // The older binary format is not written: the workbook format opens in Excel 2007 to 2013.
        MessageDlg(
            QStringLiteral("A planilha foi gravada no formato do Excel 2007 (.xlsx), que o Excel 2007 a "
                           "2013 abre; as versões 97 a 2003 não abrem este arquivo."),
            mtInformation, {mbOK});
        break;
    case SaveEntry::Xlsx:
        report.SaveXlsx(name);
        break;
    }
}

QString printDialogQueue(const Report& report) {
    QPrinter printer(QPrinter::HighResolution);
    if (!report.PrinterName.isEmpty())
        printer.setPrinterName(report.PrinterName);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return printer.printerName();
}

DraftQueueChooser& queueChooser() {
    static DraftQueueChooser chooser = printDialogQueue;
    return chooser;
}

struct HttpGuard {
    http_t* http = nullptr;
    ~HttpGuard() {
        if (http)
            httpClose(http);
    }
};

} // namespace

QStringList PreviewSaveEntries() {
    QStringList list;
    for (const SaveEntry& e : SaveEntries)
        list << QString::fromUtf8(e.caption);
    return list;
}

void SetDraftQueueChooser(DraftQueueChooser chooser) {
    queueChooser() = chooser ? std::move(chooser) : DraftQueueChooser(printDialogQueue);
}

void SendDraftJob(const QString& queue, const QByteArray& data, const QString& title, const QString& server) {
    if (queue.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Nenhuma impressora escolhida para a impressão em modo texto"));
    // The variable is read on every job: the library keeps the first server it found for the whole run.
    const QString chosen = !server.isEmpty() ? server : qEnvironmentVariable("CUPS_SERVER");
    QByteArray host = QByteArray(cupsServer());
    int port = ippPort();
    if (!chosen.isEmpty()) {
        const int colon = chosen.startsWith(u'/') ? -1 : int(chosen.lastIndexOf(u':'));
        host = (colon > 0 ? chosen.left(colon) : chosen).toUtf8();
        if (colon > 0)
            port = chosen.mid(colon + 1).toInt();
    }
    HttpGuard g;
    g.http = httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 10000,
                          nullptr);
    if (!g.http)
        throw ERUVeException(QStringLiteral("Não foi possível conectar ao servidor de impressão \"%1\": %2")
                                 .arg(QString::fromUtf8(host), QString::fromUtf8(cupsLastErrorString())));
    const QByteArray name = queue.toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.constData());
    const QByteArray resource = "/printers/" + name;
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 (title.isEmpty() ? QStringLiteral("Talvex") : title).toUtf8().constData());
    // Raw: the printer gets the bytes of the code page as they are, with their form feeds.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 "application/vnd.cups-raw");
    // The length is the whole body: the request's attributes and the document after them.
    http_status_t status =
        cupsSendRequest(g.http, request, resource.constData(), ippLength(request) + size_t(data.size()));
    if (status == HTTP_STATUS_CONTINUE)
        status = cupsWriteRequestData(g.http, data.constData(), size_t(data.size()));
    ipp_t* response =
        status == HTTP_STATUS_CONTINUE ? cupsGetResponse(g.http, resource.constData()) : nullptr;
    ippDelete(request);
    const bool ok = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (!ok)
        throw ERUVeException(QStringLiteral("A impressora \"%1\" recusou a impressão em modo texto: %2")
                                 .arg(queue, QString::fromUtf8(cupsLastErrorString())));
}

void PrintDraft(Report& report, const QString& queue, const QString& server) {
    const auto filter = report.DefaultFilter.lock();
    if (!filter)
        throw ERUVeException(QStringLiteral("O relatório não tem filtro de impressão em modo texto"));
    SendDraftJob(queue, filter->Text(report), report.Title, server);
}

void addPreviewCommands(QPrintPreviewDialog& dialog, Report& report, const QString& pdfFileName) {
    auto* bar = dialog.findChild<QToolBar*>();
    if (!bar)
        return;
    // The window's own print command closes its tool bar (it carries no object name to find it by).
    QAction* print = nullptr;
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            print = a;
    auto* save = new QToolButton(bar);
    save->setText(QStringLiteral("Salvar"));
    save->setToolTip(QStringLiteral("Salvar como"));
    save->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(save);
    for (const SaveEntry& entry : SaveEntries) {
        QAction* a = menu->addAction(QString::fromUtf8(entry.caption));
        const QString proposed = proposedName(report, entry, pdfFileName);
        QObject::connect(a, &QAction::triggered, &dialog, [&report, &entry, proposed] {
            // No exception may leave a Qt slot: a failure is shown.
            try {
                saveAs(report, entry, proposed);
            } catch (const ERUVeException& e) {
                MessageDlg(e.Message(), mtError, {mbOK});
            }
        });
    }
    save->setMenu(menu);
    bar->addWidget(save);
    if (!pdfFileName.isEmpty()) {
        QAction* pdf = bar->addAction(QStringLiteral("Salvar PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&report, pdfFileName] {
            try {
                saveAs(report, SaveEntries[0], proposedName(report, SaveEntries[0], pdfFileName));
            } catch (const ERUVeException& e) {
                MessageDlg(e.Message(), mtError, {mbOK});
            }
        });
    }

    // With a draft filter the print command sends the filter's text instead of the page pictures.
    if (!print || !report.DefaultFilter.lock())
        return;
    QObject::disconnect(print, nullptr, &dialog, nullptr);
    QObject::connect(print, &QAction::triggered, &dialog, [&report] {
        try {
            const QString queue = queueChooser()(report);
            if (!queue.isEmpty())
                PrintDraft(report, queue);
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtError, {mbOK});
        }
    });
}

} // namespace talvex::ui
