#pragma once

// The printer interface of the MDF-e: the settings of a DAMDFE printout, the link to the MDF-e component
// (kept on both sides), the PDF folder of the manifest, and the print operations, which fail here with their
// name until a printer overrides them.

#include "fiscal/dfe/print_familia.h"

#include <QString>

class QIODevice;
class TRUVeDFe;
class TRUVeMDFe;
namespace RUVeMDFe {
class TMDFe;
}

enum class TDadosExtrasMDFe { deValorTotal, deRelacaoDFe };

extern template class talvex::dfe::ImpressoDaFamilia<TRUVeMDFe, RUVeMDFe::TMDFe>;

class TRUVeMDFeDAMDFeClass : public talvex::dfe::ImpressoDaFamilia<TRUVeMDFe, RUVeMDFe::TMDFe> {
public:
    TRUVeMDFeDAMDFeClass();
    ~TRUVeMDFeDAMDFeClass() override;

    TRUVeMDFe* RUVeMDFe() const { return FComponente; }
    // Links an MDF-e component and makes it point back; anything else is refused with
    // "DAMDFe deve ser do tipo TRUVeMDFe". The old component's link is dropped.
    void SetRUVeMDFe(TRUVeDFe* AValue);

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

    // The folder of the first document of the component's list (its issuer, the date by the settings); the
    // folder given when there is none.
    QString SepararPathPDF(const QString& aPath) override;
    QString SepararPathPDF(const QString& aPath, const RUVeMDFe::TMDFe& AMDFe);

    virtual void ImprimirDAMDFe(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirDAMDFePDF(RUVeMDFe::TMDFe* AMDFe = nullptr);
    virtual void ImprimirDAMDFePDF(QIODevice* AStream, RUVeMDFe::TMDFe* AMDFe = nullptr);
};
