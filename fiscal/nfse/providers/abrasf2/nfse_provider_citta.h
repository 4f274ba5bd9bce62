#pragma once

// Citta: ABRASF 2.03 cities whose SOAP service takes the bare message renamed into the "nfse:" elements of
// the service and reads "IssRetido" with a table of its own; and, for cities on its own API, a REST service
// taking national NFS-e documents and event requests as gzip and Base64 inside JSON and answering in JSON.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QJsonObject>
#include <functional>

namespace talvex::nfse {

// The RPS carries its Id.
class TNFSeW_Citta203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Citta203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// The city's NFS-e is read with the city's codes of "IssRetido"; an RPS (ours) with the writer's.
class TNFSeR_Citta203 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

protected:
    void AtribuirIssRetido(const QString& ACodigo) override;
};

const TTabelaCliente& clienteCitta();
using TRUVeNFSeXWebserviceCitta203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteCitta>;

// The note goes as the national NFS-e document, without tpAmb.
class TNFSeW_CittaAPIPropria : public TNFSeW_PadraoNacional {
public:
    explicit TNFSeW_CittaAPIPropria(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
};

using TNFSeR_CittaAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceCittaAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;
};

namespace providers {

class TRUVeNFSeProviderCitta203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Citta203,
                                                            TNFSeR_Citta203, TRUVeNFSeXWebserviceCitta203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The message held to the package first, then renamed into the service's elements.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    // How the city's answers write "IssRetido": "1" retention, "0" normal, "2" substitution, "" none
    // (without regard to case); anything else is a retention with ok false. What this program writes (the
    // RPS, its INI form) keeps the family's codes both ways, so that it reads back as written.
    static RUVeNFSeXConversao::TnfseSituacaoTributaria StrToSituacaoTributariaCidade(bool& ok,
                                                                                     const QString& s);

    // The message as the service names its elements for that method.
    static QString Renomear(QString AMensagem, RUVeNFSeXConversao::TMetodo AMetodo);
};

class TRUVeNFSeProviderCittaAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_CittaAPIPropria,
                                TNFSeR_CittaAPIPropria, TRUVeNFSeXWebserviceCittaAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

    static constexpr int kMaximoDps = 50;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
};

void registrarProvedorCitta(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
