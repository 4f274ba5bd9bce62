#pragma once

// Tinus 2.03: the ABRASF 2.03 messages of the family sent as the SOAP body itself under the ABRASF 2
// service actions; the notes come back in the national layout (infNFSe, DPS), read by the national reader,
// and the cancellation carries the national fields beside the ABRASF ones.

#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The RPS of the family with a declaration of its own: the service description and city after the NBS
// code, the Simples Nacional regime of apportionment, the IBS/CBS groups only with their data.
class TNFSeW_Tinus203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Tinus203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;
    No GerarInfDeclaracaoPrestacaoServico() override;
};

using TNFSeR_Tinus203 = TNFSeR_PadraoNacional;

const TTabelaCliente& clienteTinus203();
using TRUVeNFSeXWebserviceTinus203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteTinus203>;

namespace providers {

class TRUVeNFSeProviderTinus203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Tinus203,
                                                            TNFSeR_Tinus203, TRUVeNFSeXWebserviceTinus203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorTinus203(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
