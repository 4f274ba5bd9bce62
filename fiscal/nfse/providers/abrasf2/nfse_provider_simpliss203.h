#pragma once

// SimplISS on the ABRASF 2.03 layout: the ABRASF request form (header and message escaped in
// "nfseCabecMsg" and "nfseDadosMsg") on the ABRASF web-service namespace, batches sent asynchronously,
// the batch, each RPS and each RPS of a single issue signed, every value group written, the rate with two
// decimals (four with "Aliquota4Casas"), the RPS as written; the regime table of the 1.00 provider; a
// note's other information taken from its service when the declaration has none, its "<br>" as CR LF.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_SimplISS203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SimplISS203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeR_SimplISS203 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

protected:
    void LerServico(No ANode) override;
};

const TTabelaCliente& clienteSimplISS203();
using TRUVeNFSeXWebserviceSimplISS203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSimplISS203>;

namespace providers {

class TRUVeNFSeProviderSimplISS203
    : public TRegimeSimplISS<TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SimplISS203,
                                                TNFSeR_SimplISS203, TRUVeNFSeXWebserviceSimplISS203>> {
public:
    using TRegimeSimplISS::TRegimeSimplISS;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }

protected:
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    // The cancellation's date under Confirmacao/DataHoraCancelamento.
    void LerConfirmacaoCancelamento(No ACompNfse, TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorSimplISS203(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
