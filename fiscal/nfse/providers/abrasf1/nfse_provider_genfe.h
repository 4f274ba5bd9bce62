#pragma once

// geNFe: an ABRASF 1.00 city with RPC-style SOAP operations in the namespace "urn:NFSE", each request
// element declaring it itself and carrying the escaped message in "inputXML" (no header); the answer comes
// in "outputXML". Every request but the NFS-e query is signed, and the HTTP connection carries no client
// certificate. Messages, RPS and answers are the family's.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_geNFe = TNFSeW_ABRASFv1;

using TNFSeR_geNFe = TNFSeR_ABRASFv1;

const TTabelaCliente& clientegeNFe();
using TRUVeNFSeXWebservicegeNFe = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clientegeNFe>;

namespace providers {

class TRUVeNFSeProvidergeNFe : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_geNFe,
                                                         TNFSeR_geNFe, TRUVeNFSeXWebservicegeNFe> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo M) override;
};

void registrarProvedorgeNFe(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
