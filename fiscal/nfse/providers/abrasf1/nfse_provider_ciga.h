#pragma once

// CIGA: an ABRASF 1.00 city on the short-form namespace whose SOAP service uses the ABRASF web-service names
// literally (header and message as CDATA, answers in "outputXML"). When it fails it may answer with an HTML
// error page instead of SOAP, which the client turns into one ABRASF message; it answers a cancellation in
// a layout of its own.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The taker's address never carries a country.
class TNFSeW_CIGA : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_CIGA(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_CIGA = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceCIGA : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    // An HTML page becomes one message without code: the text of its error block, else its title (else
    // the start of its text) with the HTTP status. Any other answer: the body, entities decoded.
    QString TratarXmlRetornado(const QString& aXML) override;
    // Every answer, an error page or a SOAP fault at any status included, goes on to be read.
    void LevantarExcecaoHttp() override {}
};

namespace providers {

class TRUVeNFSeProviderCIGA : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_CIGA, TNFSeR_CIGA,
                                                        TRUVeNFSeXWebserviceCIGA> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
};

void registrarProvedorCIGA(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
