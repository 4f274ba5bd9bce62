// The print run of the slip print component on the report engine.
#include "bankslip/print/ruve_boleto_fc_fortes.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/print/slip_layouts.h"
#include "bankslip/print/slip_logos.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

using talvex::report::PaperSize;
using talvex::report::Report;
namespace slip = talvex::bankslip::print;

namespace {

// Page images keep the barcode bars wide enough for a reader.
constexpr int JpegDpi = 300;

// QSaveFile writes to a temporary file and puts it in place only at commit(), so a run that fails
// while writing leaves an earlier file of that name as it was. Missing folders are made first,
// since opening the file does not make them.
void gravar(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ERUVeBoleto(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, f.errorString()));
}

} // namespace

TRUVeBoletoFCFortesFr::TRUVeBoletoFCFortesFr(TRUVeBoletoFCClass& AOwner) : m_fc(AOwner) {}

TRUVeBoletoFCFortesFr::~TRUVeBoletoFCFortesFr() = default;

// Builds the report once and keeps it: a second call returns the same report whatever ALayOut it
// gets. The callbacks set here capture this form, so the report can run only while the form is
// alive.
Report& TRUVeBoletoFCFortesFr::Relatorio(TRUVeBolLayOut ALayOut) {
    if (m_report)
        return *m_report;
    m_report = std::make_unique<Report>();
    Report& r = *m_report;
    r.Name = QStringLiteral("RUVeBoleto");
    r.Title = m_fc.TituloRelatorio();
    r.DefaultFont = slip::arial(9);
    switch (ALayOut) {
    case TRUVeBolLayOut::lCarneA5:
        r.Page.Paper = PaperSize::A5;
        r.Page.Landscape = true;
        break;
    case TRUVeBolLayOut::lTermica80mm:
        r.Page.Paper = PaperSize::Custom;
        r.Page.PaperWidth = 80;
        r.Page.PaperHeight = 270;
        r.Page.Landscape = true;
        break;
    default:
        r.Page.Paper = PaperSize::A4;
        break;
    }
    r.Page.MarginTop = m_fc.MargemSuperior;
    r.Page.MarginBottom = m_fc.MargemInferior;
    r.Page.MarginLeft = m_fc.MargemEsquerda;
    r.Page.MarginRight = m_fc.MargemDireita;
    r.OnBeforePrint = [this](Report&) {
        m_indice = 0;
        m_current = nullptr;
    };
    // recNo counts from 1, and false ends the run. With 10 titles and IndiceImprimirIndividual 4,
    // record 1 prints lista[4] and record 2 returns false; with -1, records 1 to 10 print lista[0]
    // to lista[9] and record 11 ends. An empty list returns false at record 1, before the index is
    // checked.
    r.OnNeedData = [this](int recNo) {
        TListadeBoletos& lista = m_fc.RUVeBoleto()->ListadeBoletos();
        const int individual = m_fc.IndiceImprimirIndividual;
        if (recNo > lista.Count() || (individual >= 0 && recNo > 1))
            return false;
        if (individual >= lista.Count())
            throw ERUVeBoleto(QStringLiteral("O boleto %1 não existe na lista de boletos (%2 boletos)")
                                  .arg(individual + 1)
                                  .arg(lista.Count()));
        m_indice = recNo - 1;
        // The same m_fields is overwritten for each title, so its address stays good for the items
        // of the bands. A title that cannot print throws out of montarCampos here, before the
        // callback below counts it.
        m_fields = slip::montarCampos(m_fc, lista[individual >= 0 ? individual : m_indice]);
        m_current = &m_fields;
        if (OnTituloPreparado)
            OnTituloPreparado(recNo);
        return true;
    };
    // The builders get the address of m_current, not its value, which is still null here: the
    // items drawn now read through it when a title prints.
    slip::SlipBuild build{r, &m_current, m_fc, ALayOut};
    switch (ALayOut) {
    case TRUVeBolLayOut::lPadrao:
    case TRUVeBolLayOut::lFatura:
    case TRUVeBolLayOut::lPadraoEntrega:
    case TRUVeBolLayOut::lPadraoEntrega2:
    case TRUVeBolLayOut::lPadraoPIX:
        slip::buildLayoutBoleto(build);
        break;
    case TRUVeBolLayOut::lCarne:
        slip::buildBoletoCarne(build);
        break;
    case TRUVeBolLayOut::lReciboTopo:
        slip::buildReciboTopo(build);
        break;
    case TRUVeBolLayOut::lCarneA5:
        slip::buildLayoutCarneA5(build);
        break;
    case TRUVeBolLayOut::lTermica80mm:
        slip::buildLayoutTermica(build);
        break;
    case TRUVeBolLayOut::lFaturaDetal:
        slip::buildFaturaDetal(build);
        break;
    case TRUVeBolLayOut::lPrestaServicos:
        slip::buildServicos(build);
        break;
    }
    return r;
}

