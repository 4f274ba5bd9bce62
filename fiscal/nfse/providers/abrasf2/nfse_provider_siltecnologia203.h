#pragma once

// SilTecnologia on the ABRASF 2.03 layout: the service of the 1.x provider
// (providers/abrasf1/nfse_provider_siltecnologia.h) with the prefix "nfse", every request signed, the
// rate with two decimals, the description and city in their second places; an issue answered with a
// plain text under "return" gets that text as its error.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_SilTecnologia203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SilTecnologia203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_SilTecnologia203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteSilTecnologia203();
using TRUVeNFSeXWebserviceSilTecnologia203 =
    TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSilTecnologia203>;

namespace providers {

class TRUVeNFSeProviderSilTecnologia203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SilTecnologia203, TNFSeR_SilTecnologia203,
                                TRUVeNFSeXWebserviceSilTecnologia203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The city signs its queries, which the ABRASF 2.03 package gives no signature: those are held to the
    // package on a copy without it.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

void registrarProvedorSilTecnologia203(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
