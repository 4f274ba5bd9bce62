#pragma once

// SmarAPD, layouts 2.03 and 2.04 of the ABRASF 2.x family. Two wire forms: "nfse:{op}" holding the message
// in CDATA inside "xml", with no SOAP action, the answer below "return" (every 2.03 call; 2.04 with the
// city's "SubVersao" 1), and "nfse:{Op}Request" holding "nfseCabecMsg" and "nfseDadosMsg" escaped, the
// action "/{Op}", the answer below "outputXML" (2.04 otherwise). Each 2.04 provider reads its city's
// SubVersao for itself: the form, the signing of each RPS and the URI of the signature's reference are its
// own, whatever another company's provider was given. 2.03 writes the rate with two decimals and always;
// 2.04 writes the taker as "TomadorServico" without its country.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_SmarAPD203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SmarAPD203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeW_SmarAPD204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SmarAPD204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_SmarAPD203 = TNFSeR_ABRASFv2;

using TNFSeR_SmarAPD204 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceSmarAPD203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

class TRUVeNFSeXWebserviceSmarAPD204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    // The form of this client's own provider's city.
    const TTabelaCliente* Tabela() const override;
};

namespace smarapd {
// The city's "SubVersao" as a whole number, 0 when absent or not one.
int SubVersao(const TConfigGeral& AConfig);
} // namespace smarapd

namespace providers {

class TRUVeNFSeProviderSmarAPD203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SmarAPD203, TNFSeR_SmarAPD203,
                                TRUVeNFSeXWebserviceSmarAPD203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderSmarAPD204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SmarAPD204, TNFSeR_SmarAPD204,
                                TRUVeNFSeXWebserviceSmarAPD204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The package describes the queries unsigned: each is held to it without the signature the city asks for.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorSmarAPD(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
