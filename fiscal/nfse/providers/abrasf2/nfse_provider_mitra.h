#pragma once

// Mitra: an ABRASF 2.00 city whose messages all carry the system's own namespace and are held to one schema
// file ("rps_importacao_manual.xsd"), on the ABRASF request wrapper with the prefix "ns2" in that namespace
// and no SOAP action, the answer below "return" / "outputXML", over a connection that presents no client
// certificate. Nothing is signed.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_Mitra200 = TNFSeW_ABRASFv2;

using TNFSeR_Mitra200 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceMitra200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderMitra200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Mitra200,
                                                            TNFSeR_Mitra200, TRUVeNFSeXWebserviceMitra200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The system's namespace, where a city's table entry gives none (XMLNameSpace).
    static const char* const kNameSpaceMitra;
};

void registrarProvedorMitra(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
