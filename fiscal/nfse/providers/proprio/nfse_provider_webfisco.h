#pragma once

// WebFisco: a SOAP 1.1 service with one address per operation, one RPS per call as a flat "EnvNfe"
// message, queries of a note by RPS or by number and the cancellation as small flat messages carrying the
// issuer's login. Each action is the city's SOAP-action base followed by the operation's path.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <optional>

namespace talvex::nfse {

// Layout 1.00: every element on one level, numbered slots for instalments and service items.
class TNFSeW_WebFisco : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// Layout 1.01: the same elements from the same table, in its own order, with one service item.
class TNFSeW_WebFisco101 : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The RPS this program wrote (either layout) or the note the city returns, told apart by the root element.
class TNFSeR_WebFisco : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

private:
    QDateTime diaLido(const TRUVeXmlNode* ANode, const talvex::dfe::Campo& ACampo, const QDateTime& AAtual);
};
using TNFSeR_WebFisco101 = TNFSeR_WebFisco;

// Each action is the system's base (BaseAcaoWebFisco) followed by the operation's path.
class TRUVeNFSeXWebserviceWebFisco : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    mutable std::optional<TTabelaCliente> FTabela;
    mutable QByteArray FBase;
};
using TRUVeNFSeXWebserviceWebFisco101 = TRUVeNFSeXWebserviceWebFisco;

// The base of the SOAP actions of a system on WebFisco's protocol in the configuration's environment, from
// the system's row of the table of bases; an empty one raises, naming the city table's key to fill.
QString BaseAcaoWebFisco(const TConfiguracoesNFSe& AConfiguracoes);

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

class TRUVeNFSeProviderWebFisco101
    : public TProvedorMunicipal<TRUVeNFSeProviderWebFisco, TNFSeW_WebFisco101, TNFSeR_WebFisco101,
                                TRUVeNFSeXWebserviceWebFisco101> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    int MaximoItens() const override;
};

} // namespace providers

// The systems on WebFisco's protocol: the same provider, writer, reader and client under their own names;
// their addresses come from their own section of the city table and their action base from their row of the
// table of bases.
#define TALVEX_SISTEMA_WEBFISCO(Nome)                                                                        \
    using TNFSeW_##Nome = TNFSeW_WebFisco;                                                                   \
    using TNFSeW_##Nome##101 = TNFSeW_WebFisco101;                                                           \
    using TNFSeR_##Nome = TNFSeR_WebFisco;                                                                   \
    using TNFSeR_##Nome##101 = TNFSeR_WebFisco101;                                                           \
    using TRUVeNFSeXWebservice##Nome = TRUVeNFSeXWebserviceWebFisco;                                         \
    namespace providers {                                                                                    \
    class TRUVeNFSeProvider##Nome : public TRUVeNFSeProviderWebFisco {                                       \
    public:                                                                                                  \
        using TRUVeNFSeProviderWebFisco::TRUVeNFSeProviderWebFisco;                                          \
    };                                                                                                       \
    class TRUVeNFSeProvider##Nome##101 : public TRUVeNFSeProviderWebFisco101 {                               \
    public:                                                                                                  \
        using TRUVeNFSeProviderWebFisco101::TRUVeNFSeProviderWebFisco101;                                    \
    };                                                                                                       \
    }
TALVEX_SISTEMA_WEBFISCO(Facundo)
TALVEX_SISTEMA_WEBFISCO(FGMaiss)
TALVEX_SISTEMA_WEBFISCO(PriMax)
TALVEX_SISTEMA_WEBFISCO(Sam)
#undef TALVEX_SISTEMA_WEBFISCO
using TRUVeNFSeXWebserviceFacundo101 = TRUVeNFSeXWebserviceFacundo;
using TRUVeNFSeXWebserviceFGMaiss101 = TRUVeNFSeXWebserviceFGMaiss;
using TRUVeNFSeXWebservicePrimax101 = TRUVeNFSeXWebservicePriMax;
using TRUVeNFSeXWebserviceSam101 = TRUVeNFSeXWebserviceSam;

namespace providers {

void registrarProvedorWebFisco(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
