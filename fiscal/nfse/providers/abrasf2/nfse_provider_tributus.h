#pragma once

// Tributus: ABRASF 2.04 with the header and the message as CDATA sections in "api:" request elements, Id
// attributes named "id", the taker's address never with a country code; the issuer's authorization key
// travels in the address as the query parameter "tokenAuth", percent-encoded, and is required.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Tributus204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Tributus204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Tributus204 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceTributus204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

// The city's address with the key as its "tokenAuth" parameter, after "&" when the address has a query.
QString EnderecoComToken(const QString& AURL, const QString& AChave);

namespace providers {

class TRUVeNFSeProviderTributus204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Tributus204, TNFSeR_Tributus204,
                                TRUVeNFSeXWebserviceTributus204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
};

void registrarProvedorTributus(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
