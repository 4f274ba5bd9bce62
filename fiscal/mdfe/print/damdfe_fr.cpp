// The DAMDFE's print runs: which documents or events a run takes and where the pages go (preview,
// printer, PDF file or stream).

#include "fiscal/mdfe/print/damdfe_fr.h"

#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"

namespace dm = talvex::mdfe::damdfe;

namespace {
// Runs the print jobs for manifests and their events. The inherited prepare helpers receive
// callbacks that load FDados and build a report from it, and the Imprimir methods pass that
// preparation on to imprimir or gerarPDF. Both kinds of job refill the same FDados, so each layout
// has to be built right after its own load.
const QString kTitulo = QStringLiteral("Manifesto de Documento Eletrônico");

const TRUVeMDFeDAMDFEFR::Perfil& perfil() {
    static const TRUVeMDFeDAMDFEFR::Perfil p{
        {kTitulo, kTitulo + QStringLiteral(" - Evento")},
        {QStringLiteral("-mdfe.pdf"), QStringLiteral("-procEventoMDFe.pdf")},
        QStringLiteral("Propriedade RUVeMDFe não assinalada."),
        false,
        QString(),
        &talvex::ui::DefaultPrinterName,
        &talvex::ui::ShowOrPrint};
    return p;
}

// Called ahead of gerarPDF, so a null stream throws before any dataset is reloaded.
void exigirDestino(QIODevice* AStream, const char* AImpresso) {
    if (!AStream)
        throw ERUVeMDFeDAMDFEFR(
            QStringLiteral("Nenhum destino informado para o PDF do %1.").arg(QLatin1String(AImpresso)));
}
} // namespace

TRUVeMDFeDAMDFEFR::TRUVeMDFeDAMDFEFR() : ExecucaoDaFamilia(perfil()), FDados(*this) {}

bool TRUVeMDFeDAMDFEFR::PrepararRelatorio(RUVeMDFe::TMDFe* AMDFe) {
    return prepararDocumentos(AMDFe, &TRUVeMDFe::Manifestos, [&](const RUVeMDFe::TMDFe& m) {
        // Load first, then build: the layout copies values from the datasets, and the next
        // manifest overwrites them.
        FDados.CarregaDados(m);
        acrescentar(*dm::MontarDAMDFE(FDados, FDados.Cancelado(), Encerrado), m.infMDFe.Id);
    });
}

bool TRUVeMDFeDAMDFEFR::PrepararRelatorioEvento() {
    TRUVeMDFe& mdfe = componente();
    const RUVeEventoMDFe::TEventoMDFe& evento = mdfe.EventoMDFe();
    return prepararEventos(
        Tipo::Evento, evento, QStringLiteral("Evento não foi assinalado."),
        [&] {
            // Only the address is kept, so Evento() is usable just as long as the event object
            // lives.
            FEvento = &evento;
            FDados.CarregaDadosEventos(evento);
            // Without a manifest in the list the document datasets are emptied: an earlier job's manifest
            // must not print under this event.
            const TManifestos& lista = mdfe.Manifestos();
            // The first manifest in the list supplies the issuer block that MontarEvento draws
            // above the event.
            if (lista.Count() > 0)
                FDados.CarregaDados(lista.Items(0)->MDFe());
            else
                FDados.LimpaDados();
        },
        [&] { return dm::MontarEvento(FDados); });
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFe(RUVeMDFe::TMDFe* AMDFe) {
    imprimir(PrepararRelatorio(AMDFe));
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFePDF(RUVeMDFe::TMDFe* AMDFe) {
    gerarPDF([&] { return PrepararRelatorio(AMDFe); });
}

void TRUVeMDFeDAMDFEFR::ImprimirDAMDFePDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe) {
    exigirDestino(AStream, "DAMDFE");
    gerarPDF([&] { return PrepararRelatorio(AMDFe); }, AStream);
}

// The manifest argument is ignored in the three event methods; the event comes from the component.
void TRUVeMDFeDAMDFEFR::ImprimirEVENTO(RUVeMDFe::TMDFe*) {
    imprimir(PrepararRelatorioEvento());
}

void TRUVeMDFeDAMDFEFR::ImprimirEVENTOPDF(RUVeMDFe::TMDFe*) {
    gerarPDF([&] { return PrepararRelatorioEvento(); });
}

void TRUVeMDFeDAMDFEFR::ImprimirEVENTOPDF(QIODevice* AStream, RUVeMDFe::TMDFe*) {
    exigirDestino(AStream, "evento");
    gerarPDF([&] { return PrepararRelatorioEvento(); }, AStream);
}
