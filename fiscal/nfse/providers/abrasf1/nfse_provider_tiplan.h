#pragma once

// Tiplan on the ABRASF 1.00 layout, on the city's own web service: each request is "<Op>Request" in the
// service's namespace holding the message escaped in "inputXML", the answer under "outputXML"; the batch
// signed, the service-list code sent as its digits alone.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code formatted to NN.NN and then reduced to its digits, whatever the city's parameters say.
class TNFSeW_Tiplan : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Tiplan(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Tiplan = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteTiplan();
using TRUVeNFSeXWebserviceTiplan = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteTiplan>;

// Tiplan's own API on the national layout: the national documents posted to the endpoints themselves (they
// carry their full path), the query by DPS a GET of "/" + its number, an answer {"Message":...} read as the
// API's error "E9999".
using TNFSeW_TiplanAPIPropria = TNFSeW_PadraoNacional;

using TNFSeR_TiplanAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceTiplanAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderTiplan : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Tiplan,
                                                          TNFSeR_Tiplan, TRUVeNFSeXWebserviceTiplan> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderTiplanAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_TiplanAPIPropria,
                                TNFSeR_TiplanAPIPropria, TRUVeNFSeXWebserviceTiplanAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    // The national payload (the UTF-8 bytes gzipped), the DPS sent to the endpoint itself.
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    const TEventoApiMunicipal* EventoMunicipal() const override;
};

void registrarProvedorTiplan(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
