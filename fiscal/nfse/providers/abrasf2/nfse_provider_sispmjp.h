#pragma once

// SisPMJP (João Pessoa): an ABRASF 2.02 city on the ABRASF request wrapper ("nfse:{Op}Request", actions in
// the ABRASF service namespace), signing the batch; the item code as bare digits, the ISS amount only for
// the regimes that ask for it.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// ValorIss is written for a municipal micro-enterprise, and also for a small company outside the Simples
// Nacional; never otherwise. Decided per RPS, so one writer serves notes of several regimes.
class TNFSeW_SisPMJP202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SisPMJP202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;
};

class TRUVeNFSeXWebserviceSisPMJP202 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSisPMJP202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SisPMJP202, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSisPMJP202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSisPMJP(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
