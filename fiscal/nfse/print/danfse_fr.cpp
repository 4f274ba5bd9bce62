/*
 * Turns service invoices into one prepared report and sends it to a preview, a printer, PDF files
 * or a stream. The public calls all go through PrepararRelatorio, which builds a fresh FResultado
 * and has acrescentarNota fill the datasets, build the layout over them, prepare it and append its
 * pages. When no invoice is passed, the single-print index picks the notes: zero or less takes all
 * of them, a positive value is a one-based position. Provedor has to be set before the layout is
 * built, because the layout tests it.
 */
#include "fiscal/nfse/print/danfse_fr.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/report/report.h"
#include "platform/report/report_data.h"
#include "platform/ui/report_print.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using talvex::nfse::TNFSe;
using talvex::report::Report;

// Defined here because the header only forward-declares Report and MemoryTable, and unique_ptr
// needs the complete types to delete them.
TRUVeNFSeXDANFSeFR::~TRUVeNFSeXDANFSeFR() = default;

TRUVeNFSeX& TRUVeNFSeXDANFSeFR::componente() const {
    if (!RUVeNFSe())
        throw ERUVeNFSeXDANFSeFR(QStringLiteral("Propriedade RUVeNFSe não assinalada."));
    return *RUVeNFSe();
}

void TRUVeNFSeXDANFSeFR::acrescentarNota(const TNFSe& ANFSe, bool ALimpar) {
    // The notes share one set of datasets, so each note is filled, laid out and prepared before
    // the next fill replaces its data.
    PreencherDadosNFSe(ANFSe);
    std::unique_ptr<Report> layout = talvex::nfse::danfse::MontarDANFSe(*this);
    // The layout's own margins stand unless a setting other than the report base's start value is given.
    talvex::report::ReportPageSetup& p = layout->Page;
    // The layout starts with 10 on each side: a setting of 12 gives 12, while 0 or 8 leaves the
    // 10.
    if (MargemSuperior > 0 && MargemSuperior != 8)
        p.MarginTop = MargemSuperior;
    if (MargemInferior > 0 && MargemInferior != 8)
        p.MarginBottom = MargemInferior;
    if (MargemEsquerda > 0 && MargemEsquerda != 6)
        p.MarginLeft = MargemEsquerda;
    if (MargemDireita > 0 && MargemDireita != 5.1)
        p.MarginRight = MargemDireita;
    p.Copies = qMax(1, NumCopias());
    layout->PrinterName = Impressora;
    layout->Prepare();
    if (ALimpar)
        FResultado->ClearPages();
    FResultado->AppendPages(*layout);
    // The page setup of the last note appended stands for the whole result; ImprimirDANFSe takes
    // the number of copies from it.
    FResultado->Page = layout->Page;
}

