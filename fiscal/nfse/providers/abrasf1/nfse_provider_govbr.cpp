#include "fiscal/nfse/providers/abrasf1/nfse_provider_govbr.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service namespace (ending in "/") declares "tem" and starts every action, followed by the interface
// of the operation.
const TTabelaCliente& clienteGovBr() {
    static const abrasf::TTabelaOperacoes t{{.declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcNameSpace,
                                             .mensagem = {"tem:xmlEnvio", TEmbutir::emEscapado}},
                                            {.proprias = {{.metodo = TMetodo::tmRecepcionar,
                                                           .nome = "RecepcionarLoteRps",
                                                           .acao = "INFSEGeracao/RecepcionarLoteRps"},
                                                          {.metodo = TMetodo::tmCancelarNFSe,
                                                           .nome = "CancelarNfse",
                                                           .acao = "INFSEGeracao/CancelarNfse"}},
                                             .prefixoElemento = "tem:",
                                             .acao = TAcaoPedido::apBarraOperacao,
                                             .baseAcao = "INFSEConsultas",
                                             .caminho = {"outputXML"}}};
    return t.Tabela();
}

TNFSeW_GovBr::TNFSeW_GovBr(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_GovBr::DefinirConfiguracao();
}

void TNFSeW_GovBr::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    NrOcorrAliquota = 1;
    NrOcorrValorISSRetido_1 = -1;
    NrOcorrValorISSRetido_2 = 0;
}

namespace providers {

void TRUVeNFSeProviderGovBr::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    // The city's service takes no client certificate on the connection; the messages are signed.
    ConfigGeral.UseCertificateHTTP = false;
    ConfigAssinar.Rps = ConfigAssinar.CancelarNFSe = true;
}

void TRUVeNFSeProviderGovBr::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmRecepcionar) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    ValidarSemElementos(R, {"ValorIssRetido"},
                        [&] { TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M); });
}

void registrarProvedorGovBr(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderGovBr>(ARegistro, QStringLiteral("TRUVeNFSeProviderGovBr"));
}

} // namespace providers

} // namespace talvex::nfse
