#pragma once

// Thema: the ABRASF 1.00 messages, RPS, batches and cancellations signed, sent escaped inside "xml" to a
// SOAP 1.1 service in the city's namespace. Besides the asynchronous batch it takes the batch synchronously
// and answers it with the issued notes; a batch of three notes or fewer goes to the "limited" operation.
// The construction group keeps the package's spelling, "ContrucaoCivil".

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Thema : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Thema(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarConstrucaoCivil() override;
};

// The family reads either spelling of the construction group.
using TNFSeR_Thema = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceThema : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    // The batch operations by the number of notes the component holds.
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderThema : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Thema,
                                                         TNFSeR_Thema, TRUVeNFSeXWebserviceThema> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString NaturezaOperacaoDescricao(RUVeNFSeXConversao::TnfseNaturezaOperacao t) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;

private:
    static bool Sincrono(const TNFSeEmiteResponse& Response);
};

void registrarProvedorThema(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
