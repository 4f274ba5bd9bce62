#pragma once

// The DAMDFE of the MDF-e and the printout of its events on the report engine: to the preview, a printer, a
// PDF file or a stream. The layouts are this program's own code, fed by the datasets of
// TRUVeMDFeDAMDFEDados; no layout file or text is loaded and no script runs. FastFile and FastFileEvento
// are kept from older settings but select nothing.

#include "fiscal/dfe/print/impressao_execucao.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_dados.h"
#include "platform/base/eruve_exception.h"
#include "platform/ui/report_print.h"

#include <memory>

namespace talvex::report {
class Report;
}
namespace RUVeEventoMDFe {
class TEventoMDFe;
}

class ERUVeMDFeDAMDFEFR : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

class TRUVeMDFeDAMDFEFR
    : public talvex::dfe::impressao::ExecucaoDaFamilia<TRUVeMDFeDAMDFeClass, ERUVeMDFeDAMDFEFR,
                                                       talvex::ui::PrintJob> {
public:
    TRUVeMDFeDAMDFEFR();

    // Stored for the caller.
    bool SelecionaImpressora = false;
    double TamanhoCanhoto = 0;
    double AlturaEstampaFiscal = 0;

    // The document whose data were loaded last; null when none.
    const RUVeMDFe::TMDFe* MDFe() const { return FDados.MDFe(); }
    const RUVeEventoMDFe::TEventoMDFe* Evento() const { return FEvento; }
    TRUVeMDFeDAMDFEDados& Dados() { return FDados; }

    // The pages of the last completed preparation of that kind; null when there is none.
    talvex::report::Report* PreparedReport() const { return preparado(Tipo::Documento); }
    talvex::report::Report* PreparedReportEvento() const { return preparado(Tipo::Evento); }

    // Each returns whether pages were laid out.
    bool PrepararRelatorio(RUVeMDFe::TMDFe* AMDFe = nullptr);
    bool PrepararRelatorioEvento();

    void ImprimirDAMDFe(RUVeMDFe::TMDFe* AMDFe = nullptr) override;
    void ImprimirDAMDFePDF(RUVeMDFe::TMDFe* AMDFe = nullptr) override;
    void ImprimirDAMDFePDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe = nullptr) override;
    void ImprimirEVENTO(RUVeMDFe::TMDFe* AMDFe = nullptr) override;
    void ImprimirEVENTOPDF(RUVeMDFe::TMDFe* AMDFe = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe = nullptr) override;

private:
    TRUVeMDFeDAMDFEDados FDados;
    const RUVeEventoMDFe::TEventoMDFe* FEvento = nullptr;
};

namespace talvex::mdfe::damdfe {
// The layouts, built from the datasets as loaded when called.
std::unique_ptr<talvex::report::Report> MontarDAMDFE(TRUVeMDFeDAMDFEDados& ADados, bool ACancelado,
                                                     bool AEncerrado);
std::unique_ptr<talvex::report::Report> MontarEvento(TRUVeMDFeDAMDFEDados& ADados);
} // namespace talvex::mdfe::damdfe
