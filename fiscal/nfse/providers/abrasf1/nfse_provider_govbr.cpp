#include "fiscal/nfse/providers/abrasf1/nfse_provider_govbr.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The service namespace (ending in "/") declares "tem" and starts every action, followed by the interface
// of the operation.
const TTabelaCliente& clienteGovBr() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNameSpace,
                                  .mensagem = {"tem:xmlEnvio", TEmbutir::emEscapado},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "tem:RecepcionarLoteRps",
                                       .acao = "INFSEGeracao/RecepcionarLoteRps",
                                       .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "tem:ConsultarLoteRps",
                                       .acao = "INFSEConsultas/ConsultarLoteRps",
                                       .resposta = {"outputXML", "ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarSituacao,
                                       .elemento = "tem:ConsultarSituacaoLoteRps",
                                       .acao = "INFSEConsultas/ConsultarSituacaoLoteRps",
                                       .resposta = {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "tem:ConsultarNfsePorRps",
                                       .acao = "INFSEConsultas/ConsultarNfsePorRps",
                                       .resposta = {"outputXML", "ConsultarNfseRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "tem:ConsultarNfse",
                                       .acao = "INFSEConsultas/ConsultarNfse",
                                       .resposta = {"outputXML", "ConsultarNfseResposta"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "tem:CancelarNfse",
                                       .acao = "INFSEGeracao/CancelarNfse",
                                       .resposta = {"outputXML", "CancelarNfseResposta"}},
                                  }};
    return t;
}

} // namespace

TNFSeW_GovBr::TNFSeW_GovBr(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_GovBr::DefinirConfiguracao();
}

void TNFSeW_GovBr::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    NrOcorrAliquota = 1;
    NrOcorrValorISSRetido_1 = -1;
    NrOcorrValorISSRetido_2 = 0;
}

const TTabelaCliente* TRUVeNFSeXWebserviceGovBr::Tabela() const {
    return &clienteGovBr();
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
