#pragma once

// ISSLegal: ABRASF 2.03 on the ABRASF request wrapper, every request carrying the issuer's authorization key
// as the whole "Authorization" header, whatever the authorization-header setting says; the key is required,
// so an empty one stops the request before it is sent.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_ISSLegal203 = TNFSeW_ABRASFv2;

using TNFSeR_ISSLegal203 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceISSLegal203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
};

namespace providers {

class TRUVeNFSeProviderISSLegal203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSLegal203, TNFSeR_ISSLegal203,
                                TRUVeNFSeXWebserviceISSLegal203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorISSLegal(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
