#pragma once

// GestaoISS: ABRASF 2.02 cities on the ABRASF request wrapper in the service namespace of the city table.
// The RPS, the batch, the cancellation and the substitution are signed; the item code goes as digits, the
// rate always for a Simples Nacional issuer, and the tax-reform IBS/CBS group closes the declaration when
// the note carries such data.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_GestaoISS202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_GestaoISS202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // The rate's occurrence is set for every note: always for a Simples Nacional issuer, else with a value.
    bool GerarXml() override;
    No GerarInfDeclaracaoPrestacaoServico() override;
};

using TNFSeR_GestaoISS202 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceGestaoISS202 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderGestaoISS202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_GestaoISS202, TNFSeR_GestaoISS202,
                                TRUVeNFSeXWebserviceGestaoISS202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The ABRASF 2.02 package has no IBS/CBS group: a message that carries it is left to the city's check.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorGestaoISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
