#pragma once

// The DACTE of the CT-e and CT-e OS, the printout of a CT-e's events and the printout of a voiding of
// numbers, on the report engine: to the preview, a printer, a PDF file or (the DACTE) a stream. The layouts
// are this program's own code, fed by the datasets of TRUVeCTeDACTEDados; no layout file or text is ever
// loaded and no script runs. FastFile and its companions are kept from older settings but select nothing.

#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/print/dacte_dados.h"
#include "fiscal/dfe/print/impressao_execucao.h"
#include "platform/base/eruve_exception.h"
#include "platform/ui/report_print.h"

#include <memory>

namespace talvex::report {
class Report;
}
namespace RUVeEventoCTe {
class TEventoCTe;
}

class ERUVeCTeDACTEFR : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

class TRUVeCTeDACTEFR : public talvex::dfe::impressao::ExecucaoDaFamilia<TRUVeCTeDACTEClass, ERUVeCTeDACTEFR,
                                                                         talvex::ui::PrintJob> {
public:
    TRUVeCTeDACTEFR();

    QString FastFileInutilizacao;

    // The document whose data were loaded last; null when none.
    const RUVeCTe::TCTe* CTE() const { return FDados.CTe(); }
    const RUVeEventoCTe::TEventoCTe* Evento() const { return FEvento; }
    const RUVeCTe::TRetInutCTe* Inutilizacao() const { return FInutilizacao; }
    TRUVeCTeDACTEDados& Dados() { return FDados; }

    // The pages of the last completed preparation of that kind; null when there is none.
    talvex::report::Report* PreparedReport() const { return preparado(Tipo::Documento); }
    talvex::report::Report* PreparedReportEvento() const { return preparado(Tipo::Evento); }
    talvex::report::Report* PreparedReportInutilizacao() const { return preparado(Tipo::Inutilizacao); }

    void ImprimirDACTe(RUVeCTe::TCTe* ACTe = nullptr) override;
    void ImprimirDACTePDF(RUVeCTe::TCTe* ACTe = nullptr) override;
    using TRUVeCTeDACTEClass::ImprimirDACTePDF;
    void ImprimirEVENTO(RUVeCTe::TCTe* ACTe = nullptr) override;
    void ImprimirEVENTOPDF(RUVeCTe::TCTe* ACTe = nullptr) override;
    using TRUVeCTeDACTEClass::ImprimirEVENTOPDF;
    void ImprimirINUTILIZACAO(RUVeCTe::TCTe* ACTe = nullptr) override;
    void ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe* ACTe = nullptr) override;

protected:
    // Each returns whether pages were laid out. Without a document the DACTE takes every CT-e of the
    // component's list, one after the other in one result.
    virtual bool PrepararDACTE(RUVeCTe::TCTe* ACTe = nullptr);
    virtual bool PrepararEvento();
    virtual bool PrepararInutilizacao();

private:
    TRUVeCTeDACTEDados FDados;
    const RUVeEventoCTe::TEventoCTe* FEvento = nullptr;
    const RUVeCTe::TRetInutCTe* FInutilizacao = nullptr;
};

namespace talvex::cte::dacte {
// The layouts, built from the datasets as loaded when called; the caller applies the margins.
std::unique_ptr<talvex::report::Report> MontarDACTE(TRUVeCTeDACTEDados& ADados,
                                                    const TRUVeCTeDACTEClass& ADACTE);
// Each event on its own page with the block of its type, under the first CT-e's head when one is loaded.
std::unique_ptr<talvex::report::Report> MontarEvento(TRUVeCTeDACTEDados& ADados,
                                                     const TRUVeCTeDACTEClass& ADACTE);
std::unique_ptr<talvex::report::Report> MontarInutilizacao(TRUVeCTeDACTEDados& ADados,
                                                           const TRUVeCTeDACTEClass& ADACTE);
} // namespace talvex::cte::dacte
