#pragma once

// MetropolisWeb: an ABRASF 1.00 city whose endpoint takes the ABRASF header and message escaped inside a
// request element of each operation, with an empty SOAP action, and answers under the operation's response
// and "outputXML". RPS, batches and cancellations are signed; the connection presents no client
// certificate. The RPS service also carries the NBS code and the tax-reform operation indicator and class.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Aliquota always written, as a fraction of one unless the city's Params say "NaoDividir100"; the service
// group with CodigoNbs, IndOp and CclassTrib before the description.
class TNFSeW_MetropolisWeb : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_MetropolisWeb(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarServico() override;
};

using TNFSeR_MetropolisWeb = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteMetropolisWeb();
using TRUVeNFSeXWebserviceMetropolisWeb = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteMetropolisWeb>;

namespace providers {

class TRUVeNFSeProviderMetropolisWeb
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_MetropolisWeb, TNFSeR_MetropolisWeb,
                                TRUVeNFSeXWebserviceMetropolisWeb> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The batch held to the city's package, which predates the service's tax-reform elements.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorMetropolisWeb(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
