#include "fiscal/nfse/providers/abrasf2/nfse_provider_link3.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service's namespace binds "tns:", the city table's where it names one. The message is the operation
// element's only content.
const TTabelaCliente& clienteLink3() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:tns", TValorCidade::vcNameSpace, "http://nfse.link3.com.br/"}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {nullptr, TEmbutir::emEscapado}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{.metodo = TMetodo::tmConsultarNFSePorFaixa,
                       .nome = "ConsultarNfsePorFaixa",
                       .resposta = "ConsultarNfsePorFaixaResposta"}},
         .grafia = abrasf::TGrafia::grMinuscula,
         .prefixoElemento = "tns:",
         .caminho = {"return", "outputXML"}}};
    return t.Tabela();
}

TNFSeW_Link3200::TNFSeW_Link3200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Link3200::DefinirConfiguracao();
}

void TNFSeW_Link3200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrValorIss = NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
}

namespace providers {

void TRUVeNFSeProviderLink3200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    // The 2.00 messages are held to the earliest ABRASF 2 package there is, 2.01.
    DefinirTodosSchemas(QStringLiteral("nfse_v2_01.xsd"));
}

void registrarProvedorLink3(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderLink3200>(ARegistro, QStringLiteral("TRUVeNFSeProviderLink3200"));
}

} // namespace providers

} // namespace talvex::nfse