void TRUVeBoletoFCFortes::Imprimir() {
    TRUVeBoletoFCClass::Imprimir();
    executar(nullptr);
}

void TRUVeBoletoFCFortes::Imprimir(QIODevice* AStream) {
    TRUVeBoletoFCClass::Imprimir(AStream);
    if (Filtro != TRUVeBoletoFCFiltro::fiPDF)
        throw ERUVeException(QStringLiteral("Impressão por Stream apenas para o Filtro PDF."));
    executar(AStream);
}

// Both Imprimir overloads end here, and AStream is null when the output goes to a file, the
// preview or the printer. A stream comes with the PDF filter only, so the other cases ignore it.
void TRUVeBoletoFCFortes::executar(QIODevice* AStream) {
    // A new installation's logo folder starts with the program's own marks of the banks.
    if (!OnObterLogo && DirLogo() == PastaDados() + QStringLiteral("Logos") && !QDir(DirLogo()).exists())
        slip::instalarLogosPadrao(DirLogo());
    // The form owns the report that r refers to, so it has to stay in scope until the output below
    // is done.
    TRUVeBoletoFCFortesFr form(*this);
    Report& r = form.Relatorio(LayOut);
    r.PrinterName = PrinterName;
    const int titulos = IndiceImprimirIndividual >= 0 ? 1 : RUVeBoleto()->ListadeBoletos().Count();
    // One step more than the titles is kept for the writing: with 3 titles the progress stands at
    // 3 of 4 once they are laid out.
    talvex::ui::PrintProgress progresso(QStringLiteral("Preparando boletos..."), titulos + 1,
                                        MostrarProgresso);
    form.OnTituloPreparado = [&progresso](int n) { progresso.Step(n); };
    // Every page is laid out before anything is written: a title that cannot print stops the run whole.
    r.Prepare();
    progresso.Step(titulos, QStringLiteral("Gravando boletos..."));
    switch (Filtro) {
    case TRUVeBoletoFCFiltro::fiPDF: {
        const QByteArray pdf = r.PdfData();
        if (AStream) {
            // A short write counts as a failure, since part of a PDF is of no use.
            if (AStream->write(pdf) != pdf.size())
                throw ERUVeBoleto(
                    QStringLiteral("Não foi possível gravar o PDF: %1").arg(AStream->errorString()));
        } else {
            gravar(NomeArquivo(), pdf);
        }
        break;
    }
    case TRUVeBoletoFCFiltro::fiHTML:
        gravar(NomeArquivo(), r.HtmlText().toUtf8());
        break;
    case TRUVeBoletoFCFiltro::fiJPG: {
        QString base = NomeArquivo();
        const int slash = int(base.lastIndexOf(u'/'));
        const int dot = int(base.lastIndexOf(u'.'));
        // A dot counts as an extension only after the last slash: "out/slip.pdf" becomes
        // "out/slip", while "out.d/slip" stays whole. With neither found both are -1 and nothing
        // is cut.
        if (dot > slash)
            base.truncate(dot);
        // The component keeps this shortened name after the run.
        SetNomeArquivo(base);
        QDir().mkpath(QFileInfo(base).absolutePath());
        for (int i = 0; i < r.PageCount(); ++i) {
            // At least three digits, counted from 1: base "out/slip" gives "out/slip001.jpeg" for
            // i = 0 and "out/slip1000.jpeg" for i = 999.
            const QString name = base + QStringLiteral("%1.jpeg").arg(i + 1, 3, 10, QLatin1Char('0'));
            if (!r.PageImage(i, JpegDpi).save(name, "JPEG", 100))
                throw ERUVeBoleto(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(name));
        }
        break;
    }
    case TRUVeBoletoFCFiltro::fiNenhum:
        if (MostrarPreview) {
            // The preview saves as PDF under the component's file name.
            QString pdf = NomeArquivo();
            const int slash = int(pdf.lastIndexOf(u'/'));
            const int dot = int(pdf.lastIndexOf(u'.'));
            pdf = (dot > slash ? pdf.left(dot) : pdf) + QStringLiteral(".pdf");
            talvex::ui::PreviewReport(r, TituloPreview.isEmpty() ? r.Title : TituloPreview, pdf);
        } else {
            talvex::ui::PrintJob job;
            job.ShowSetup = MostrarSetup;
            job.Copies = NumCopias();
            job.DocName = QStringLiteral("boleto ") + RUVeBoleto()->Banco()->Nome();
            talvex::ui::PrintReport(r, job);
        }
        break;
    }
}
