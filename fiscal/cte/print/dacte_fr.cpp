// The DACTE's print runs: which documents, events or voiding a run takes and where the pages go (preview,
// printer or PDF file).

#include "fiscal/cte/print/dacte_fr.h"

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/mensagens_cte.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

namespace dc = talvex::cte::dacte;

namespace {
const QString kTitulo = QStringLiteral("Conhecimento de Transporte Eletrônico");

// Built once, on the first call, and shared by every object of the class. The initialiser is
// positional, so its entries must keep the order of Perfil's fields, and the titles and file
// suffixes both run document, event, voiding.
const TRUVeCTeDACTEFR::Perfil& perfil() {
    static const TRUVeCTeDACTEFR::Perfil p{
        {kTitulo, kTitulo + QStringLiteral(" - Evento"), QStringLiteral("Inutilização de Numeração")},
        {QStringLiteral("-cte.pdf"), QStringLiteral("-procEventoCTe.pdf"),
         QStringLiteral("-procInutCTe.pdf")},
        QStringLiteral("Propriedade RUVeCTe não assinalada."),
        true,
        QStringLiteral(". Verifique as permissões ou escolha outra pasta."),
        &talvex::ui::DefaultPrinterName,
        &talvex::ui::ShowOrPrint};
    return p;
}
} // namespace

TRUVeCTeDACTEFR::TRUVeCTeDACTEFR() : ExecucaoDaFamilia(perfil()), FDados(*this) {}

bool TRUVeCTeDACTEFR::PrepararDACTE(RUVeCTe::TCTe* ACTe) {
    return prepararDocumentos(ACTe, &TRUVeCTe::Conhecimentos, [&](const RUVeCTe::TCTe& c) {
        FDados.PreencherDadosDACTE(c);
        // The layout reads the datasets as they stand, so each CT-e is loaded and laid out before
        // the next one replaces its data. The report is a temporary that dies at the end of this
        // statement.
        acrescentar(*dc::MontarDACTE(FDados, *this), c.infCTe->Id);
    });
}

bool TRUVeCTeDACTEFR::PrepararEvento() {
    TRUVeCTe& cte = componente();
    const RUVeEventoCTe::TEventoCTe& evento = cte.EventoCTe();
    return prepararEventos(
        Tipo::Evento, evento,
        QStringLiteral("Evento não foi assinalado. Carregue ou envie o evento antes de imprimi-lo."),
        [&] {
            // Only the address is kept: the event stays owned by the component.
            FEvento = &evento;
            // Without a CT-e in the list the document blocks are emptied: an earlier job's CT-e must not
            // print under this event.
            const TConhecimentos& lista = cte.Conhecimentos();
            FDados.CarregarEvento(evento, lista.Count() > 0 ? &lista.Items(0)->CTe() : nullptr);
        },
        [&] { return dc::MontarEvento(FDados, *this); });
}

bool TRUVeCTeDACTEFR::PrepararInutilizacao() {
    const RUVeCTe::TRetInutCTe& ret = componente().InutCTe().RetInutCTe();
    // A return with a status but no Id still counts as assigned; only one with neither is refused.
    if (ret.Id.isEmpty() && ret.cStat == 0)
        falhar(QStringLiteral("INUTILIZAÇÃO não foi assinalada. Carregue ou envie a inutilização antes de "
                              "imprimi-la."));
    FInutilizacao = &ret;
    // With a single record, the steps that the other two kinds pass through a helper are written
    // out here: open the result, load, append, conclude.
    novoResultado(Tipo::Inutilizacao);
    FDados.PreencherDadosInutilizacao(ret);
    acrescentar(*dc::MontarInutilizacao(FDados, *this), ret.Id);
    return concluir();
}

void TRUVeCTeDACTEFR::ImprimirDACTe(RUVeCTe::TCTe* ACTe) {
    imprimir(PrepararDACTE(ACTe));
}

void TRUVeCTeDACTEFR::ImprimirDACTePDF(RUVeCTe::TCTe* ACTe) {
    // The preparation is handed over as a callable and runs inside gerarPDF, whereas ImprimirDACTe
    // prepares first and passes on the outcome.
    gerarPDF([&] { return PrepararDACTE(ACTe); });
}

// The CT-e argument is ignored here and in the three methods below: the event or voiding comes
// from the component.
void TRUVeCTeDACTEFR::ImprimirEVENTO(RUVeCTe::TCTe*) {
    imprimir(PrepararEvento());
}

void TRUVeCTeDACTEFR::ImprimirEVENTOPDF(RUVeCTe::TCTe*) {
    gerarPDF([&] { return PrepararEvento(); });
}

void TRUVeCTeDACTEFR::ImprimirINUTILIZACAO(RUVeCTe::TCTe*) {
    imprimir(PrepararInutilizacao());
}

void TRUVeCTeDACTEFR::ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe*) {
    gerarPDF([&] { return PrepararInutilizacao(); });
}
