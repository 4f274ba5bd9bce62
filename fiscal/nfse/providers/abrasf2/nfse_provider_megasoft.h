#pragma once

// MegaSoft: a city system on the ABRASF 2 messages with its own layout "1.00" (package MEGASOFT, namespace
// of its nfse_v01.xsd) and two services only: one RPS at a time and the query by RPS, the latter sent
// without the RPS series and type. The issue goes with header and message in CDATA, the query escaped.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Dates with time; no RPS series, type or status, competence, regime, flags, ISS amount, country codes,
// taker's state or contact; the taker's postal code after "Bairro"; its own Servico group.
class TNFSeW_MegaSoft200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_MegaSoft200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarServico() override;
    No GerarContatoTomador() override { return nullptr; }
    No GerarStatusRps() override { return nullptr; }
};

using TNFSeR_MegaSoft200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteMegaSoft();
using TRUVeNFSeXWebserviceMegaSoft200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteMegaSoft>;

namespace providers {

class TRUVeNFSeProviderMegaSoft200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_MegaSoft200, TNFSeR_MegaSoft200,
                                TRUVeNFSeXWebserviceMegaSoft200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The RPS query's identification loses its series and type (on the parsed message), and is so both
    // checked and sent; a query without them is refused, naming what it lacks.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorMegaSoft(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
