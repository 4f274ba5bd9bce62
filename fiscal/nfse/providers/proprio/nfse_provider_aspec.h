#pragma once

// Aspec: one RPS at a time as a JSON array of one object of the city's own keys (the access key inside it as
// "tokenRPS"), posted to the municipality's own address; the answer a JSON object with the number and the
// verification code, or the city's "Message" error object. Notes are kept as JSON of another shape
// ("DadosNfse" for an issued NFS-e, "DadosNota" for an RPS) and in the component's INI form.

#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The request: "[" + the object of the city's keys, every one always written + "]".
class TNFSeW_Aspec : public TNFSeWClass {
public:
    explicit TNFSeW_Aspec(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
};

// A stored note: the JSON note of nfse_json_nota.h.
class TNFSeR_Aspec : public TNFSeR_JsonNota {
public:
    explicit TNFSeR_Aspec(IRUVeNFSeXProvider& AOwner) : TNFSeR_JsonNota(AOwner, {}) {}
};

// The one emission operation, posted as JSON in UTF-8.
class TRUVeNFSeXWebserviceAspec : public TRUVeNFSeXWebserviceJsonNota {
public:
    using TRUVeNFSeXWebserviceJsonNota::TRUVeNFSeXWebserviceJsonNota;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderAspec : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Aspec, TNFSeR_Aspec,
                                                         TRUVeNFSeXWebserviceAspec> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

void registrarProvedorAspec(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
