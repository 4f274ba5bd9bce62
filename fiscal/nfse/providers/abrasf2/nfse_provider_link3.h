#pragma once

// Link3: an ABRASF 2.00 city whose operations have a lower-case initial and take the message alone, escaped,
// directly in "tns:{op}", with the bare operation as action; the answer stands below "return" / "outputXML".
// Four messages are signed; the ISS amount and the rate are always written, the declaration carries no Id.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Link3200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Link3200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Link3200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteLink3();
using TRUVeNFSeXWebserviceLink3200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteLink3>;

namespace providers {

class TRUVeNFSeProviderLink3200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Link3200,
                                                            TNFSeR_Link3200, TRUVeNFSeXWebserviceLink3200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorLink3(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
