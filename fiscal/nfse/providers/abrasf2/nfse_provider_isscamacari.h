#pragma once

// ISSCamacari: an ABRASF 2.01 city on the ABRASF request wrapper ("nfse:" + operation + "Request", header
// and message escaped), signing the batch, each RPS, the cancellation and the RPS of a single issue or a
// substitution; it keeps the service-list item code as typed, and answers the range query under
// "ConsultarNfseFaixaResposta", escaped or in CDATA inside "outputXML".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code written as the note holds it, neither formatted nor stripped.
class TNFSeW_ISSCamacari201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSCamacari201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSCamacari201 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceISSCamacari201 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSCamacari201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSCamacari201, TNFSeR_ISSCamacari201,
                                TRUVeNFSeXWebserviceISSCamacari201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorISSCamacari(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
