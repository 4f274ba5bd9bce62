#pragma once

// eReceita: ABRASF 2.02 cities whose SOAP service takes "nfs:" elements in the namespace of the city table
// for the environment, with the action prefix of the same environment, over a connection that presents no
// client certificate (the messages are still signed). It offers no queries of services rendered or taken.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate always written, with two decimals; the item code formatted without its leading zero.
class TNFSeW_eReceita202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_eReceita202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_eReceita202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteeReceita();
using TRUVeNFSeXWebserviceeReceita202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteeReceita>;

namespace providers {

class TRUVeNFSeProvidereReceita202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_eReceita202, TNFSeR_eReceita202,
                                TRUVeNFSeXWebserviceeReceita202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedoreReceita(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
