#pragma once

// SystemPro: an ABRASF 2.01 city of five operations (synchronous batch, one RPS, range query, cancellation,
// substitution) in "ns2:{Op}" with the header and the message, in CDATA sections for the emissions and the
// substitution and as escaped text for the range query and the cancellation; no SOAPAction. The federal
// withholdings, the ISS and the rate are always written; the RPS group only where the city asks for it.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The RPS group of the declaration only under the city parameter "GerarGrupoRps" (whatever its value).
class TNFSeW_SystemPro201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SystemPro201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

const TTabelaCliente& clienteSystemPro();
using TRUVeNFSeXWebserviceSystemPro201 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSystemPro>;

namespace providers {

class TRUVeNFSeProviderSystemPro201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SystemPro201, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSystemPro201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSystemPro(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
