#pragma once

// Aspec: one RPS at a time as a JSON array of one object of the city's own keys (the access key inside it as
// "tokenRPS"), posted to the municipality's own address; the answer a JSON object with the number and the
// verification code, or the city's "Message" error object. Notes are kept as JSON of another shape
// ("DadosNfse" for an issued NFS-e, "DadosNota" for an RPS) and in the component's INI form.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class TRUVeJSONObject;

namespace talvex::nfse {

class TEndereco;

// The request: "[" + the object of the city's keys, every one always written + "]".
class TNFSeW_Aspec : public TNFSeWClass {
public:
    explicit TNFSeW_Aspec(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
};

// A stored note: "DadosNfse" (an issued NFS-e) or "DadosNota" (an RPS). Values keep their accents; the
// service items are those of the text read, replacing the note's.
class TNFSeR_Aspec : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    // The component's INI form, the NFS-e form ("TipoXML" "NFSE") with its identification too.
    bool LerIni() override;

private:
    void LerDadosNota(const TRUVeJSONObject& ANota, bool ARps);
    void LerPrestador(const TRUVeJSONObject& ANota, bool ARps);
    void LerTomador(const TRUVeJSONObject& ANota);
    void LerEndereco(const TRUVeJSONObject& AEndereco, TEndereco& ADestino);
    void LerRps(const TRUVeJSONObject& ANota);
    void LerServicos(const TRUVeJSONObject& ANota);
};

// The one emission operation, posted as JSON in UTF-8; an answer that does not parse as it came has the
// city's doubled closing brace repaired before it is read.
class TRUVeNFSeXWebserviceAspec : public TRUVeNFSeXWebserviceRest {
public:
    using TRUVeNFSeXWebserviceRest::TRUVeNFSeXWebserviceRest;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderAspec : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Aspec, TNFSeR_Aspec,
                                                         TRUVeNFSeXWebserviceAspec> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The city's error object ("Message"), when the answer has one, as one error of the response.
    static void LerMensagemErro(const TRUVeJSONObject& AResposta, TNFSeWebserviceResponse& Response);

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

void registrarProvedorAspec(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
