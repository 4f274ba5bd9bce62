#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The service's namespace is the default one of each request element and, followed by the operation, its
// action; the answer is decoded by the charset it declared, its declaration left in place.
#define TALVEX_TIPLAN_NS "http://www.nfe.com.br/"
#define TALVEX_TIPLAN_OP(m, op, r)                                                                           \
    {                                                                                                        \
        .metodo = TMetodo::m, .elemento = op "Request", .acao = TALVEX_TIPLAN_NS op, .resposta = {           \
            "outputXML",                                                                                     \
            r                                                                                                \
        }                                                                                                    \
    }
const TTabelaCliente& clienteTiplan() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, TALVEX_TIPLAN_NS}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {"inputXML", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
        .operacoes = {
            TALVEX_TIPLAN_OP(tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
            TALVEX_TIPLAN_OP(tmConsultarSituacao, "ConsultarSituacaoLoteRps",
                             "ConsultarSituacaoLoteRpsResposta"),
            TALVEX_TIPLAN_OP(tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
            TALVEX_TIPLAN_OP(tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
            TALVEX_TIPLAN_OP(tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
            TALVEX_TIPLAN_OP(tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
        }};
    return t;
}
#undef TALVEX_TIPLAN_OP
#undef TALVEX_TIPLAN_NS

} // namespace

TNFSeW_Tiplan::TNFSeW_Tiplan(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_Tiplan::DefinirConfiguracao();
}

void TNFSeW_Tiplan::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
}

const TTabelaCliente* TRUVeNFSeXWebserviceTiplan::Tabela() const {
    return &clienteTiplan();
}

namespace providers {

void TRUVeNFSeProviderTiplan::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigAssinar.LoteRps = true;
    ConfigAssinar.IncluirURI = false;
    // The package's messages are in its types file.
    DefinirTodosSchemas(QStringLiteral("Tipos_NFSe_v01.xsd"));
}

void registrarProvedorTiplan(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderTiplan>(ARegistro, QStringLiteral("TRUVeNFSeProviderTiplan"));
    RegistrarProvedor<TRUVeNFSeProviderTiplanAPIPropria>(ARegistro,
                                                         QStringLiteral("TRUVeNFSeProviderTiplanAPIPropria"));
}

} // namespace providers

} // namespace talvex::nfse
