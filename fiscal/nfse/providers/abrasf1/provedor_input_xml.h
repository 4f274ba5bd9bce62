#pragma once

// The one-request generation of ISSRecife and ISSRio (GerarNfseEnvio holding every RPS of the list, the
// NFS-e returned at once read), around the family's provider; every other mode is the family's.

#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"

#include <vector>

namespace talvex::nfse::providers {

template <class Familia> class TProvedorInputXml : public Familia {
public:
    using Familia::Familia;
    using No = TRUVeNFSeProviderABRASFv1::No;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    // The declarations of GerarNfseEnvio (each after a blank); false, with the error added, when the city
    // table lacks a value they need.
    virtual bool DeclaracoesGerar(TNFSeEmiteResponse& Response, QString& ADeclaracoes) = 0;
    // The answer's CompNfse elements; errors added when there are none.
    virtual std::vector<No> NotasDaResposta(No ARaiz, TNFSeEmiteResponse& Response) = 0;
    // Set while the generation message's RPS are written.
    bool FUnitario = false;
};

} // namespace talvex::nfse::providers
