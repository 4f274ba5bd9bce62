#pragma once

// GovBr: an ABRASF 1.00 city on a .NET service with two interfaces, generation and queries. Each request
// carries the message escaped in the "tem:xmlEnvio" element; the answer comes under "outputXML". The RPS is
// signed, the connection presents no client certificate, and the retained ISS is written after the note's
// net value.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Aliquota always written; ValorIssRetido once, after ValorLiquidoNfse, when it has a value.
class TNFSeW_GovBr : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_GovBr(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_GovBr = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteGovBr();
using TRUVeNFSeXWebserviceGovBr = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteGovBr>;

namespace providers {

class TRUVeNFSeProviderGovBr : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_GovBr,
                                                         TNFSeR_GovBr, TRUVeNFSeXWebserviceGovBr> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The batch held to the ABRASF package, which has no ValorIssRetido after ValorLiquidoNfse.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorGovBr(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
