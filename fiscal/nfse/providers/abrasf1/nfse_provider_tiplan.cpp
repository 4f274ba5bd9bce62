#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service's namespace is the default one of each request element and, followed by the operation, its
// action; the answer is decoded by the charset it declared, its declaration left in place.
#define TALVEX_TIPLAN_NS "http://www.nfe.com.br/"

const TTabelaCliente& clienteTiplan() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, TALVEX_TIPLAN_NS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {"inputXML", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}}},
        {.sufixoElemento = "Request", .baseAcao = TALVEX_TIPLAN_NS, .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace {

#undef TALVEX_TIPLAN_NS

} // namespace

TNFSeW_Tiplan::TNFSeW_Tiplan(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_Tiplan::DefinirConfiguracao();
}

void TNFSeW_Tiplan::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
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
