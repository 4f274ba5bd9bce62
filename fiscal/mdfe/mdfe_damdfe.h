#pragma once

// The printer interface of the MDF-e: the settings of a DAMDFE printout, the link to the MDF-e component
// (kept on both sides), the PDF folder of the manifest, and the print operations, which fail here with their
// name until a printer overrides them.

#include "fiscal/dfe/print_base.h"

#include <QString>

class QIODevice;
class TRUVeDFe;
class TRUVeMDFe;
namespace RUVeMDFe {
class TMDFe;
}

enum class TDadosExtrasMDFe { deValorTotal, deRelacaoDFe };

class TRUVeMDFeDAMDFeClass : public TRUVeDFeReport {
public:
    TRUVeMDFeDAMDFeClass();
    // Tells the linked component, so that it does not keep a dangling link.
    ~TRUVeMDFeDAMDFeClass() override;

    TRUVeMDFe* RUVeMDFe() const { return FRUVeMDFe; }
    // Links an MDF-e component and makes it point back; anything else is refused with
    // "DAMDFe deve ser do tipo TRUVeMDFe". The old component's link is dropped.
    void SetRUVeMDFe(TRUVeDFe* AValue);
    // A linked object is going away: a link to it is dropped.
    void Notification(const void* AComponent);

    bool ImprimeHoraSaida = false;
    QString ImprimeHoraSaida_Hora;
    talvex::dfe::TRUVeTipoImpressao TipoDAMDFe = talvex::dfe::TRUVeTipoImpressao::tiSemGeracao;
    QString Protocolo;
    bool Cancelada = false;
    bool Encerrado = false;
    bool ImprimeValorTotal = true; // deValorTotal
    bool ImprimeRelacaoDFe = true; // deRelacaoDFe
    bool ImprimeDadosExtras(TDadosExtrasMDFe d) const {
        return d == TDadosExtrasMDFe::deValorTotal ? ImprimeValorTotal : ImprimeRelacaoDFe;
    }
    bool ExibirMunicipioDescarregamento = false;

    // The text that stands for a line break in the document's free texts: the component's, else "|".
    QString CaractereQuebraDeLinha() const;
    // The folder of the first document of the component's list (its issuer, the date by the settings); the
    // folder given when there is none.
    QString SepararPathPDF(const QString& aPath) override;
    QString SepararPathPDF(const QString& aPath, const RUVeMDFe::TMDFe& AMDFe);

    virtual void ImprimirDAMDFe(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirDAMDFePDF(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirDAMDFePDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirEVENTO(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirEVENTOPDF(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe = nullptr);

private:
    TRUVeMDFe* FRUVeMDFe = nullptr;
};
