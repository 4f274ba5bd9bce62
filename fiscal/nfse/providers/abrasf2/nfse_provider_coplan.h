#pragma once

// Coplan: ABRASF 2.01 cities on the vendor's SOAP service, whose operations carry the header and the message
// as CDATA under two vendor namespaces (the second naming the production or the test database); and, for
// cities on its own API, the national DPS in ABRASF-shaped messages over the same kind of service, with the
// national queries by key, events, distribution, parameters and DANFSE as plain requests.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/abrasf2_api_propria.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Rate with two decimals, the service item as typed, every federal amount, ISS and discount written; the
// party responsible for the retention only for an ISS that is not normal.
class TNFSeW_Coplan201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Coplan201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;
};

using TNFSeR_Coplan201 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceCoplan201 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    // The declaration of "trib1" for the web-service environment.
    QString Namespace() const;

protected:
    const TTabelaCliente* Tabela() const override;
};

using TNFSeW_CoplanAPIPropria = TNFSeW_PadraoNacional;

using TNFSeR_CoplanAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceCoplanAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;
    QString Namespace() const;
    // The query by DPS is the vendor's SOAP operation; the vendor's service has no event operation.
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override {
        return TRUVeNFSeXWebserviceSoap11::ConsultarNFSePorRps(ACabecalho, AMSG);
    }
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override {
        return TRUVeNFSeXWebserviceSoap11::EnviarEvento(ACabecalho, AMSG);
    }

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderCoplan201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Coplan201, TNFSeR_Coplan201,
                                TRUVeNFSeXWebserviceCoplan201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

// The family's message builders and answer reading, set for the DPS: the national namespace on every
// message, the DPS names of the batch query and of the query by DPS, the NFS-e queries under
// "ConsultarNfseEnvio".
class TAbrasf2DaCoplan final : public TFamiliaAbrasf2DaApiPropria {
public:
    using TFamiliaAbrasf2DaApiPropria::TFamiliaAbrasf2DaApiPropria;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    using TRUVeNFSeProviderABRASFv2::CompNfseDaLista;
    using TRUVeNFSeProviderABRASFv2::LerMensagensRetorno;
    using TRUVeNFSeProviderABRASFv2::LerRetorno;
    using TRUVeNFSeProviderABRASFv2::PrepararCancelaNFSe;
    using TRUVeNFSeProviderABRASFv2::PrepararConsultaLoteRps;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoCancelaNFSe;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaLoteRps;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoConsultaNFSe;
    using TRUVeNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe;

protected:
    // The three page-wise queries under one sending element.
    QString EnvioPaginado(TConsultaPaginada AConsulta) const override;
};

// The national DPS in the family's messages, named for the DPS and in the national namespace; the family's
// message builders and answer reading do the ABRASF part (TAbrasf2DaCoplan), this class what differs: the
// DPS batch and identifier, the issued national NFS-e inside CompNfse, and the national operations.
class TRUVeNFSeProviderCoplanAPIPropria
    : public TProvedorApiPropriaSoap<TAbrasf2DaCoplan, TNFSeW_CoplanAPIPropria, TNFSeR_CoplanAPIPropria,
                                     TRUVeNFSeXWebserviceCoplanAPIPropria> {
public:
    using TProvedorApiPropriaSoap::TProvedorApiPropriaSoap;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // "<DPS>" and the DPS after its start tag: the namespace comes from the message around it.
    QString AjustarPrefixoRps(const QString& ARps) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse&, RUVeNFSeXConversao::TMetodo) override {}

    // "DPS", city (7), "1" for a CPF else "2", the document (14), series (5) and number (15), each part
    // left-filled with "0" or cut to its width.
    static QString IdentificacaoDPS(const QString& ACidade, const QString& ADocumento, const QString& ASerie,
                                    const QString& ANumero);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;

private:
    // The issued national NFS-e of a CompNfse into its note; false, with "X203" named, when it lacks a part.
    bool ArmazenarNFSeNacional(const TRUVeXmlNode* ACompNfse, TNFSeWebserviceResponse& Response,
                               TNFSeResumoCollectionItem* AItem);
};

void registrarProvedorCoplan(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
