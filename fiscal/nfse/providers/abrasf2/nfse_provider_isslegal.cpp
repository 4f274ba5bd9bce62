#include "fiscal/nfse/providers/abrasf2/nfse_provider_isslegal.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "platform/net/ssl.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer escaped inside "outputXML", decoded by the charset it declared, without its declaration.
const TTabelaPedidoAbrasf& clienteISSLegal() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
    }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceISSLegal203::Tabela() const {
    return &clienteISSLegal().Tabela();
}

void TRUVeNFSeXWebserviceISSLegal203::IncluirCabecalhoHttp() {
    // The key itself is the header's value; the provider has refused an empty one before this.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    FPHttpClient->HeaderReq.append(
        {QByteArrayLiteral("Authorization"),
         c ? c->Geral().Emitente.WSChaveAutoriz.trimmed().toUtf8() : QByteArray()});
}

} // namespace talvex::nfse
