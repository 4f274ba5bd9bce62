#pragma once

// ADPM: ABRASF 2.03 cities whose SOAP service takes the header and the message escaped under the ABRASF 2
// web-service elements and authenticates the issuer by an HTTP "Authorization" header besides the signed
// messages.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate with two decimals.
class TNFSeW_ADPM203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ADPM203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ADPM203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteADPM();
using TRUVeNFSeXWebserviceADPM203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteADPM>;

namespace providers {

class TRUVeNFSeProviderADPM203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ADPM203,
                                                           TNFSeR_ADPM203, TRUVeNFSeXWebserviceADPM203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorADPM(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
