#pragma once

// ISSNatal: the ABRASF 1.00 messages with data version "2" under attribute version "1", RPS, batches and
// cancellations signed, each request a pair of escaped texts (nfseCabecMsg, nfseDadosMsg) under a "wsn"
// element of the city's service namespace, with no SOAP action. The RPS service carries the NBS code and,
// when the note has tax-reform data, the national IBS/CBS group closed by the note's summary ("resumo").

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSNatal : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSNatal(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

protected:
    No GerarServico() override;
    std::unique_ptr<TRUVeXmlNode> GerarIBSCBS(TIBSCBSDPS& IBSCBS) override;
};

using TNFSeR_ISSNatal = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteISSNatal();
using TRUVeNFSeXWebserviceISSNatal = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSNatal>;

namespace providers {

class TRUVeNFSeProviderISSNatal : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSNatal,
                                                            TNFSeR_ISSNatal, TRUVeNFSeXWebserviceISSNatal> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorISSNatal(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
