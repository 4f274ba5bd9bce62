#pragma once

// Desenvolve: ABRASF 2.03 cities whose SOAP service takes each message escaped in the "xml" child of a
// lower-camel operation element, with no header and no SOAP action, over a connection that presents no
// client certificate. Six services: both batches, one note, the batch and RPS queries, cancellation.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate always written, with two decimals, and the CNAE code always written.
class TNFSeW_Desenvolve203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Desenvolve203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Desenvolve203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteDesenvolve();
using TRUVeNFSeXWebserviceDesenvolve203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteDesenvolve>;

namespace providers {

class TRUVeNFSeProviderDesenvolve203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Desenvolve203, TNFSeR_Desenvolve203,
                                TRUVeNFSeXWebserviceDesenvolve203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorDesenvolve(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
