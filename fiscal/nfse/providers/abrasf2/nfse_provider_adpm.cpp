#include "fiscal/nfse/providers/abrasf2/nfse_provider_adpm.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The ABRASF 2 web-service namespace, declared as "nfse" and leading every action.
#define TALVEX_WS_ABRASF2 "http://nfse.abrasf.org.br"

const TTabelaCliente& clienteADPM() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, TALVEX_WS_ABRASF2}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
         .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .prefixoElemento = "nfse:",
         .sufixoElemento = "Request",
         .acao = TAcaoPedido::apBarraOperacao,
         .baseAcao = TALVEX_WS_ABRASF2,
         .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace {

#undef TALVEX_WS_ABRASF2

} // namespace

TNFSeW_ADPM203::TNFSeW_ADPM203(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_ADPM203::DefinirConfiguracao();
}

void TNFSeW_ADPM203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
}

namespace providers {

void TRUVeNFSeProviderADPM203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // Every request carries the issuer's authorisation key in "Authorization", empty or not.
    ConfigGeral.UseAuthorizationHeader = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.03");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.03");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    // The batch and the substitution request are not signed as a whole.
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}

void registrarProvedorADPM(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderADPM203>(ARegistro, QStringLiteral("TRUVeNFSeProviderADPM203"));
}

} // namespace providers

} // namespace talvex::nfse
