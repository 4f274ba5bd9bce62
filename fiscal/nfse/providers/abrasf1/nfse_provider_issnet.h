#pragma once

// ISSNet on the ABRASF 1.00 messages in its own schema namespaces (the types under the prefix "tc"): the
// issuer always inside a CpfCnpj group, the cancellation under "p1:CancelarNfseEnvio" with an unprefixed
// Pedido, and an ASP.NET-style SOAP 1.1 service that takes each message, behind its XML declaration, as
// escaped text in "xml" and answers in "<Operation>Result".
//
// ISSNet's own API: the national DPS in ABRASF-shaped messages of the national namespace, escaped inside
// nfseCabecMsg/nfseDadosMsg, answered with CompNfse holding national NFS-e; the cancellation as the national
// event request; the national API for the queries by key, events, distribution, parameters and the DANFSE.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/abrasf2/abrasf2_api_propria.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Every element under "tc:"; the rate as a fraction of one unless "NaoDividir100"; the amounts and the rate
// always written; the issuer's CPF or CNPJ in a CpfCnpj group; the city of service as
// MunicipioPrestacaoServico and the taker's city and state as Cidade and Estado.
class TNFSeW_ISSNet : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSNet(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarPrestador() override;
    No GerarCodigoMunicipioServico() override;
    Nos GerarCodigoMunicipioTomador() override;
};

class TNFSeR_ISSNet : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    QString NormatizarXml(const QString& XML) override;
    bool LerNoEmLugar() const override { return false; }
};

class TRUVeNFSeXWebserviceISSNet : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // Each message goes behind its XML declaration.
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarSituacao(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

// The DPS as root "Dps", its provider group with the document, CAEPF, registration and tax regime only.
class TNFSeW_ISSNetAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override;
    No GerarPrest() override;
};

class TNFSeR_ISSNetAPIPropria : public TNFSeR_PadraoNacional {
public:
    using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
};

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

class TRUVeNFSeProviderISSNet : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSNet,
                                                          TNFSeR_ISSNet, TRUVeNFSeXWebserviceISSNet> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& Response,
                                       TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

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

void registrarProvedorISSNet(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
