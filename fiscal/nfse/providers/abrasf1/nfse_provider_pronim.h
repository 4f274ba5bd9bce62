#pragma once

// Pronim on the ABRASF 1.00 layout: a .NET SOAP 1.1 service with a generation and a queries interface,
// every message escaped in "tem:xmlEnvio" with the header "tem:cabecalho" in the SOAP Header, the batch
// signed, no client certificate on the connection. The service reads the messages without a default
// namespace: they are written so before anything is signed, and held to the package on a copy that
// declares it, so the text signed is the text sent.
//
// Pronim's own API: the national DPS and event request, each gzip and Base64 in the JSON list
// "loteXmlGZipB64" posted to "/EnviarSincrono"; the queries by key, by DPS and of events as GETs of their
// own paths, answered in JSON holding the documents the same way.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <functional>

namespace talvex::nfse {

// The values always written, the rate only when set, the retained ISS once after the net value.
class TNFSeW_Pronim : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Pronim(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Pronim = TNFSeR_ABRASFv1;

// The header the provider configures goes in the SOAP Header of every request.
class TRUVeNFSeXWebservicePronim : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString CabecalhoSoap() override;
};

using TNFSeW_PronimAPIPropria = TNFSeW_PadraoNacional;

using TNFSeR_PronimAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebservicePronimAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;
};

namespace providers {

// The namespace-free message checked against a package: AValidar runs on a copy whose root start tag
// declares ANameSpace as the default; the message is put back whatever happens. A message that already
// declares a default namespace on its root is checked as it is.
void ValidarComNameSpacePadrao(TNFSeWebserviceResponse& R, const QString& ANameSpace,
                               const std::function<void()>& AValidar);
// The SOAP header of the Pronim services: "tem:cabecalho" with the attribute and data versions.
QString CabecalhoPronim(const QString& AVersaoAtrib, const QString& AVersaoDados);

class TRUVeNFSeProviderPronim : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Pronim,
                                                          TNFSeR_Pronim, TRUVeNFSeXWebservicePronim> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

class TRUVeNFSeProviderPronimAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_PronimAPIPropria,
                                TNFSeR_PronimAPIPropria, TRUVeNFSeXWebservicePronimAPIPropria> {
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
    const TEventoApiMunicipal* EventoMunicipal() const override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
    void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse& Response) override;
    void PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;

private:
    // An NFS-e of an answer: its verification code and Id from infNFSe's Id, then read and kept as the
    // national provider keeps an issued one. False, with "X203", when the document is empty.
    bool LerNFSe(TNFSeWebserviceResponse& Response, const QString& AXml);
};

void registrarProvedorPronim(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