bool TRUVeNFSeXDANFSeFR::PrepararRelatorio(const TNFSe* ANFSe) {
    FPreparado = false;
    // The previous result is destroyed here, so a pointer obtained earlier from PreparedReport is
    // no longer valid.
    FResultado = std::make_unique<Report>();
    FResultado->Title = QStringLiteral("DANFSe");
    FResultado->PrinterName = Impressora;
    if (ANFSe) {
        acrescentarNota(*ANFSe, true);
    } else {
        TRUVeNFSeX& c = componente();
        talvex::nfse::TNotasFiscais& notas = c.NotasFiscais();
        const int indice = IndexImpressaoIndividual();
        if (indice <= 0) {
            for (int i = 0; i < notas.Count(); ++i)
                acrescentarNota(notas.Items(i)->NFSe(), i == 0);
        } else if (indice <= notas.Count()) {
            // Index 3 of five notes prints Items(2); an index beyond the count adds no page, and
            // the method returns false.
            acrescentarNota(notas.Items(indice - 1)->NFSe(), true);
        }
    }
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

Report* TRUVeNFSeXDANFSeFR::PreparedReport() {
    try {
        if (!PrepararRelatorio(nullptr))
            return nullptr;
    } catch (const ERUVeException&) {
        return nullptr;
    }
    return FResultado.get();
}

void TRUVeNFSeXDANFSeFR::ImprimirDANFSe(const TNFSe* ANFSe) {
    if (RUVeNFSe())
        Provedor = RUVeNFSe()->Configuracoes().Geral().Provedor;
    // Drops an index left by an earlier call, so that all notes are printed.
    SetIndexImpressaoIndividual(-1);
    if (!PrepararRelatorio(ANFSe))
        return;
    Report& r = *FResultado;
    if (MostraPreview) {
        if (!talvex::ui::WindowsAvailable())
            throw ERUVeNFSeXDANFSeFR(QStringLiteral("A visualização de impressão exige a interface gráfica. "
                                                    "Desligue MostraPreview ou gere o PDF do documento."));
        talvex::ui::PreviewReport(r, r.Title, PathPDF() + QStringLiteral("DANFSe.pdf"));
        return;
    }
    talvex::ui::PrintJob job;
    job.ShowSetup = MostraSetup;
    job.Copies = r.Page.Copies;
    job.DocName = r.Title;
    if (job.ShowSetup && !talvex::ui::WindowsAvailable())
        throw ERUVeNFSeXDANFSeFR(QStringLiteral("O diálogo de impressão exige a interface gráfica. Desligue "
                                                "MostraSetup para imprimir direto na impressora."));
    if (!job.ShowSetup && !talvex::ui::PrinterInstalled())
        throw ERUVeNFSeXDANFSeFR(QStringLiteral("Nenhuma impressora instalada neste computador. Instale uma "
                                                "impressora ou gere o PDF do documento."));
    talvex::ui::PrintReport(r, job);
}

namespace {

void gravarPdf(Report& r, const QString& arquivo) {
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ERUVeNFSeXDANFSeFR(
            QStringLiteral("Não foi possível criar a pasta \"%1\" para o PDF. Verifique as "
                           "permissões ou escolha outra pasta.")
                .arg(pasta));
    const QByteArray pdf = r.PdfData();
    // QSaveFile puts the data in place only on commit, so a failed write leaves an existing file
    // of that name as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        throw ERUVeNFSeXDANFSeFR(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

} // namespace

void TRUVeNFSeXDANFSeFR::ImprimirDANFSePDF(const TNFSe* ANFSe) {
    TRUVeNFSeX& c = componente();
    Provedor = c.Configuracoes().Geral().Provedor;
    // With an invoice one file; without, one file per note of the component.
    const int total = ANFSe ? 1 : c.NotasFiscais().Count();
    for (int i = 1; i <= total; ++i) {
        SetIndexImpressaoIndividual(i);
        if (!PrepararRelatorio(ANFSe))
            continue;
        const TNFSe& nota = ANFSe ? *ANFSe : c.NotasFiscais().Items(i - 1)->NFSe();
        FResultado->Creator = Sistema;
        QString nome = NomeDocumento().trimmed();
        // Without a document name, the note's identifier names the file.
        if (nome.isEmpty())
            nome = c.GetNumID(&nota) + QStringLiteral("-nfse.pdf");
        const QString arquivo = PathPDF() + nome;
        gravarPdf(*FResultado, arquivo);
        SetArquivoPDF(arquivo);
    }
    SetIndexImpressaoIndividual(0);
}

void TRUVeNFSeXDANFSeFR::ImprimirDANFSePDF(QIODevice& AStream, const TNFSe* ANFSe) {
    // The component is optional when an invoice is passed; without one, PrepararRelatorio throws
    // if it is missing.
    if (RUVeNFSe())
        Provedor = RUVeNFSe()->Configuracoes().Geral().Provedor;
    if (!PrepararRelatorio(ANFSe))
        return;
    FResultado->Creator = Sistema;
    FResultado->SavePdf(AStream);
}
