// The DANFE component's print runs: which documents, events or voiding a run takes, the rules applied to
// the layout before it prints, and where the pages go (preview, printer, PDF file or stream).

#include "fiscal/nfe/print/danfe_fr.h"

#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfe_dados.h"
#include "fiscal/nfe/print/danfe_fr_layout.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using talvex::dfe::onlyDigits;
using talvex::report::MemoryTable;
using talvex::report::Report;
using talvex::report::ReportBand;
using talvex::report::ReportBarcode;
using talvex::report::ReportElement;
namespace fr = talvex::nfe::danfe_fr;

namespace {

const QString kSemComponente = QStringLiteral("Propriedade RUVeNFe não assinalada.");
const QString kSemNotas = QStringLiteral(
    "Nenhuma NF-e carregada para imprimir. Carregue ou gere a nota antes de imprimir o DANFE.");

// Visits a band before its children, depth first, and has no early exit: searches built on it go
// on walking after a hit, so they guard their own result. Passing f on as a named object keeps one
// callable, with one set of captures, for the whole tree.
template <class F> void paraCadaBanda(const std::vector<std::unique_ptr<ReportBand>>& bandas, F&& f) {
    for (const auto& b : bandas) {
        f(*b);
        paraCadaBanda(b->Children(), f);
    }
}

// The first band of that name in walking order wins, and null means the layout has none, which
// callers test because layouts differ in their bands. The report keeps ownership of the band.
ReportBand* banda(Report& r, const QString& nome) {
    ReportBand* achada = nullptr;
    paraCadaBanda(r.Bands(), [&](ReportBand& b) {
        if (!achada && b.Name == nome)
            achada = &b;
    });
    return achada;
}

// Asks band after band until one answers, nested bands included, so the caller need not know where
// the element sits. Null when no band has it.
ReportElement* elemento(Report& r, const QString& nome) {
    ReportElement* achado = nullptr;
    paraCadaBanda(r.Bands(), [&](ReportBand& b) {
        if (!achado)
            achado = b.FindElement(nome);
    });
    return achado;
}

// What the layout shows depends on the document: the logo title, the QR code, the contingency parts.
void regrasAntesDeImprimir(Report& r, TRUVeNFeFRClass& dados, const QString& qrCode) {
    const TNFe* nfe = dados.NFe();
    // The rules read the document's own fields, so without a document the layout keeps the
    // visibility it was built with.
    if (!nfe)
        return;
    MemoryTable& par = dados.Parametros();
    const bool temImagem = !fr::Campo(par, "Imagem").isEmpty();
    // Hides or shows the band and the logo element together. ImgLogo is searched in the whole
    // report, not just in the band, and is left alone when the band is missing.
    auto logoSegue = [&](const QString& nomeBanda) {
        ReportBand* b = banda(r, nomeBanda);
        if (!b)
            return;
        b->Visible = temImagem;
        if (ReportElement* logo = elemento(r, QStringLiteral("ImgLogo")))
            logo->Visible = b->Visible;
    };
    // Without an image the whole PageHeader1 band goes, not just the picture, so the simplified
    // form gives up that band's contents too.
    if (nfe->Ide.modelo == 55 && nfe->Ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiSimplificado)
        logoSegue(QStringLiteral("PageHeader1"));
    // What follows concerns model 65 only; other models leave here, which is why PrepareReport can
    // hand them an empty QR text.
    if (nfe->Ide.modelo != 65)
        return;
    logoSegue(QStringLiteral("ReportTitle1"));
    paraCadaBanda(r.Bands(), [&](ReportBand& b) {
        // Matches by the nine-character prefix, so ImgQrCode and ImgQrCode1 both get the code. The
        // cast passes over elements with such a name that are not barcodes.
        for (const auto& e : b.Elements())
            if (e->Name.left(9) == QLatin1String("ImgQrCode"))
                if (auto* qr = dynamic_cast<ReportBarcode*>(e.get())) {
                    qr->Type = ReportBarcode::Kind::QRCode;
                    qr->Data = qrCode;
                    qr->QuietModules = 1;
                    // With no text to encode the element is hidden rather than printed as an empty
                    // symbol.
                    qr->Visible = !qrCode.isEmpty();
                }
    });
    if (ReportElement* e = elemento(r, QStringLiteral("Memo25")))
        e->Visible = !fr::Campo(par, "Contingencia_Valor").isEmpty();
    // The emptiness test comes first so that VTotTrib is read only when the table has a row. A
    // total of 0 hides the element, 0.01 shows it.
    if (ReportElement* e = elemento(r, QStringLiteral("ValorTributos")))
        e->Visible =
            !dados.CalculoImposto().IsEmpty() && dados.CalculoImposto().FieldByName("VTotTrib").AsFloat() > 0;
    // Every emission type other than teNormal counts as contingency, so a new type added to the
    // enum would show both bands without a change here.
    const bool contingencia = nfe->Ide.tpEmis != TRUVeTipoEmissao::teNormal;
    for (const char* nome : {"ChildContingenciaCabecalho", "ChildContingenciaIdentificacao"})
        if (ReportBand* b = banda(r, QLatin1String(nome)))
            b->Visible = contingencia;
}

} // namespace

