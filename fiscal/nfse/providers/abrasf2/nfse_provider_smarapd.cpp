#include "fiscal/nfse/providers/abrasf2/nfse_provider_smarapd.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"

#include <deque>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

using L = TLimpeza;
const std::vector<TPassoLimpeza>& limpezaSmarAPD() {
    static const std::vector<TPassoLimpeza> t = {{L::lpBody},
                                                 {L::lpRemoverQuebrasLinhaXml},
                                                 {L::lpDecodificarEntidades},
                                                 {L::lpRemoverDeclaracao},
                                                 {L::lpRemoverEspacosEntreTags}};
    return t;
}

// Form B: the ABRASF request wrapper.
const TTabelaPedidoAbrasf& pedidoSmarAPD() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = limpezaSmarAPD(),
    }};
    return t;
}

// Form A: the wrapper's operations with their names' first letter in lower case, the message alone in CDATA
// inside "xml", no action, the answer below "return"; 2.03 answers both service queries as a plain query.
TTabelaCliente montarFormaA(bool A203) {
    static std::deque<QByteArray> textos; // never moves what it holds; filled once per version
    TTabelaCliente c = pedidoSmarAPD().Tabela();
    c.prefixoAcao = TValorCidade::vcNenhum;
    c.prefixoAcaoPadrao = nullptr;
    c.cabecalho = {nullptr, TEmbutir::emOmitido};
    c.mensagem = {"xml", TEmbutir::emCDATA};
    for (TOperacaoCliente& l : c.operacoes) {
        QByteArray op(l.elemento); // "nfse:RecepcionarLoteRpsRequest"
        op.chop(int(qstrlen("Request")));
        const int inicio = int(op.indexOf(':')) + 1;
        op[inicio] = char(QChar::toLower(uchar(op[inicio])));
        textos.push_back(op);
        l.elemento = textos.back().constData();
        l.acao = "";
        l.resposta.front() = "return";
        if (A203 && (l.metodo == TMetodo::tmConsultarNFSeServicoPrestado ||
                     l.metodo == TMetodo::tmConsultarNFSeServicoTomado))
            l.resposta.back() = "ConsultarNfseResposta";
    }
    return c;
}

const TTabelaCliente& formaA(bool A203) {
    static const TTabelaCliente v203 = montarFormaA(true);
    static const TTabelaCliente v204 = montarFormaA(false);
    return A203 ? v203 : v204;
}

} // namespace

namespace smarapd {

int SubVersao(const TConfigGeral& c) {
    return c.Params().ValorParametro(QStringLiteral("SubVersao")).trimmed().toInt();
}

} // namespace smarapd

const TTabelaCliente* TRUVeNFSeXWebserviceSmarAPD203::Tabela() const {
    return &formaA(true);
}

const TTabelaCliente* TRUVeNFSeXWebserviceSmarAPD204::Tabela() const {
    return smarapd::SubVersao(ConfigGeral()) == 1 ? &formaA(false) : &pedidoSmarAPD().Tabela();
}

namespace providers {

void TRUVeNFSeProviderSmarAPD204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // This provider's city alone decides: nothing here outlives the object or reaches another one.
    const bool subVersao0 = smarapd::SubVersao(ConfigGeral) == 0;
    // The 2.04 package asks for the range's last note always.
    ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.IncluirURI = subVersao0;
    a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe =
        true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.04");
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v2-04.xsd"));
}

void TRUVeNFSeProviderSmarAPD204::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    ValidarConsultaSemAssinatura(R, M);
}

} // namespace providers

} // namespace talvex::nfse
