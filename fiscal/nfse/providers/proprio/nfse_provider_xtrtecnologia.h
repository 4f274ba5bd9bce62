#pragma once

// XTRTecnologia: one RPS at a time as a flat JSON object of the city's 43 keys (the issuer's user and access
// key inside it, "homologacao" in place of the key in the test environment), queries by RPS and by number as
// GETs and the cancellation as a JSON body, all at the city's one service address, with the issuer's
// authorisation key in "Authorization". Answers are the JSON note ("DadosNfse") or the city's
// "message"/"dados" error.

#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_XTRTecnologia : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

class TNFSeR_XTRTecnologia : public TNFSeR_JsonNota {
public:
    explicit TNFSeR_XTRTecnologia(IRUVeNFSeXProvider& AOwner) : TNFSeR_JsonNota(AOwner, {}) {}
};

using TRUVeNFSeXWebserviceXTRTecnologia = TRUVeNFSeXWebserviceJsonNota;

namespace providers {

class TRUVeNFSeProviderXTRTecnologia
    : public TProvedorMunicipal<TRUVeNFSeProviderJsonNota, TNFSeW_XTRTecnologia, TNFSeR_XTRTecnologia,
                                TRUVeNFSeXWebserviceXTRTecnologia> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // "message" and "dados": one error when either is given.
    void LerErros(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorXTRTecnologia(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