// The data object receives a pointer to this component while it is still being constructed, and
// belongs to it until destruction.
TRUVeNFeDANFEFR::TRUVeNFeDANFEFR() : FDados(std::make_unique<TRUVeNFeFRClass>(this)) {}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs their full definitions.
TRUVeNFeDANFEFR::~TRUVeNFeDANFEFR() = default;

// The three getters share a single result: preparing an event or a voiding makes this one return
// null. A pointer obtained here dies at the next preparation, when novoResultado replaces the
// report.
Report* TRUVeNFeDANFEFR::PreparedReport() const {
    return FPreparado && FTipoResultado == Tipo::DANFE ? FResultado.get() : nullptr;
}
Report* TRUVeNFeDANFEFR::PreparedReportEvento() const {
    return FPreparado && FTipoResultado == Tipo::Evento ? FResultado.get() : nullptr;
}
Report* TRUVeNFeDANFEFR::PreparedReportInutilizacao() const {
    return FPreparado && FTipoResultado == Tipo::Inutilizacao ? FResultado.get() : nullptr;
}

// The cast turns both a missing component and one of another class into the same exception, so
// callers can use the reference without a test.
TRUVeNFe& TRUVeNFeDANFEFR::componente() const {
    auto* c = dynamic_cast<TRUVeNFe*>(RUVeNFe());
    if (!c)
        throw ERUVeNFeDANFEFR(kSemComponente);
    return *c;
}

// Starts a run by dropping the previous result. FPreparado goes false first and becomes true only
// at the end of a preparation, so an exception in between leaves the getters returning null and
// exportarPDF with nothing to export.
void TRUVeNFeDANFEFR::novoResultado(Tipo ATipo) {
    FPreparado = false;
    FTipoResultado = ATipo;
    FResultado = std::make_unique<Report>();
    Report& r = *FResultado;
    switch (ATipo) {
    case Tipo::DANFE:
        r.Title = QStringLiteral("Nota Fiscal Eletrônica");
        break;
    case Tipo::Evento:
        r.Title = QStringLiteral("Eventos Nota Fiscal Eletrônica");
        break;
    case Tipo::Inutilizacao:
        r.Title = QStringLiteral("Inutilização de Numeração");
        break;
    }
    r.Creator = Sistema;
    // The named printer when the system has it, else the system's default printer.
    // A name the system does not know prints on the default printer too.
    r.PrinterName = Impressora.isEmpty() ? talvex::ui::DefaultPrinterName() : Impressora;
    // A copy count of 0 or less becomes 1. mostrarOuImprimir later takes the job's copies from
    // this value, not from NumCopias.
    r.Page.Copies = qMax(1, NumCopias());
    r.ClearPages();
}

