#pragma once

// The printer interface of the CT-e family: the settings of a DACTE printout, the link to the CT-e component
// (kept on both sides), the PDF folder of the CT-e, and the print operations, which fail here with their name
// until a printer overrides them.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/print_base.h"

#include <QString>

class QIODevice;
class TRUVeDFe;
class TRUVeCTe;
namespace RUVeCTe {
class TCTe;
}

class TRUVeCTeDACTEClass : public TRUVeDFeReport {
public:
    TRUVeCTeDACTEClass();
    // Tells the linked component, so that it does not keep a dangling link.
    ~TRUVeCTeDACTEClass() override;

    TRUVeCTe* RUVeCTE() const { return FRUVeCTE; }
    // Links a CT-e component and makes it point back; anything else is refused with
    // "DACTE deve ser do tipo TRUVeCTE". The old component's link is dropped.
    void SetRUVeCTE(TRUVeDFe* AValue);
    // A linked object is going away: a link to it is dropped.
    void Notification(const void* AComponent);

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

    // The text that stands for a line break in the document's free texts: the component's, else "|".
    QString CaractereQuebraDeLinha() const;
    // The folder of the first document of the component's list (its issuer, the date by the settings, the
    // kind's folder when the literal is on); the folder given when there is none.
    QString SepararPathPDF(const QString& aPath) override;
    QString SepararPathPDF(const QString& aPath, const RUVeCTe::TCTe& ACTe);

    virtual void ImprimirDACTe(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirDACTePDF(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirDACTePDF(QIODevice* AStream, RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirEVENTO(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirEVENTOPDF(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice* AStream, RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirINUTILIZACAO(RUVeCTe::TCTe* ACTe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(RUVeCTe::TCTe* ACTe = nullptr);

private:
    TRUVeCTe* FRUVeCTE = nullptr;
};
