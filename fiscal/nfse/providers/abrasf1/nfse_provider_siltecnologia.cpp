#include "fiscal/nfse/providers/abrasf1/nfse_provider_siltecnologia.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "ns2" is the ABRASF 1.00 namespace; no action is sent.
const TTabelaCliente& clienteSilTecnologia() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:ns2", TValorCidade::vcNenhum, providers::kNameSpaceABRASF100}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {"xml", TEmbutir::emCDATA},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "ns2:recepcionarLoteRps",
             .resposta = {"return", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "ns2:consultarLoteRps",
             .resposta = {"return", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarSituacao,
             .elemento = "ns2:consultarSituacaoLoteRPS",
             .resposta = {"return", "ConsultarSituacaoLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "ns2:consultarNFSePorRPS",
             .resposta = {"return", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSe,
             .elemento = "ns2:consultarNfse",
             .resposta = {"return", "ConsultarNfseResposta"}},
            // The answer element named, as every other operation's: under "return" alone the family finds no
            // cancellation.
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "ns2:cancelarNfse",
             .resposta = {"return", "CancelarNfseResposta"}},
        }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceSilTecnologia::Tabela() const {
    return &clienteSilTecnologia();
}

namespace providers {

void TRUVeNFSeProviderSilTecnologia::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.UseCertificateHTTP = false;
    // The Id attribute as the ABRASF 1.00 package names it.
    ConfigGeral.Identificador = QStringLiteral("id");
    ConfigAssinar.LoteRps = true;
    ConfigAssinar.IncluirURI = false;
}

void registrarProvedorSilTecnologia(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSilTecnologia>(ARegistro,
                                                      QStringLiteral("TRUVeNFSeProviderSilTecnologia"));
}

} // namespace providers

} // namespace talvex::nfse
