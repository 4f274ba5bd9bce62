#pragma once

// Siam: three ABRASF 2.0x operations (synchronous batch, batch query, cancellation) as procedures of a .NET
// service, each taking the escaped message in "tem:param"; the answer stands below "return" / "outputXML".
// The messages carry the system's own namespace; no client certificate is presented (the server is verified
// all the same).

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

const TTabelaCliente& clienteSiam();
using TRUVeNFSeXWebserviceSiam200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSiam>;

namespace providers {

class TRUVeNFSeProviderSiam200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ABRASFv2,
                                                           TNFSeR_ABRASFv2, TRUVeNFSeXWebserviceSiam200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSiam(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
