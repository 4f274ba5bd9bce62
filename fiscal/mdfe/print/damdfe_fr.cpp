// The DAMDFE's print runs: which documents or events a run takes and where the pages go (preview,
// printer, PDF file or stream).

#include "fiscal/mdfe/print/damdfe_fr.h"

#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/print/execucao_impressao.h"
#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

#include <QFileInfo>

using talvex::dfe::onlyDigits;
using talvex::report::Report;
namespace dm = talvex::mdfe::damdfe;
namespace di = talvex::dfe::impressao;

namespace {
void falharDAMDFE(const QString& AErro) {
    throw ERUVeMDFeDAMDFEFR(AErro);
}
const QString kSemComponente = QStringLiteral("Propriedade RUVeMDFe não assinalada.");
const QString kTitulo = QStringLiteral("Manifesto de Documento Eletrônico");
} // namespace

TRUVeMDFeDAMDFEFR::TRUVeMDFeDAMDFEFR() : ResultadoDaExecucao(Tipo::DAMDFE), FDados(*this) {}

TRUVeMDFeDAMDFEFR::~TRUVeMDFeDAMDFEFR() = default;

void TRUVeMDFeDAMDFEFR::novoResultado(Tipo ATipo) {
    FPreparado = false;
    FTipo = ATipo;
    FResultado =
        di::novoResultado(*this, ATipo == Tipo::DAMDFE ? kTitulo : kTitulo + QStringLiteral(" - Evento"));
    FResultado->PrinterName = Impressora.isEmpty() ? talvex::ui::DefaultPrinterName() : Impressora;
    FResultado->Page.Copies = qMax(1, NumCopias());
}

bool TRUVeMDFeDAMDFEFR::PrepararRelatorio(RUVeMDFe::TMDFe* AMDFe) {
    const auto docs = di::documentosDaExecucao<ERUVeMDFeDAMDFEFR>(
        static_cast<const RUVeMDFe::TMDFe*>(AMDFe), RUVeMDFe(), kSemComponente,
        [](TRUVeMDFe& c) -> const TManifestos& { return c.Manifestos(); },
        [](const TManifesto& m) -> const RUVeMDFe::TMDFe& { return m.MDFe(); });
    novoResultado(Tipo::DAMDFE);
    FResultado->ClearPages();
    FIdUltimo.clear();
    for (const RUVeMDFe::TMDFe* m : docs) {
        FDados.CarregaDados(*m);
        std::unique_ptr<Report> layout = dm::MontarDAMDFE(FDados, FDados.Cancelado(), Encerrado);
        di::acrescentarPaginas(*FResultado, *layout, *this);
        FIdUltimo = onlyDigits(m->infMDFe.Id);
    }
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

bool TRUVeMDFeDAMDFEFR::PrepararRelatorioEvento() {
    if (!RUVeMDFe())
        throw ERUVeMDFeDAMDFEFR(kSemComponente);
    const RUVeEventoMDFe::TEventoMDFe& evento = RUVeMDFe()->EventoMDFe();
    if (evento.Evento.Count() == 0)
        throw ERUVeMDFeDAMDFEFR(QStringLiteral("Evento não foi assinalado."));
    FEvento = &evento;
    novoResultado(Tipo::Evento);
    FDados.CarregaDadosEventos(evento);
    // Without a manifest in the list the document datasets are emptied: an earlier job's manifest must not
    // print under this event.
    const TManifestos& lista = RUVeMDFe()->Manifestos();
    if (lista.Count() > 0)
        FDados.CarregaDados(lista.Items(0)->MDFe());
    else
        FDados.LimpaDados();
    FIdUltimo = onlyDigits(evento.Evento[0]->InfEvento.Id);
    std::unique_ptr<Report> layout = dm::MontarEvento(FDados);
    FResultado->ClearPages();
    di::acrescentarPaginas(*FResultado, *layout, *this);
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

// --- Output

void TRUVeMDFeDAMDFEFR::PrepararImpressao(talvex::ui::PrintJob&) {}

void TRUVeMDFeDAMDFEFR::mostrarOuImprimir() {
    Report& r = *FResultado;
    talvex::ui::PrintJob job;
    job.ShowSetup = MostraSetup;
    job.Copies = r.Page.Copies;
    job.DocName = NomeDocumento().isEmpty() ? r.Title : QFileInfo(NomeDocumento()).completeBaseName();
    const QString erro = talvex::ui::ShowOrPrint(r, MostraPreview, PathPDF() + nomePDF(), job,
                                                 [this](talvex::ui::PrintJob& j) { PrepararImpressao(j); });
    if (!erro.isEmpty())
        falharDAMDFE(erro);
}

QString TRUVeMDFeDAMDFEFR::nomePDF() const {
    if (!NomeDocumento().trimmed().isEmpty())
        return NomeDocumento().trimmed();
    return FIdUltimo +
           (FTipo == Tipo::DAMDFE ? QStringLiteral("-mdfe.pdf") : QStringLiteral("-procEventoMDFe.pdf"));
}

void TRUVeMDFeDAMDFEFR::exportarPDF(QIODevice* AStream) {
    // A failed export leaves no file name behind, so that no mail attaches a file that is not there.
    SetArquivoPDF(QString());
    Report& r = *FResultado;
    r.Creator = Sistema;
    if (AStream) {
        r.SavePdf(*AStream);
        return;
    }
    const QString arquivo = di::gravarPDF(r, PathPDF(), nomePDF(), false, QString(), falharDAMDFE);
    SetArquivoPDF(arquivo);
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFe(RUVeMDFe::TMDFe* AMDFe) {
    if (PrepararRelatorio(AMDFe))
        mostrarOuImprimir();
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFePDF(RUVeMDFe::TMDFe* AMDFe) {
    SetArquivoPDF(QString());
    if (PrepararRelatorio(AMDFe))
        exportarPDF(nullptr);
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFePDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe) {
    if (!AStream)
        throw ERUVeMDFeDAMDFEFR(QStringLiteral("Nenhum destino informado para o PDF do DAMDFE."));
    if (PrepararRelatorio(AMDFe))
        exportarPDF(AStream);
}

void TRUVeMDFeDAMDFEFR::ImprimirEVENTO(RUVeMDFe::TMDFe*) {
    if (PrepararRelatorioEvento())
        mostrarOuImprimir();
}

void TRUVeMDFeDAMDFEFR::ImprimirEVENTOPDF(RUVeMDFe::TMDFe*) {
    SetArquivoPDF(QString());
    if (PrepararRelatorioEvento())
        exportarPDF(nullptr);
}

void TRUVeMDFeDAMDFEFR::ImprimirEVENTOPDF(QIODevice* AStream, RUVeMDFe::TMDFe*) {
    if (!AStream)
        throw ERUVeMDFeDAMDFEFR(QStringLiteral("Nenhum destino informado para o PDF do evento."));
    if (PrepararRelatorioEvento())
        exportarPDF(AStream);
}
