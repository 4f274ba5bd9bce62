#pragma once

// The answers of the Giap system and the two operations besides the batch, over either family: the own
// layout (Giap, Intertec: nfse_provider_giap.provedor) and ABRASF 1.00 (providers/abrasf1/
// nfse_provider_giap101.*). The answers are rows of campos_giap.campos.

#include "fiscal/nfse/nfse_provider_base.h"

namespace talvex::nfse::providers {

template <class Familia> class TGiapOperacoes : public Familia {
public:
    using Familia::Familia;

protected:
    // The batch's notes, each stored as its own document.
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    // The city's errors of an answer: the messages of its "notaFiscal" (else its root) unless the status is
    // 200.
    virtual void LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);

    // The query by verification code; layout 1.01's answer (its rows) names the code otherwise and gives
    // no date.
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    virtual bool LerDataEmissaoGiap() const { return true; }

    // The cancellation by the note's number and the reason's code.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The hooks of the answers' rows: an HTML page is a connection error, the city's messages are
    // LerMensagensGiap's.
    respostaPropria::Ganchos GanchosRespostaGiap();
};

} // namespace talvex::nfse::providers
