/*
 * Describes the service's SOAP operations as a table and adjusts the schema check of the batch.
 * The client type is a template built on that table, so the envelope, the action and the path to
 * the answer all follow from the data given here.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_govbr.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service namespace (ending in "/") declares "tem" and starts every action, followed by the interface
// of the operation.
const TTabelaCliente& clienteGovBr() {
    // Built once, on first use, and shared by every client afterwards, so it must hold nothing
    // that belongs to one city; the namespace is therefore a marker for a value looked up later.
    static const abrasf::TTabelaOperacoes t{{.declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcNameSpace,
                                             .mensagem = {"tem:xmlEnvio", TEmbutir::emEscapado}},
                                            [] {
                                                // Starts from the shared rule that assigns
                                                // operations to interfaces and changes only where
                                                // the answer is found.
                                                abrasf::TRegraOperacoes r = abrasf::RegraInterfacesInfse();
                                                r.caminho = {"outputXML"};
                                                return r;
                                            }()};
    return t.Tabela();
}

namespace providers {

// Hands the base's validation to the helper as a callback, naming the element the schema does not
// accept. The callback captures by reference, so it must run before this method returns.
void TRUVeNFSeProviderGovBr::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    ValidarLoteSemElementos(R, M, {"ValorIssRetido"},
                            [&] { TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M); });
}

} // namespace providers

} // namespace talvex::nfse
