// The DACTE's print runs: which documents, events or voiding a run takes and where the pages go (preview,
// printer or PDF file).

#include "fiscal/cte/print/dacte_fr.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/print/execucao_impressao.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

using talvex::dfe::onlyDigits;
using talvex::report::Report;
namespace dc = talvex::cte::dacte;
namespace di = talvex::dfe::impressao;

namespace {
void falharDACTE(const QString& AErro) {
    throw ERUVeCTeDACTEFR(AErro);
}
const QString kSemComponente = QStringLiteral("Propriedade RUVeCTe não assinalada.");
const QString kTitulo = QStringLiteral("Conhecimento de Transporte Eletrônico");
} // namespace

TRUVeCTeDACTEFR::TRUVeCTeDACTEFR() : ResultadoDaExecucao(Tipo::DACTE), FDados(*this) {}

TRUVeCTeDACTEFR::~TRUVeCTeDACTEFR() = default;

void TRUVeCTeDACTEFR::novoResultado(Tipo ATipo) {
    FPreparado = false;
    FTipo = ATipo;
    QString titulo;
    switch (ATipo) {
    case Tipo::DACTE:
        titulo = kTitulo;
        break;
    case Tipo::Evento:
        titulo = kTitulo + QStringLiteral(" - Evento");
        break;
    case Tipo::Inutilizacao:
        titulo = QStringLiteral("Inutilização de Numeração");
        break;
    }
    FResultado = di::novoResultado(*this, titulo);
    FResultado->PrinterName = Impressora.isEmpty() ? talvex::ui::DefaultPrinterName() : Impressora;
    FResultado->ClearPages();
}

void TRUVeCTeDACTEFR::acrescentar(Report& AMontado) {
    di::acrescentarPaginas(*FResultado, AMontado, *this);
}

bool TRUVeCTeDACTEFR::PrepararDACTE(RUVeCTe::TCTe* ACTe) {
    const auto docs = di::documentosDaExecucao<ERUVeCTeDACTEFR>(
        static_cast<const RUVeCTe::TCTe*>(ACTe), RUVeCTE(), kSemComponente,
        [](TRUVeCTe& c) -> const TConhecimentos& { return c.Conhecimentos(); },
        [](const Conhecimento& c) -> const RUVeCTe::TCTe& { return c.CTe(); });
    novoResultado(Tipo::DACTE);
    for (const RUVeCTe::TCTe* c : docs) {
        FDados.PreencherDadosDACTE(*c);
        std::unique_ptr<Report> layout = dc::MontarDACTE(FDados, *this);
        acrescentar(*layout);
        FIdUltimo = onlyDigits(c->infCTe->Id);
    }
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

bool TRUVeCTeDACTEFR::PrepararEvento() {
    if (!RUVeCTE())
        throw ERUVeCTeDACTEFR(kSemComponente);
    const RUVeEventoCTe::TEventoCTe& evento = RUVeCTE()->EventoCTe();
    if (evento.Evento.Count() == 0)
        throw ERUVeCTeDACTEFR(QStringLiteral("Evento não foi assinalado. Carregue ou envie o evento antes de "
                                             "imprimi-lo."));
    FEvento = &evento;
    novoResultado(Tipo::Evento);
    // Without a CT-e in the list the document blocks are emptied: an earlier job's CT-e must not print under
    // this event.
    const TConhecimentos& lista = RUVeCTE()->Conhecimentos();
    FDados.CarregarEvento(evento, lista.Count() > 0 ? &lista.Items(0)->CTe() : nullptr);
    FIdUltimo = onlyDigits(evento.Evento[0]->InfEvento.Id);
    std::unique_ptr<Report> layout = dc::MontarEvento(FDados, *this);
    acrescentar(*layout);
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

bool TRUVeCTeDACTEFR::PrepararInutilizacao() {
    if (!RUVeCTE())
        throw ERUVeCTeDACTEFR(kSemComponente);
    const RUVeCTe::TRetInutCTe& ret = RUVeCTE()->InutCTe().RetInutCTe();
    if (ret.Id.isEmpty() && ret.cStat == 0)
        throw ERUVeCTeDACTEFR(QStringLiteral("INUTILIZAÇÃO não foi assinalada. Carregue ou envie a "
                                             "inutilização antes de imprimi-la."));
    FInutilizacao = &ret;
    novoResultado(Tipo::Inutilizacao);
    FDados.PreencherDadosInutilizacao(ret);
    FIdUltimo = onlyDigits(ret.Id);
    std::unique_ptr<Report> layout = dc::MontarInutilizacao(FDados, *this);
    acrescentar(*layout);
    FPreparado = FResultado->PageCount() > 0;
    return FPreparado;
}

// --- Output

void TRUVeCTeDACTEFR::PrepararImpressao(talvex::ui::PrintJob&) {}

void TRUVeCTeDACTEFR::mostrarOuImprimir() {
    Report& r = *FResultado;
    talvex::ui::PrintJob job;
    job.ShowSetup = MostraSetup;
    job.Copies = r.Page.Copies;
    job.DocName = NomeDocumentoInformado().isEmpty() ? r.Title : NomeDocumentoInformado();
    const QString erro = talvex::ui::ShowOrPrint(r, MostraPreview, PathPDF() + nomePDF(), job,
                                                 [this](talvex::ui::PrintJob& j) { PrepararImpressao(j); });
    if (!erro.isEmpty())
        falharDACTE(erro);
}

QString TRUVeCTeDACTEFR::nomePDF() const {
    // A document name is used as given, with no extension added.
    if (!NomeDocumentoInformado().isEmpty())
        return NomeDocumentoInformado();
    switch (FTipo) {
    case Tipo::DACTE:
        return FIdUltimo + QStringLiteral("-cte.pdf");
    case Tipo::Evento:
        return FIdUltimo + QStringLiteral("-procEventoCTe.pdf");
    case Tipo::Inutilizacao:
        return FIdUltimo + QStringLiteral("-procInutCTe.pdf");
    }
    return QString();
}

void TRUVeCTeDACTEFR::exportarPDF() {
    // ArquivoPDF names only a file that was written: a failed export leaves it as it was, so that no mail
    // attaches a file that is not there.
    Report& r = *FResultado;
    r.Creator = Sistema;
    const QString arquivo =
        di::gravarPDF(r, PathPDF().trimmed(), nomePDF(), true,
                      QStringLiteral(". Verifique as permissões ou escolha outra pasta."), falharDACTE);
    SetArquivoPDF(arquivo);
}

void TRUVeCTeDACTEFR::ImprimirDACTe(RUVeCTe::TCTe* ACTe) {
    if (PrepararDACTE(ACTe))
        mostrarOuImprimir();
}

void TRUVeCTeDACTEFR::ImprimirDACTePDF(RUVeCTe::TCTe* ACTe) {
    if (PrepararDACTE(ACTe))
        exportarPDF();
}

void TRUVeCTeDACTEFR::ImprimirEVENTO(RUVeCTe::TCTe*) {
    if (PrepararEvento())
        mostrarOuImprimir();
}

void TRUVeCTeDACTEFR::ImprimirEVENTOPDF(RUVeCTe::TCTe*) {
    if (PrepararEvento())
        exportarPDF();
}

void TRUVeCTeDACTEFR::ImprimirINUTILIZACAO(RUVeCTe::TCTe*) {
    if (PrepararInutilizacao())
        mostrarOuImprimir();
}

void TRUVeCTeDACTEFR::ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) {
    if (PrepararInutilizacao())
        exportarPDF();
}
