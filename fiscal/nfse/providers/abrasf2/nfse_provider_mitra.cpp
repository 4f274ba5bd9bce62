#include "fiscal/nfse/providers/abrasf2/nfse_provider_mitra.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "ns2" bound to the messages' namespace; the answer escaped or plain inside "return" / "outputXML".
const TTabelaPedidoAbrasf& clienteMitra() {
    static const TTabelaPedidoAbrasf t{{
        .prefixo = "ns2",
        .declaracao = {"xmlns:ns2", TValorCidade::vcXMLNameSpace},
        .prefixoAcao = TValorCidade::vcNenhum,
        .acao = TAcaoPedido::apNenhuma,
        .caminho = {"return", "outputXML"},
        .respostaFaixa = "ConsultarNfsePorFaixaResposta",
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
    }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceMitra200::Tabela() const {
    return &clienteMitra().Tabela();
}

} // namespace talvex::nfse
