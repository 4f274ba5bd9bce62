#include "fiscal/nfse/providers/abrasf2/nfse_provider_virtual.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

#define TALVEX_ACAO_VIRTUAL "action/awsnfsebarradogarcas."

// The service namespace is the city table's, for the environment (none: the call is refused naming the
// key), and every action begins with it; the range query's action is the system's own short name. The
// answer escaped or plain inside "return" / "outputXML".
const TTabelaPedidoAbrasf& clienteVirtual() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace},
        .acao = TAcaoPedido::apMaiusculas,
        .baseAcao = TALVEX_ACAO_VIRTUAL,
        .acoesProprias = {{TMetodo::tmConsultarNFSePorFaixa, TALVEX_ACAO_VIRTUAL "CONSULTARNFSEFAIXA"}},
        .caminho = {"return", "outputXML"},
        .respostaFaixa = "ConsultarNfsePorFaixaResposta",
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
    }};
    return t;
}

#undef TALVEX_ACAO_VIRTUAL

} // namespace

// The system takes the same Id, the two-quote text, on every declaration (the RPS carries none).
void TNFSeW_Virtual202::MontarIdRps() {
    NFSe->InfID.ID = QStringLiteral("\"\"");
}

void TNFSeW_Virtual202::MontarIdDeclaracao() {
    NFSe->InfID.ID = QStringLiteral("\"\"");
}

const TTabelaCliente* TRUVeNFSeXWebserviceVirtual202::Tabela() const {
    return &clienteVirtual().Tabela();
}

} // namespace talvex::nfse
