#pragma once

// Virtual: ABRASF 2.02 cities on the ABRASF request wrapper in the service namespace of the table entry,
// every action that namespace + "action/awsnfsebarradogarcas." + the operation in capitals, the answer
// below "return" / "outputXML", over a connection that presents no client certificate. Nothing is signed;
// the declaration's Id is the two-quote text the system expects.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The amounts, rate, discounts, the intermediary's name and registration, the withholding party, the
// service country and the city of incidence always written (a zero as zero, an empty text as an empty
// element).
class TNFSeW_Virtual202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Virtual202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    void MontarIdDeclaracao() override;
};

using TNFSeR_Virtual202 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceVirtual202 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderVirtual202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Virtual202, TNFSeR_Virtual202,
                                TRUVeNFSeXWebserviceVirtual202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorVirtual(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
