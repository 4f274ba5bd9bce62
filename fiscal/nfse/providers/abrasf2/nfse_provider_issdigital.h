#pragma once

// ISSDigital: ABRASF 2.00 cities over SOAP 1.1 whose service authenticates the company by its password and
// secret phrase inside the messages (in every RPS's provider block, and in four queries' Prestador); and,
// for cities on its own API, the national DPS sent as XML inside SOAP, its own answers (protocol, status,
// emission data) and queries by protocol, beside the national operations passed through the same client.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class TRUVeXmlNode;
class TRUVeXmlDocument;

namespace talvex::nfse {

// The service item unformatted without leading zeros; ValorIss, Aliquota, Producao, Senha and FraseSecreta
// always written; the RPS carries its Id.
class TNFSeW_ISSDigital200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSDigital200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSDigital200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteISSDigital200();
using TRUVeNFSeXWebserviceISSDigital200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSDigital200>;

// The provider's name written whenever it is filled.
class TNFSeW_ISSDigitalAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    No GerarPrest() override;
};

using TNFSeR_ISSDigitalAPIPropria = TNFSeR_PadraoNacional;

// The DPS as CDATA of "ws:RecepcionarDps", the queries by protocol escaped; every national operation sends
// the prepared text and gets the whole cleaned answer (a PDF or JSON as it came).
class TRUVeNFSeXWebserviceISSDigitalAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderISSDigital200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSDigital200, TNFSeR_ISSDigital200,
                                TRUVeNFSeXWebserviceISSDigital200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The batch, RPS, range and services-rendered queries get Senha and FraseSecreta as the last children of
    // their Prestador, written into the parsed message; then the family's check.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

class TRUVeNFSeProviderISSDigitalAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_ISSDigitalAPIPropria,
                                TNFSeR_ISSDigitalAPIPropria, TRUVeNFSeXWebserviceISSDigitalAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The DPS on one line to the address itself; the event as the JSON object with the plain event XML,
    // to "/nfse/" + key + "/eventos"; both by POST.
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The service's messages: AListaTag's AMensagemTag children (or the list itself), "L000" an alert and
    // any other code an error, one without text or correction dropped; then the alert list.
    static void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response,
                                    const char* AListaTag, const char* AMensagemTag);

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;

private:
    // "ConsultarStatusDps" or "ConsultarDps": the company's CNPJ and registration and the protocol.
    void PrepararPorProtocolo(TNFSeWebserviceResponse& Response, const QString& AProtocolo,
                              const char* AElemento);
    void LerStatus(TNFSeWebserviceResponse& Response);
    // The answer parsed, its root the one named; false, with "X201" or "X999" added, otherwise.
    bool CarregarRetorno(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento, const char* ARaiz);
};

void registrarProvedorISSDigital(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
