#pragma once

// The printer interface of the CT-e family: the settings of a DACTE printout, the link to the CT-e component
// (kept on both sides), the PDF folder of the CT-e, and the print operations, which fail here with their name
// until a printer overrides them.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/print_familia.h"

#include <QString>

class QIODevice;
class TRUVeDFe;
class TRUVeCTe;
namespace RUVeCTe {
class TCTe;
}

extern template class talvex::dfe::ImpressoDaFamilia<TRUVeCTe, RUVeCTe::TCTe>;

class TRUVeCTeDACTEClass : public talvex::dfe::ImpressoDaFamilia<TRUVeCTe, RUVeCTe::TCTe> {
public:
    TRUVeCTeDACTEClass();
    ~TRUVeCTeDACTEClass() override;

    TRUVeCTe* RUVeCTE() const { return FComponente; }
    // Links a CT-e component and makes it point back; anything else is refused with
    // "DACTE deve ser do tipo TRUVeCTE". The old component's link is dropped.
    void SetRUVeCTE(TRUVeDFe* AValue);

    talvex::dfe::TRUVeTipoImpressao TipoDACTE = talvex::dfe::TRUVeTipoImpressao::tiSemGeracao;
    RUVeCTeConversao::TDFeTamanhoPapel TamanhoPapel = RUVeCTeConversao::TDFeTamanhoPapel::tpA4;
    bool ImprimirHoraSaida = false;
    QString ImprimirHoraSaida_Hora;
    QString Protocolo;
    bool Cancelada = false;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ImprimeDescPorc = false;

    // The folder of the first document of the component's list (its issuer, the date by the settings, the
    // kind's folder when the literal is on); the folder given when there is none.
    QString SepararPathPDF(const QString& aPath) override;
    QString SepararPathPDF(const QString& aPath, const RUVeCTe::TCTe& ACTe);

    virtual void ImprimirDACTe(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirDACTePDF(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirDACTePDF(QIODevice* AStream, RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirINUTILIZACAO(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe* ACTe = nullptr);
};
