#pragma once

// Fiorilli: ABRASF 2.00 cities on the vendor's SOAP service, whose lower-case operations carry the bare
// message followed by the issuer's web-service login, and whose answers write line breaks as the layout's
// "\s\n" and may hold a bare "&"; and, for cities on its own API, the national DPS in the vendor's namespace
// over SOAP (one DPS, or a batch with its query by protocol) beside the national queries, events,
// documents, parameters and DANFSE as JSON requests of their national paths.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Discriminacao and CodigoMunicipio in their second place of Servico, no CodigoNbs.
class TNFSeW_Fiorilli200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Fiorilli200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Fiorilli200 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceFiorilli200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // "<username>" user "</username><password>" password "</password>", each escaped as XML text.
    QString DadosUsuario() const;

    // A "&" that starts no character or entity reference, escaped.
    static QString EscaparEComercialSolto(const QString& ATexto);

protected:
    // Every operation of the table with the login after the message.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

// The national DPS with its root in the vendor's namespace and infDPS in the national one, dhEmi the note's
// emission, the number up to 14 digits; no service-code table and no description from the items.
class TNFSeW_FiorilliAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override;

protected:
    No GerarInfDPS() override;
};

using TNFSeR_FiorilliAPIPropria = TNFSeR_PadraoNacional;

// SOAP 1.1 for the vendor's DPS operations, the JSON requests of the national ones as they are.
class TRUVeNFSeXWebserviceFiorilliAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceMisto1> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderFiorilli200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Fiorilli200, TNFSeR_Fiorilli200,
                                TRUVeNFSeXWebserviceFiorilli200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The batch number as the service takes it: trimmed, without leading zeros; false when it holds
    // anything but digits.
    static bool NormalizarNumeroLote(QString& ANumero);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
};

class TRUVeNFSeProviderFiorilliAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_FiorilliAPIPropria,
                                TNFSeR_FiorilliAPIPropria, TRUVeNFSeXWebserviceFiorilliAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    // The national event as JSON; the formats and the version are what they were afterwards, also when the
    // operation raised.
    void EnviarEvento() override;

    // The city's messages under ANo: those of AListaTag (its AMensagemTag children, or the list itself),
    // the correction followed by the DPS they name; "L000" an alert, any other code an error, one without
    // text and correction dropped; then the alert list.
    static void LerMensagensRetorno(const TRUVeXmlNode* ANo, TNFSeWebserviceResponse& Response,
                                    const char* AListaTag, const char* AMensagemTag);
    // Signing is off for the city ("NaoAssinar" in its Assinar) or by the user.
    bool NaoAssinar() const { return FNaoAssinar; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

private:
    // The vendor's national-layout namespace of the environment; empty, with an error naming the city
    // table's key, when the table gives none.
    QString NameSpaceFiorilli(TNFSeWebserviceResponse& Response);
    // The answer as a document; null, with the error added, when it is empty or no XML.
    std::unique_ptr<TRUVeXmlDocument> LerDocumento(TNFSeWebserviceResponse& Response);
    // One NFSe of the batch answer into its note; false, nothing stored, without its declaration.
    bool ArmazenarNFSeRetornada(const TRUVeXmlNode* AInfNFSe, const TRUVeXmlNode* ANFSe,
                                TNFSeWebserviceResponse& Response);

    bool FNaoAssinar = false;
};

void registrarProvedorFiorilli(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
