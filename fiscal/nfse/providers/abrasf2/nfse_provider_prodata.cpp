#include "fiscal/nfse/providers/abrasf2/nfse_provider_prodata.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The service namespace is the city table's, for the environment (none: the call is refused naming the
// key); the answer escaped inside "outputXML", decoded by the charset it declared.
const TTabelaPedidoAbrasf& clienteProdata() {
    static const TTabelaPedidoAbrasf t{{
        .prefixo = "ser",
        .declaracao = {"xmlns:ser", TValorCidade::vcNameSpace},
        .respostaFaixa = "ConsultarNfsePorFaixaResposta",
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverEspacosEntreTags},
                    {TLimpeza::lpRemoverDeclaracao}},
    }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceProdata201::Tabela() const {
    return &clienteProdata().Tabela();
}

} // namespace talvex::nfse
