#pragma once

// SimplISS on the ABRASF 1.00 layout of its own package (nfse_3.xsd, every element "nfse:"): the service
// items after the description, the web-service user and password in the body of every request after the
// message, which goes as markup under "sis:" + its own element name; no client certificate on the
// connection. Its special-regime table is shared with the 2.03 provider.
//
// SimplISS's own API on the national layout: the national DPS, queries and event path, the DPS series
// written in five digits, the event request of its own form (nPedRegEvento written, rejection motives in
// infRej) and a plain-text answer read as the API's error object.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// One ItensServico group per item of the note (description, quantity, unit value).
class TNFSeW_SimplISS : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_SimplISS(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    Nos GerarItensServico() override;
};

using TNFSeR_SimplISS = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceSimplISS : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // "sis:pParam" with the configured web-service user and password, each escaped as element text.
    QString MontarCredenciais();

protected:
    // Every operation of the table with the credentials after the message.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;
};

// The national DPS with its series in five digits ("00001").
class TNFSeW_SimplISSAPIPropria : public TNFSeW_PadraoNacional {
public:
    explicit TNFSeW_SimplISSAPIPropria(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_SimplISSAPIPropria = TNFSeR_PadraoNacional;

// A PDF, JSON or XML answer goes on (XML cleaned of line breaks, entities, blanks between tags, declaration
// and prefixes); any other text becomes the API's error object "E9999" holding it.
class TRUVeNFSeXWebserviceSimplISSAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;

protected:
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

// The special-regime codes of SimplISS, both layouts: "1" to "12", none for retNenhum.
QString RegimeSimplISSToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t);
RUVeNFSeXConversao::TnfseRegimeEspecialTributacao RegimeSimplISSDeStr(bool& ok, const QString& s);
QString RegimeSimplISSDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t);

// The regime table on a SimplISS provider of either layout.
template <class Base> class TRegimeSimplISS : public Base {
public:
    using Base::Base;
    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override {
        return RegimeSimplISSToStr(t);
    }
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override {
        return RegimeSimplISSDeStr(ok, s);
    }
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override {
        return RegimeSimplISSDescricao(t);
    }
};

class TRUVeNFSeProviderSimplISS
    : public TRegimeSimplISS<TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_SimplISS, TNFSeR_SimplISS,
                                                TRUVeNFSeXWebserviceSimplISS>> {
public:
    using TRegimeSimplISS::TRegimeSimplISS;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // After the package's check, the message's root becomes "sis:" + its name, its content as written.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

class TRUVeNFSeProviderSimplISSAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_SimplISSAPIPropria,
                                TNFSeR_SimplISSAPIPropria, TRUVeNFSeXWebserviceSimplISSAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    const TEventoApiMunicipal* EventoMunicipal() const override;
};

void registrarProvedorSimplISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
