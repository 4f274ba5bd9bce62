#pragma once

// ISSSJP: the ABRASF 1.00 messages in the city's version-3 schemas, one schema namespace per message and the
// RPS elements under "tipos", a fixed header with data version 3, batches and every query signed. Each
// operation is a SOAP 1.1 call whose element holds the header as "arg0" and the message as "arg1", both in
// CDATA or both escaped as the operation asks; the answer comes in "return".

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSSJP : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSSJP(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSSJP = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteISSSJP();
using TRUVeNFSeXWebserviceISSSJP = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSSJP>;

namespace providers {

class TRUVeNFSeProviderISSSJP : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSSJP,
                                                          TNFSeR_ISSSJP, TRUVeNFSeXWebserviceISSSJP> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorISSSJP(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
