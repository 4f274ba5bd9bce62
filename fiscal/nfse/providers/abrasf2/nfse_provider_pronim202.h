#pragma once

// Pronim on the ABRASF 2.02 and 2.03 layouts: the service and header of the 1.00 provider
// (providers/abrasf1/nfse_provider_pronim.h), every message in a CDATA section inside "tem:xmlEnvio", the
// batch, each RPS of a single issue and the cancellation signed, the messages written without a default
// namespace. The writer suppresses the decimals a value does not need unless the city says
// "NaoSuprimirDecimais", writes the rate for an optant of the simplified regime or a withheld ISS, the
// responsible party only with a withheld ISS and the customer's country only for a foreign city.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Pronim202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Pronim202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;
};

using TNFSeR_Pronim202 = TNFSeR_ABRASFv2;

// The 1.00 client's service and SOAP header with the operations of 2.0x.
const TTabelaCliente& clientePronim202();
using TRUVeNFSeXWebservicePronim202 = TClienteTabela<TRUVeNFSeXWebservicePronim, clientePronim202>;

namespace providers {

class TRUVeNFSeProviderPronim202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Pronim202, TNFSeR_Pronim202,
                                TRUVeNFSeXWebservicePronim202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

// The 2.02 provider with the versions and header of 2.03.
class TRUVeNFSeProviderPronim203 : public TRUVeNFSeProviderPronim202 {
public:
    using TRUVeNFSeProviderPronim202::TRUVeNFSeProviderPronim202;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorPronim202(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
