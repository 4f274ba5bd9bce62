#include "fiscal/nfse/providers/abrasf1/nfse_provider_genfe.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The batch send is spelled with "RPS" in capitals, element and action alike; the other operations "Rps".
// An RPC service returns "outputXML" as escaped text: decoded (one level) after the body is taken, so the
// answer path reaches the ABRASF answer instead of reading an escaped one as an empty success.
using L = TLimpeza;
const TTabelaCliente& clientegeNFe() {
    static const TTabelaCliente t{.declaracoesCorpo = {{"xmlns:ns1", TValorCidade::vcNenhum, "urn:NFSE"}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .mensagem = {"inputXML", TEmbutir::emEscapado},
                                  .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "ns1:RecepcionarLoteRPSRequest",
                                       .acao = "urn:NFSE#RecepcionarLoteRPS",
                                       .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "ns1:ConsultarLoteRpsRequest",
                                       .acao = "urn:NFSE#ConsultarLoteRps",
                                       .resposta = {"outputXML", "ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarSituacao,
                                       .elemento = "ns1:ConsultarSituacaoLoteRpsRequest",
                                       .acao = "urn:NFSE#ConsultarSituacaoLoteRps",
                                       .resposta = {"outputXML", "ConsultarSituacaoLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "ns1:ConsultarNfseRpsRequest",
                                       .acao = "urn:NFSE#ConsultarNfseRps",
                                       .resposta = {"outputXML", "ConsultarNfseRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "ns1:ConsultarNfseRequest",
                                       .acao = "urn:NFSE#ConsultarNfse",
                                       .resposta = {"outputXML", "ConsultarNfseResposta"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "ns1:CancelarNfseRequest",
                                       .acao = "urn:NFSE#CancelarNfse",
                                       .resposta = {"outputXML", "CancelarNfseResposta"}},
                                  }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebservicegeNFe::Tabela() const {
    return &clientegeNFe();
}

namespace providers {

void TRUVeNFSeProvidergeNFe::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    // The messages are signed with the certificate; the connection goes without it.
    ConfigGeral.UseCertificateHTTP = false;
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = true;
}

// The city signs its batch, situation and RPS queries, which the ABRASF 1.00 package describes unsigned:
// the package holds the message the signature covers.
void TRUVeNFSeProvidergeNFe::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmConsultarSituacao && M != TMetodo::tmConsultarLote &&
        M != TMetodo::tmConsultarNFSePorRps) {
        TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
        return;
    }
    static const QRegularExpression kAssinatura(
        QStringLiteral("<([A-Za-z_][\\w.-]*:)?Signature[\\s>].*</([A-Za-z_][\\w.-]*:)?Signature>"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString assinada = R.ArquivoEnvio;
    R.ArquivoEnvio.remove(kAssinatura);
    TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M);
    R.ArquivoEnvio = assinada;
}

void registrarProvedorgeNFe(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvidergeNFe>(ARegistro, QStringLiteral("TRUVeNFSeProvidergeNFe"));
}

} // namespace providers

} // namespace talvex::nfse
