#pragma once

// BHISS: an ABRASF 1.00 city on the short-form namespace whose service also generates notes one request at
// a time (up to three RPS, GerarNfseEnvio) and queries notes by a range of numbers only. Its SOAP service
// takes the header and the message as CDATA and answers the ABRASF message inside "outputXML", often as
// escaped text.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate is written as a fraction of one unless the city's Params say "NaoDividir100"; the item code
// formatted without its leading zero; the taker's address never carries a country.
class TNFSeW_BHISS : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_BHISS(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// "&>" the city writes in its texts is read as a blank.
class TNFSeR_BHISS : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    QString NormatizarXml(const QString& XML) override;
    bool LerNoEmLugar() const override { return false; }
};

const TTabelaCliente& clienteBHISS();
using TRUVeNFSeXWebserviceBHISS = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteBHISS>;

namespace providers {

class TRUVeNFSeProviderBHISS : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_BHISS,
                                                         TNFSeR_BHISS, TRUVeNFSeXWebserviceBHISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
};

void registrarProvedorBHISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
