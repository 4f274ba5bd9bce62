#pragma once

// ISSNet's own API: the national DPS in ABRASF-shaped messages of the national namespace, escaped inside
// nfseCabecMsg/nfseDadosMsg, answered with CompNfse holding national NFS-e; the cancellation as the national
// event request; the national API for the queries by key, events, distribution, parameters and the DANFSE.
// Its range and services queries are the ABRASF 2 family's.

#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/abrasf2_api_propria.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <functional>

namespace talvex::nfse {

// The DPS as root "Dps", its provider group with the document, CAEPF, registration and tax regime only.
class TNFSeW_ISSNetAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override;
    No GerarPrest() override;
};

using TNFSeR_ISSNetAPIPropria = TNFSeR_PadraoNacional;

// The SOAP operations from the table; the national ones as they were prepared.
class TRUVeNFSeXWebserviceISSNetAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;
    // The query by DPS and the event are the system's SOAP operations.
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

// The family's range and services queries, in the national namespace.
class TAbrasf2DaISSNet final : public TFamiliaAbrasf2DaApiPropria {
public:
    using TFamiliaAbrasf2DaApiPropria::TFamiliaAbrasf2DaApiPropria;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderISSNetAPIPropria
    : public TProvedorApiPropriaSoap<TAbrasf2DaISSNet, TNFSeW_ISSNetAPIPropria, TNFSeR_ISSNetAPIPropria,
                                     TRUVeNFSeXWebserviceISSNetAPIPropria> {
public:
    using TProvedorApiPropriaSoap::TProvedorApiPropriaSoap;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    // The first Dps of a signed DPS, whatever its prefix, as <Dps versao="...">.
    QString AjustarPrefixoRps(const QString& ARps) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

private:
    // The issuer as the messages carry it: "<CpfCnpj>" + document + "</CpfCnpj>" + registration.
    QString Emitente() const;
    // The answer parsed inside the guard, its root's messages read; ALeitura gets the root.
    void LerRetornoXml(TNFSeWebserviceResponse& Response,
                       const std::function<void(const TRUVeXmlNode*)>& ALeitura);
    // The national NFS-e of a CompNfse into its note and a summary; false when it lacks a part.
    bool ArmazenarNFSe(const TRUVeXmlNode* ACompNfse, TNFSeWebserviceResponse& Response);
    // Each CompNfse of the list (or of the root, without a list when AListaOpcional) stored in turn.
    void LerListaNFSe(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response, bool AListaOpcional);
};

void registrarProvedorISSNetAPIPropria(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
