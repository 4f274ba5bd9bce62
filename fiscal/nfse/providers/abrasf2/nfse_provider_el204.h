#pragma once

// EL, layout 2.04: the ABRASF 2.04 RPS with the rate in two decimals, the complementary information when
// given, the taker's group named "TomadorServico" with its postal code always and no country, and the
// municipal tax code, the description and the service city after the NBS code. The RPS and the batch are
// signed, the batch names its provider. Each operation is "nfse:{Op}" around "nfse:{Op}Request" holding
// "nfseCabecMsg" and "nfseDadosMsg", both in CDATA; the answer below "{Op}Response" / "outputXML".
//
// EL's own API on the national layout: the national DPS and REST operations with the issuer's access token
// in every address ("?token=", percent-encoded, masked wherever a text could show it) and the event request
// sent inside its signed "evento" document.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_EL204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_EL204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_EL204 = TNFSeR_ABRASFv2;

const TTabelaCliente& tabelaEL204();
using TRUVeNFSeXWebserviceEL204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, tabelaEL204>;

using TNFSeW_ELAPIPropria = TNFSeW_PadraoNacional;

using TNFSeR_ELAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceELAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;
};

namespace providers {

class TRUVeNFSeProviderEL204 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_EL204,
                                                         TNFSeR_EL204, TRUVeNFSeXWebserviceEL204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderELAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_ELAPIPropria, TNFSeR_ELAPIPropria,
                                TRUVeNFSeXWebserviceELAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    const TEventoApiMunicipal* EventoMunicipal() const override;
};

void registrarProvedorEL204(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