// Lays out the built report and adds its pages to the result. Preparing comes before clearing, so
// pages already gathered are still there if the layout throws.
void TRUVeNFeDANFEFR::acrescentar(Report& AMontado, bool ALimpar) {
    AMontado.Prepare();
    if (ALimpar)
        FResultado->ClearPages();
    FResultado->AppendPages(AMontado);
}

// A given document is printed alone; with null the documents come from the component's list, one
// or all depending on IndexImpressaoIndividual. True means that at least one page exists, and
// callers produce output only then.
bool TRUVeNFeDANFEFR::PrepareReport(TNFe* ANFe) {
    novoResultado(Tipo::DANFE);
    FDados->MarcaDaguaMSG = MarcaDaguaMSG;
    auto preparar = [&](const TNFe& nfe, bool limpar) {
        // The order matters: the document is set, its datasets are loaded, and the layout is built
        // from those datasets.
        FDados->SetNFe(&nfe);
        FDados->CarregaDadosNFe();
        std::unique_ptr<Report> layout;
        if (nfe.Ide.modelo == 65) {
            // The document's own QR text has priority; only when it is blank after trimming is the
            // component asked to build one, which throws if no component is assigned.
            QString qr = nfe.infNFeSupl.qrCode.trimmed();
            if (qr.isEmpty())
                qr = componente().GetURLQRCode(nfe);
            layout = fr::MontarNFCe(*FDados, *this, qr);
            regrasAntesDeImprimir(*layout, *FDados, qr);
        } else {
            layout = fr::MontarDANFE(*FDados, *this);
            regrasAntesDeImprimir(*layout, *FDados, QString());
        }
        acrescentar(*layout, limpar);
    };
    if (ANFe) {
        preparar(*ANFe, true);
    } else {
        const TNotasFiscais& notas = componente().NotasFiscais();
        if (notas.Count() == 0)
            throw ERUVeNFeDANFEFR(kSemNotas);
        // Positions count from 1: 3 selects notas[2], while 0 or a negative value puts the whole
        // list into one result.
        const int individual = IndexImpressaoIndividual();
        if (individual <= 0) {
            talvex::ui::PrintProgress progresso(QStringLiteral("Preparando DANFE..."), notas.Count(),
                                                MostraStatus);
            for (int i = 0; i < notas.Count(); ++i) {
                // Only the first document clears the result and the others append, so three
                // documents of two pages each give six pages. FDados ends up on the last one,
                // which then supplies the default PDF name.
                preparar(notas[i]->NFe(), i == 0);
                progresso.Step(i + 1);
            }
        } else {
            // Refuses a position past the end, such as 5 in a list of 3, before the list is
            // indexed.
            if (individual > notas.Count())
                throw ERUVeNFeDANFEFR(QStringLiteral("A nota %1 não existe na lista de notas (%2 notas).")
                                          .arg(individual)
                                          .arg(notas.Count()));
            preparar(notas[individual - 1]->NFe(), true);
        }
    }
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

bool TRUVeNFeDANFEFR::PrepareReportEvento(TNFe* ANFe) {
    // Zero means no event was chosen and becomes the first one. The new value stays set, because
    // nomePadraoPDF reads it later to name the file.
    if (IndexImpressaoEventosIndividual() == 0)
        SetIndexImpressaoEventosIndividual(1);
    TRUVeNFe& c = componente();
    RUVeEventoNFe::TEventoNFe& eventos = c.EventoNFe();
    // Runs before novoResultado, so this exception leaves the pages of an earlier preparation
    // available.
    if (eventos.Evento.Count() == 0)
        throw ERUVeNFeDANFEFR(QStringLiteral("Evento não foi assinalado."));
    novoResultado(Tipo::Evento);
    FDados->MarcaDaguaMSG = MarcaDaguaMSG;
    FDados->PrepararEvento(eventos, ANFe);
    std::unique_ptr<Report> layout = fr::MontarEvento(*FDados, *this);
    // Each event is its own result: a batch never carries an earlier event's pages.
    acrescentar(*layout, true);
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

bool TRUVeNFeDANFEFR::PrepareReportInutilizacao() {
    TRUVeNFe& c = componente();
    TinutNFe& inut = c.InutNFe();
    const TRetInutNFe& ret = inut.RetInutNFe();
    // Throws only when all four traces of a voiding are absent; a nonzero cStat or a protocol
    // alone is enough to print.
    if (inut.ID.isEmpty() && ret.Id.isEmpty() && ret.cStat == 0 && ret.nProt.isEmpty())
        throw ERUVeNFeDANFEFR(QStringLiteral("INUTILIZAÇÃO não foi assinalada."));
    novoResultado(Tipo::Inutilizacao);
    FDados->MarcaDaguaMSG = MarcaDaguaMSG;
    // A copy is completed for printing, so the answer stored in the component keeps its gaps.
    TRetInutNFe resposta;
    resposta.Assign(ret);
    // The answer names the request it answers; a request of our own fills what the answer leaves out.
    if (resposta.Id.isEmpty())
        resposta.Id = inut.ID;
    if (resposta.xJust.isEmpty())
        resposta.xJust = inut.xJust;
    if (resposta.CNPJ.isEmpty())
        resposta.CNPJ = inut.CNPJ;
    FDados->CarregaDadosInutilizacao(resposta);
    std::unique_ptr<Report> layout = fr::MontarInutilizacao(*FDados, *this);
    acrescentar(*layout, true);
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

// --- Output

void TRUVeNFeDANFEFR::PrepararImpressao(talvex::ui::PrintJob&) {}

// Needs a prepared result, since FResultado is used without a test; the print operations call it
// only after a preparation returned true. A preview ends the method early, so the print job and
// its subclass hook take part only in direct printing.
void TRUVeNFeDANFEFR::mostrarOuImprimir() {
    Report& r = *FResultado;
    if (MostraPreview) {
        if (const QString erro = talvex::ui::PreviewBlocker(); !erro.isEmpty())
            throw ERUVeNFeDANFEFR(erro);
        talvex::ui::PreviewOptions opcoes;
        switch (ZoomModePadrao) {
        case TfrxZoomMode::zmDefault:
            opcoes.InitialZoom = talvex::ui::PreviewOptions::Zoom::Default;
            break;
        case TfrxZoomMode::zmWholePage:
            opcoes.InitialZoom = talvex::ui::PreviewOptions::Zoom::WholePage;
            break;
        case TfrxZoomMode::zmPageWidth:
            opcoes.InitialZoom = talvex::ui::PreviewOptions::Zoom::PageWidth;
            break;
        case TfrxZoomMode::zmManyPages:
            opcoes.InitialZoom = talvex::ui::PreviewOptions::Zoom::ManyPages;
            break;
        }
        opcoes.HelpButton = BorderIcon.contains(TBorderIcon::biHelp);
        opcoes.MinimizeButton = BorderIcon.contains(TBorderIcon::biMinimize);
        opcoes.MaximizeButton = BorderIcon.contains(TBorderIcon::biMaximize);
        talvex::ui::PreviewReport(r, r.Title, PathPDF() + nomePadraoPDF(FTipoResultado), opcoes);
        return;
    }
    talvex::ui::PrintJob job;
    job.ShowSetup = MostraSetup;
    job.Copies = r.Page.Copies;
    // Strips the folder and the last suffix: "saida/nota.v2.pdf" becomes the job name "nota.v2".
    job.DocName = NomeDocumento().isEmpty() ? r.Title : QFileInfo(NomeDocumento()).completeBaseName();
    // The hook runs before the check, so PrintBlocker judges the job as the subclass left it,
    // including a redirected output.
    PrepararImpressao(job);
    if (const QString erro = talvex::ui::PrintBlocker(job); !erro.isEmpty())
        throw ERUVeNFeDANFEFR(erro);
    talvex::ui::PrintReport(r, job);
}

QString TRUVeNFeDANFEFR::nomePadraoPDF(Tipo ATipo) const {
    // A configured document name wins for all three kinds; the names below are only the fallback.
    if (!NomeDocumento().isEmpty())
        return NomeDocumento();
    switch (ATipo) {
    case Tipo::DANFE:
        // The digits of the ID form the name: "NFe123" gives "123-nfe.pdf".
        return onlyDigits(FDados->NFe() ? FDados->NFe()->infNFe.ID : QString()) + QStringLiteral("-nfe.pdf");
    case Tipo::Evento: {
        TRUVeNFe& c = componente();
        const int pos = IndexImpressaoEventosIndividual();
        const auto& lista = c.EventoNFe().Evento;
        // The position counts from 1 and is checked against both ends, so a value outside the list
        // gives an empty id instead of a bad index.
        const QString id = pos >= 1 && pos <= lista.Count() ? lista[pos - 1]->InfEvento.id : QString();
        return onlyDigits(id) + QStringLiteral("-procEventoNFe.pdf");
    }
    case Tipo::Inutilizacao: {
        TinutNFe& inut = componente().InutNFe();
        // Here the request's ID comes first and the answer's Id is the fallback.
        const QString id = !inut.ID.isEmpty() ? inut.ID : inut.RetInutNFe().Id;
        return onlyDigits(id) + QStringLiteral("-procInutNFe.pdf");
    }
    }
    return QString();
}

void TRUVeNFeDANFEFR::exportarPDF(Tipo ATipo, QIODevice* AStream) {
    // Clearing the file name keeps callers from taking the PDF of an earlier run for this one's.
    if (!FPreparado || !FResultado || FResultado->PageCount() == 0) {
        SetArquivoPDF(QString());
        return;
    }
    Report& r = *FResultado;
    r.Creator = Sistema;
    // A stream export leaves ArquivoPDF as it was, since no file is written.
    if (AStream) {
        r.SavePdf(*AStream);
        return;
    }
    // The two parts are joined as they are, so a folder in PathPDF has to end with its separator.
    const QString arquivo = PathPDF() + nomePadraoPDF(ATipo);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QDir().mkpath(pasta))
        throw ERUVeNFeDANFEFR(
            QStringLiteral("Não foi possível criar a pasta \"%1\" para o PDF. Verifique as permissões ou "
                           "escolha outra pasta.")
                .arg(pasta));
    // The PDF is complete in memory before the target is opened, so a failure while rendering
    // touches no file.
    const QByteArray pdf = r.PdfData();
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // stops the chain before that, and an existing PDF survives. ArquivoPDF is set only after the
    // commit succeeded.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        throw ERUVeNFeDANFEFR(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    SetArquivoPDF(arquivo);
}

// --- Operations

void TRUVeNFeDANFEFR::ImprimirDANFE(TNFe* NFE) {
    // Discards a position chosen earlier, so a null argument prints the whole list as one job.
    // ImprimirDANFEResumido keeps the position and can print a single document from the list.
    SetIndexImpressaoIndividual(-1);
    if (PrepareReport(NFE))
        mostrarOuImprimir();
}

void TRUVeNFeDANFEFR::ImprimirDANFEResumido(TNFe* NFE) {
    if (PrepareReport(NFE))
        mostrarOuImprimir();
}

void TRUVeNFeDANFEFR::ImprimirDANFEPDF(TNFe* NFE) {
    if (NFE) {
        if (PrepareReport(NFE))
            exportarPDF(Tipo::DANFE, nullptr);
        else
            SetArquivoPDF(QString());
        return;
    }
    const int total = componente().NotasFiscais().Count();
    if (total == 0)
        throw ERUVeNFeDANFEFR(kSemNotas);
    // One file per document: each pass selects one position, prepares it alone and exports it
    // before the next pass replaces the result.
    for (int i = 1; i <= total; ++i) {
        SetIndexImpressaoIndividual(i);
        if (PrepareReport(nullptr))
            exportarPDF(Tipo::DANFE, nullptr);
        else
            SetArquivoPDF(QString());
    }
}

// With no document given, the current position decides: a positive one sends that document,
// otherwise the whole list goes to the stream as a single PDF.
void TRUVeNFeDANFEFR::ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE) {
    if (!AStream)
        throw ERUVeNFeDANFEFR(QStringLiteral("Nenhum destino informado para o PDF do DANFE."));
    if (PrepareReport(NFE))
        exportarPDF(Tipo::DANFE, AStream);
}

void TRUVeNFeDANFEFR::ImprimirEVENTO(TNFe* NFE) {
    SetIndexImpressaoIndividual(-2);
    // A given document limits the run to the first event.
    if (NFE) {
        SetIndexImpressaoEventosIndividual(1);
        // The NF-e printed with an event is looked up among the component's documents.
        if (PrepareReportEvento(nullptr))
            mostrarOuImprimir();
        return;
    }
    const int total = componente().EventoNFe().Evento.Count();
    if (total == 0)
        throw ERUVeNFeDANFEFR(QStringLiteral("Evento não foi assinalado."));
    for (int i = 1; i <= total; ++i) {
        SetIndexImpressaoEventosIndividual(i);
        // Each event its own preview or print job, with only its pages.
        SetIndexImpressaoIndividual(-2);
        if (PrepareReportEvento(nullptr))
            mostrarOuImprimir();
    }
}

void TRUVeNFeDANFEFR::ImprimirEVENTOPDF(TNFe* NFE) {
    SetIndexImpressaoIndividual(-1);
    if (NFE) {
        SetIndexImpressaoEventosIndividual(1);
        // Unlike the printing operation, this one passes the given document on to the preparation.
        if (PrepareReportEvento(NFE))
            exportarPDF(Tipo::Evento, nullptr);
        else
            SetArquivoPDF(QString());
    } else {
        const int total = componente().EventoNFe().Evento.Count();
        if (total == 0)
            throw ERUVeNFeDANFEFR(QStringLiteral("Evento não foi assinalado."));
        for (int i = 1; i <= total; ++i) {
            SetIndexImpressaoEventosIndividual(i);
            if (PrepareReportEvento(nullptr))
                exportarPDF(Tipo::Evento, nullptr);
            else
                SetArquivoPDF(QString());
        }
    }
    // Goes back to "none chosen" only after the last export, because the file names depend on the
    // position. The next direct preparation then starts at event 1.
    SetIndexImpressaoEventosIndividual(0);
}

// Sends one event per call, the one at the current position, with 0 taken as the first.
void TRUVeNFeDANFEFR::ImprimirEVENTOPDF(QIODevice* AStream, TNFe* NFE) {
    if (!AStream)
        throw ERUVeNFeDANFEFR(QStringLiteral("Nenhum destino informado para o PDF do evento."));
    if (PrepareReportEvento(NFE))
        exportarPDF(Tipo::Evento, AStream);
}

// The document argument is ignored: a voiding is read entirely from the component's InutNFe.
void TRUVeNFeDANFEFR::ImprimirINUTILIZACAO(TNFe*) {
    if (PrepareReportInutilizacao())
        mostrarOuImprimir();
}

void TRUVeNFeDANFEFR::ImprimirINUTILIZACAOPDF(TNFe*) {
    if (PrepareReportInutilizacao())
        exportarPDF(Tipo::Inutilizacao, nullptr);
    else
        SetArquivoPDF(QString());
}

// The missing destination is refused before preparing, so the previous result stays intact.
void TRUVeNFeDANFEFR::ImprimirINUTILIZACAOPDF(QIODevice* AStream, TNFe*) {
    if (!AStream)
        throw ERUVeNFeDANFEFR(QStringLiteral("Nenhum destino informado para o PDF da inutilização."));
    if (PrepareReportInutilizacao())
        exportarPDF(Tipo::Inutilizacao, AStream);
}
