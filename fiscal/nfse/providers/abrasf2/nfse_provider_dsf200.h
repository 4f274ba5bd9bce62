#pragma once

// DSF 2.00 and 2.03: the ABRASF 2.0x messages sent as they are inside an "nfse:" operation of the ABRASF
// service namespace, without header or action. Rates go with two decimals, the RPS element without a
// namespace, each RPS and the batch signed. 2.00 writes line breaks as the references of CR and LF and
// sends the message without its root's ABRASF declaration (removed once, after the schema check); 2.03
// writes no namespace at all, "\s\n" for a line break, and signs the queries, the cancellation and the RPS
// of a single issue and of a substitution as well.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The ten ABRASF 2 operations of the cities of this system family: each message as it is inside its "nfse:"
// operation element of the ABRASF service namespace, no action, the answer below the operation's answer
// element; the answer cleaned by the steps given.
TTabelaCliente ClienteOperacoesAbrasfNfse(std::vector<TPassoLimpeza> ALimpeza);

class TNFSeW_DSF200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_DSF200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_DSF200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteDSF200();
using TRUVeNFSeXWebserviceDSF200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteDSF200>;

// The 2.00 operations; the answer's declaration dropped first.
const TTabelaCliente& clienteDSF203();
using TRUVeNFSeXWebserviceDSF203 = TClienteTabela<TRUVeNFSeXWebserviceDSF200, clienteDSF203>;

namespace providers {

class TRUVeNFSeProviderDSF200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_DSF200,
                                                          TNFSeR_DSF200, TRUVeNFSeXWebserviceDSF200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // Checked as built; then the first default declaration of the ABRASF namespace leaves the message.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

class TRUVeNFSeProviderDSF203 : public TRUVeNFSeProviderDSF200 {
public:
    using TRUVeNFSeProviderDSF200::TRUVeNFSeProviderDSF200;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
};

void registrarProvedorDSF200(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
