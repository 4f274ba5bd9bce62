#pragma once

// ISSDSF 2.03 and ISSCampinas 2.03: cities of the ISSDSF system on the ABRASF 2.03 messages, each message
// sent as it is inside its "nfse:" operation of the ABRASF service namespace (the system's ten operations),
// without action. Discriminacao and CodigoMunicipio go at their second place in the service, after the
// national service code.
//
// ISSDSF 2.03 writes no CodigoNbs; no request root declares a namespace while each Rps declares the RPS
// namespace; the batch, each query, the cancellation and the substitution are signed, the RPS of a batch
// not one by one; the answer is decoded once as a document of its own.
//
// ISSCampinas 2.03 writes no namespace at all (rates with two decimals, "\s\n" for a line break), signs
// each RPS as well as the batch, and keeps the entities of its answers as they come. With no namespace no
// package of the layout takes its messages, so neither version checks them against one.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSDSF203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSDSF203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSDSF203 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteISSDSF203();
using TRUVeNFSeXWebserviceISSDSF203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSDSF203>;

class TNFSeW_ISSCampinas203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSCampinas203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSCampinas203 = TNFSeR_ABRASFv2;

// The same operations; the answer's declaration and prefixes dropped, its entities left as they are.
const TTabelaCliente& clienteISSCampinas203();
using TRUVeNFSeXWebserviceISSCampinas203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSCampinas203>;

namespace providers {

class TRUVeNFSeProviderISSDSF203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSDSF203, TNFSeR_ISSDSF203,
                                TRUVeNFSeXWebserviceISSDSF203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The RPS as written, declaring its namespace itself: no request root declares one around it.
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }

protected:
    // The family's requests with no declaration on their root (nor on the cancellation's
    // InfPedidoCancelamento).
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void MensagemPaginada(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params,
                          TConsultaPaginada AConsulta) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
};

class TRUVeNFSeProviderISSCampinas203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSCampinas203, TNFSeR_ISSCampinas203,
                                TRUVeNFSeXWebserviceISSCampinas203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorISSDSF203(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
