#pragma once

// Futurize: ABRASF 2.02 cities that take one RPS at a time by default, on the ABRASF request wrapper in the
// service namespace of the city table, over a connection that presents no client certificate. Its Servico
// is its own: no item code of the list, the national tax code ("cTribNac") and the NBS code ("cNBS")
// instead; the synchronous batch goes as an ordinary batch and is answered as one.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Futurize202 : public TNFSeW_ABRASFv2 {
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    No GerarServico() override;
};

// The national tax code from "cTribNac" (also as "CTribNac"), the NBS code from "cNBS".
class TNFSeR_Futurize202 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerServico(No ANode) override;
};

class TRUVeNFSeXWebserviceFuturize202 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderFuturize202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Futurize202, TNFSeR_Futurize202,
                                TRUVeNFSeXWebserviceFuturize202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorFuturize(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
