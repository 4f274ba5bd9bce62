#pragma once

// Bauhaus: one RPS at a time as the JSON note ("DadosNota"), queries by RPS and by number as GETs, the
// cancellation and the substitution as JSON bodies, each to its own address; every request with the issuer's
// authorisation key in "Authorization". A queried NFS-e is kept as the city's JSON and, when the answer
// carries it, as the municipality's own XML ("XmlCompactado").

#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The RPS: {"DadosNota":{...}} with every key always written, in the city's order.
class TNFSeW_Bauhaus : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

class TNFSeR_Bauhaus : public TNFSeR_JsonNota {
public:
    // The RPS date is the note's emission date too.
    explicit TNFSeR_Bauhaus(IRUVeNFSeXProvider& AOwner) : TNFSeR_JsonNota(AOwner, {.dataRpsEmissao = true}) {}
};

using TRUVeNFSeXWebserviceBauhaus = TRUVeNFSeXWebserviceJsonNota;

namespace providers {

class TRUVeNFSeProviderBauhaus : public TProvedorMunicipal<TRUVeNFSeProviderJsonNota, TNFSeW_Bauhaus,
                                                           TNFSeR_Bauhaus, TRUVeNFSeXWebserviceBauhaus> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void LerErros(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response) override;
    // The municipality's XML of the queried note, saved beside it.
    void LerAnexosConsulta(const TRUVeJSONObject& ADadosNfse, TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorBauhaus(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
