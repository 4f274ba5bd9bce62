#pragma once

// FISSLex: the ABRASF 1.00 messages sent to "Execute" web methods, one service object per operation, each
// message inside a wrapper named as the ABRASF element in lower case but for its first letter. The queries
// travel without their ABRASF root element, and their answers come in such wrappers too, so the provider
// reads them itself.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_FISSLex : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_FISSLex(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // The package spells the group "ContrucaoCivil".
    No GerarConstrucaoCivil() override;
};

using TNFSeR_FISSLex = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteFISSLex();
using TRUVeNFSeXWebserviceFISSLex = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteFISSLex>;

namespace providers {

class TRUVeNFSeProviderFISSLex : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_FISSLex,
                                                           TNFSeR_FISSLex, TRUVeNFSeXWebserviceFISSLex> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // A query whose message root is not the one the city expects is refused before anything is sent: its
    // root is taken off on the way (the client sends the root's children).
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    No NotaDaConsultaPorRps(No ARaiz) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
};

void registrarProvedorFISSLex(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
