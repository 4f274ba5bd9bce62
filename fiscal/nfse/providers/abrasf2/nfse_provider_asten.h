#pragma once

// Asten: ABRASF 2.02 cities over SOAP 1.1 that want the issuer's authorisation key as a "Token" element in
// every request: in each RPS, in the batch, in the provider group of every query and in the cancellation.
// The batch, the queries and the cancellation are the family's messages with the token where the city
// wants it (and, for the query of services taken, the consultant group).

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Every RPS carries the token in its provider group.
class TNFSeW_Asten202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Asten202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Asten202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteAsten();
using TRUVeNFSeXWebserviceAsten202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteAsten>;

namespace providers {

class TRUVeNFSeProviderAsten202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Asten202,
                                                            TNFSeR_Asten202, TRUVeNFSeXWebserviceAsten202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The package declares the token in the provider groups only: the batch and the cancellation are held to
    // it without the one they carry elsewhere.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    // The provider group with the token; in the services-taken query the issuer is the consultant and the
    // token goes into the criteria's provider group, when there is one.
    QString EmissorPaginado(TNFSeParamsResponse& Params, TConsultaPaginada AConsulta) override;

private:
    // "<Token>" + the issuer's authorisation key, escaped + "</Token>", under the types prefix.
    QString Token(const QString& APrefixo2) const;
    // The provider group of the queries: document, registration and token.
    QString PrestadorComToken(const TNFSeParamsResponse& P) const;
    // The token that stands outside a provider group, just before this marker, in the last message built.
    QString FTokenFora, FMarcaFora;
};

void registrarProvedorAsten(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
