#include "fiscal/nfse/providers/abrasf2/nfse_provider_isscamacari.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer inside "outputXML", escaped or in a CDATA section, decoded by the charset it declared; a
// document in the section keeps its own declaration, which would stand in the middle once the markers go.
const TTabelaPedidoAbrasf& clienteISSCamacari() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverCDATA},
                    {TLimpeza::lpRemoverDeclaracao}},
    }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceISSCamacari201::Tabela() const {
    return &clienteISSCamacari().Tabela();
}

} // namespace talvex::nfse
