/*
 * Describes the city's SOAP client as one static operation table, which the client type takes as a
 * template argument, so requests are shaped by data rather than by overridden methods.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_siltecnologia.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// "ns2" is the ABRASF 1.00 namespace; no action is sent.
const TTabelaCliente& clienteSilTecnologia() {
    // Entities are decoded before the XML declaration is removed, since in an escaped answer the
    // declaration only becomes recognisable after decoding.
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:ns2", TValorCidade::vcNenhum, providers::kNameSpaceABRASF100}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {"xml", TEmbutir::emCDATA},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao}}},
        {.proprias = {{TMetodo::tmConsultarSituacao, "consultarSituacaoLoteRPS"},
                      {TMetodo::tmConsultarNFSePorRps, "consultarNFSePorRPS"}},
         .grafia = abrasf::TGrafia::grMinuscula,
         .prefixoElemento = "ns2:",
         .acao = TAcaoPedido::apNenhuma,
         .caminho = {"return"}}};
    return t.Tabela();
}

} // namespace talvex::nfse
