#include "fiscal/nfse/providers/abrasf2/nfse_provider_mitra.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

#define TALVEX_NS_MITRA "http://www.mitra.com.br/cruzeiro/nfse/xsd/rps_importacao_manual.xsd"

namespace providers {
const char* const TRUVeNFSeProviderMitra200::kNameSpaceMitra = TALVEX_NS_MITRA;
} // namespace providers

namespace {

// "ns2" bound to the messages' namespace; the answer escaped or plain inside "return" / "outputXML".
const TTabelaPedidoAbrasf& clienteMitra() {
    static const TTabelaPedidoAbrasf t{{
        .prefixo = "ns2",
        .declaracao = {"xmlns:ns2", TValorCidade::vcXMLNameSpace, TALVEX_NS_MITRA},
        .prefixoAcao = TValorCidade::vcNenhum,
        .acao = TAcaoPedido::apNenhuma,
        .caminho = {"return", "outputXML"},
        .respostaFaixa = "ConsultarNfsePorFaixaResposta",
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
    }};
    return t;
}

} // namespace

#undef TALVEX_NS_MITRA

const TTabelaCliente* TRUVeNFSeXWebserviceMitra200::Tabela() const {
    return &clienteMitra().Tabela();
}

namespace providers {

void TRUVeNFSeProviderMitra200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // The server's certificate is still verified; the client's is not presented.
    g.UseCertificateHTTP = false;
    const TConfigWebServices& w = ConfigWebServices;
    const TWebserviceInfo& i =
        g.Ambiente == TRUVeTipoAmbiente::taHomologacao ? w.Homologacao() : w.Producao();
    const QString ns = i.XMLNameSpace.trimmed();
    DefinirTodosNameSpaces(ns.isEmpty() ? QString::fromLatin1(kNameSpaceMitra) : ns);
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("rps_importacao_manual.xsd"));
}

} // namespace providers

} // namespace talvex::nfse
