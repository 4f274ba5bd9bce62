#pragma once

// The DAMDFE of the MDF-e and the printout of its events on the report engine: to the preview, a printer, a
// PDF file or a stream. The layouts are this program's own code, fed by the datasets of
// TRUVeMDFeDAMDFEDados; no layout file or text is loaded and no script runs. FastFile and FastFileEvento
// are kept from older settings but select nothing.

#include "fiscal/dfe/print/execucao_impressao.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_dados.h"
#include "platform/base/eruve_exception.h"

#include <memory>

namespace talvex::report {
class Report;
}
namespace talvex::ui {
struct PrintJob;
}
namespace RUVeEventoMDFe {
class TEventoMDFe;
}

class ERUVeMDFeDAMDFEFR : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

namespace talvex::mdfe::damdfe {
// What a run prints.
enum class TipoExecucao { DAMDFE, Evento };
} // namespace talvex::mdfe::damdfe

class TRUVeMDFeDAMDFEFR
    : public TRUVeMDFeDAMDFeClass,
      private talvex::dfe::impressao::ResultadoDaExecucao<talvex::mdfe::damdfe::TipoExecucao> {
public:
    TRUVeMDFeDAMDFEFR();
    ~TRUVeMDFeDAMDFEFR() override;
    TRUVeMDFeDAMDFEFR(const TRUVeMDFeDAMDFEFR&) = delete;
    TRUVeMDFeDAMDFEFR& operator=(const TRUVeMDFeDAMDFEFR&) = delete;

    QString FastFile, FastFileEvento;
    // Stored for the caller.
    int EspessuraBorda = 1;
    bool SelecionaImpressora = false;
    double TamanhoCanhoto = 0;
    double AlturaEstampaFiscal = 0;

    // The document whose data were loaded last; null when none.
    const RUVeMDFe::TMDFe* MDFe() const { return FDados.MDFe(); }
    const RUVeEventoMDFe::TEventoMDFe* Evento() const { return FEvento; }
    TRUVeMDFeDAMDFEDados& Dados() { return FDados; }

    // The pages of the last completed preparation of that kind; null when there is none.
    talvex::report::Report* PreparedReport() const { return preparado(Tipo::DAMDFE); }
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

protected:
    // The print job as the settings make it; a subclass may send it elsewhere (a printer file).
    virtual void PrepararImpressao(talvex::ui::PrintJob& AJob);

private:
    using Tipo = talvex::mdfe::damdfe::TipoExecucao;
    void novoResultado(Tipo ATipo);
    void mostrarOuImprimir();
    void exportarPDF(QIODevice* AStream);
    QString nomePDF() const;

    TRUVeMDFeDAMDFEDados FDados;
    const RUVeEventoMDFe::TEventoMDFe* FEvento = nullptr;
    QString FIdUltimo;
};

namespace talvex::mdfe::damdfe {
// The layouts, built from the datasets as loaded when called.
std::unique_ptr<talvex::report::Report> MontarDAMDFE(TRUVeMDFeDAMDFEDados& ADados, bool ACancelado,
                                                     bool AEncerrado);
std::unique_ptr<talvex::report::Report> MontarEvento(TRUVeMDFeDAMDFEDados& ADados);
} // namespace talvex::mdfe::damdfe
