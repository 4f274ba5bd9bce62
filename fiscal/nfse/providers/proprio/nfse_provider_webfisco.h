#pragma once

// WebFisco: a SOAP 1.1 service with one address per operation, one RPS per call as a flat "EnvNfe"
// message, queries of a note by RPS or by number and the cancellation as small flat messages carrying the
// issuer's login. Each action is the city's SOAP-action base followed by the operation's path.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Layout 1.00: every element on one level, numbered slots for instalments and service items.
class TNFSeW_WebFisco : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The RPS this program wrote or the note the city returns, told apart by the root element.
class TNFSeR_WebFisco : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);
};

class TRUVeNFSeXWebserviceWebFisco : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderWebFiscoComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    // The service items a layout carries.
    virtual int MaximoItens() const;

private:
    // The checks of the login every query and cancellation carries; false with the first failure added.
    bool LoginCompleto(TNFSeWebserviceResponse& Response);
    // "usuario", "pass", "prf" and "usr" then the given children, in a root element.
    QString MensagemLogin(const char* ARaiz, const QList<std::pair<const char*, QString>>& AFilhos);
    // The answer's root with "okk" read into Situacao (not "OK": one error per "okk"); null when unread.
    std::unique_ptr<TRUVeXmlDocument> LerResposta(TNFSeWebserviceResponse& Response, bool AMensagens);
    void TratarConsulta(TNFSeWebserviceResponse& Response);
};

class TRUVeNFSeProviderWebFisco : public TProvedorMunicipal<TRUVeNFSeProviderWebFiscoComum, TNFSeW_WebFisco,
                                                            TNFSeR_WebFisco, TRUVeNFSeXWebserviceWebFisco> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

// The systems on WebFisco's protocol: the same provider under their own name, their addresses and action base
// from their own section of the city table.
class TRUVeNFSeProviderFacundo : public TRUVeNFSeProviderWebFisco {
public:
    using TRUVeNFSeProviderWebFisco::TRUVeNFSeProviderWebFisco;
};
class TRUVeNFSeProviderFGMaiss : public TRUVeNFSeProviderWebFisco {
public:
    using TRUVeNFSeProviderWebFisco::TRUVeNFSeProviderWebFisco;
};
class TRUVeNFSeProviderPriMax : public TRUVeNFSeProviderWebFisco {
public:
    using TRUVeNFSeProviderWebFisco::TRUVeNFSeProviderWebFisco;
};
class TRUVeNFSeProviderSam : public TRUVeNFSeProviderWebFisco {
public:
    using TRUVeNFSeProviderWebFisco::TRUVeNFSeProviderWebFisco;
};

void registrarProvedorWebFisco(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
