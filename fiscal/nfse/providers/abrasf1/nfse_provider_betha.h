#pragma once

// Betha on the ABRASF 1.x messages, for a configuration naming version 1.00 without the own API: the RPS
// with a payment condition and its instalments, and two envelopes chosen by the city's "SubVersao"
// parameter: 1, each message in the system's namespace as its default (held to "nfse_betha_v01.xsd", the
// RPS query sent as ConsultarNfseRpsEnvio, some answers below "return"); any other value, the message root
// alone under the prefix "ns3" (held to the "servico_*_v01.xsd" files, the cancellation wrapped after it
// is signed). The SOAP 1.1 service takes the message as the body, with no action.
//
// Betha's own API (every city of the built-in table): the national DPS under the prefix "dps" sent to the
// system's SOAP service, its status query and the cancellation and substitution events there too; the other
// queries and the DANFSE go to the national API.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code without formatting; other information and the taker's state registration when given; the
// withheld ISS amount after the net amount; the rate required of a Simples Nacional issuer; the payment
// condition (A_VISTA alone unless an instalment plan, then A_PRAZO, their count and each instalment).
class TNFSeW_Betha : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Betha(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    No GerarCondicaoPagamento() override;
    Nos GerarParcelas() override;
    void GerarIniCondicaoPagamento(TCustomIniFile& AINIRec) override;
    void GerarIniParcelas(TCustomIniFile& AINIRec) override;
};

// The payment condition of the RPS and of its INI form (the instalment sections up to the first gap).
class TNFSeR_Betha : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    void LerCondicaoPagamento(No ANode) override;
};

class TRUVeNFSeXWebserviceBetha : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

// The national DPS with every element under "dps": the provider's trade name, the work with its code or
// CIB and always its address, the supplier of a deduction without phone or e-mail, the municipal taxes in
// the order of the system, and an IBS/CBS group without the operation type, references, property and
// regular or deferred taxation, its recipient indicator named indPessoas.
class TNFSeW_BethaAPIPropria : public TNFSeW_PadraoNacional {
public:
    explicit TNFSeW_BethaAPIPropria(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    std::unique_ptr<TRUVeXmlNode> GerarIBSCBS(TIBSCBSDPS& IBSCBS) override;
    No GerarPrest() override;
    No GerarObra() override;
    No GerarEndExterior(const TEndereco& e) override;
    No GerarFornecDedRed(int indice) override;
    No GerarTribMun() override;
};

// indPessoas is the recipient indicator.
class TNFSeR_BethaAPIPropria : public TNFSeR_PadraoNacional {
public:
    using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
    void LerIBSCBS(const TRUVeXmlNode* ANode, TIBSCBSDPS& IBSCBS) override;
};

// The system's SOAP operations (the DPS in RecepcionarDpsEnvio, the status query, the two events) and the
// national ones as they were prepared.
class TRUVeNFSeXWebserviceBethaAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override;

    // The body of the DPS: the first DPS of the request, taken from the parsed document with its signature,
    // in a "dps:DPS" of versao "1.0". A request without a DPS under "dps" raises.
    static QString CorpoDps(const QString& AMensagem);

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderBetha : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Betha,
                                                         TNFSeR_Betha, TRUVeNFSeXWebserviceBetha> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString CondicaoPagToStr(RUVeNFSeXConversao::TnfseCondicaoPagamento t) override;
    RUVeNFSeXConversao::TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, const QString& s) override;

    // The city's "SubVersao" (0 when absent or not a number).
    static int SubVersao(const TConfigGeral& AConfig);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

private:
    // The family's message of root ARaiz, in the system's namespace as its default, under the envelope of
    // the city's SubVersao: ANovaRaiz for 1, else the root "ns3:" + ARaiz (nothing around the cancellation
    // until it is signed). A message without that root is refused, never sent empty.
    void Envelopar(TNFSeWebserviceResponse& Response, const QString& ARaiz, const QString& ANovaRaiz);
};

class TRUVeNFSeProviderBethaAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_BethaAPIPropria,
                                TNFSeR_BethaAPIPropria, TRUVeNFSeXWebserviceBethaAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The namespace of the system's messages ("dps" and "evt"): the city's, else the national one.
    QString NameSpaceSistema() const;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

private:
    // The "emissao" group of an answer; an answer about a DPS this issue did not send is refused.
    void LerEmissao(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
};

void registrarProvedorBetha(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
