#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssjp.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The base of the target namespaces of the city's schema package.
const QString kSchemasSJP = QStringLiteral("http://nfe.sjp.pr.gov.br");

// The service namespace is the city's setting, declared on the envelope for the "nfse" prefix; the actions
// are the bare operation names.
using L = TLimpeza;
constexpr TParteCorpo kArg0CDATA{"arg0", TEmbutir::emCDATA}, kArg1CDATA{"arg1", TEmbutir::emCDATA};
} // namespace

const TTabelaCliente& clienteISSSJP() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {"arg0", TEmbutir::emEscapado},
                                  .mensagem = {"arg1", TEmbutir::emEscapado},
                                  .limpeza = {{L::lpBody},
                                              {L::lpDecodificarEntidades},
                                              {L::lpRemoverDeclaracao},
                                              {L::lpRemoverEspacosEntreTags},
                                              {L::lpRemoverPrefixosNamespace}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "nfse:nfse_RecepcionarLoteRpsV3",
                                       .acao = "RecepcionarLoteRpsV3",
                                       .resposta = {"return", "EnviarLoteRpsResposta"},
                                       .cabecalho = kArg0CDATA,
                                       .mensagem = kArg1CDATA},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "nfse:nfse_ConsultarLoteRpsV3",
                                       .acao = "ConsultarLoteRpsV3",
                                       .resposta = {"return", "ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarSituacao,
                                       .elemento = "nfse:nfse_ConsultarSituacaoLoteRpsV3",
                                       .acao = "ConsultarSituacaoLoteRpsV3",
                                       .resposta = {"return", "ConsultarSituacaoLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "nfse:nfse_ConsultarNfsePorRpsV3",
                                       .acao = "ConsultarNfsePorRpsV3",
                                       .resposta = {"return", "ConsultarNfseRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSe,
                                       .elemento = "nfse:nfse_ConsultarNfseV3",
                                       .acao = "ConsultarNfseV3",
                                       .resposta = {"return", "ConsultarNfseResposta"},
                                       .cabecalho = kArg0CDATA,
                                       .mensagem = kArg1CDATA},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "nfse:nfse_CancelarNfseV3",
                                       .acao = "CancelarNfseV3",
                                       .resposta = {"return", "CancelarNfseResposta"}},
                                  }};
    return t;
}

namespace {

// The request's Id attribute as the city writes it: a blank before, one after.
QString idDaConsulta(const QString& AValor) {
    return QStringLiteral(" Id=\"") + EscaparTextoXml(AValor) + QStringLiteral("\" ");
}

} // namespace

namespace providers {

using namespace abrasf2;

void TRUVeNFSeProviderISSSJP::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe =
        a.ConsultarNFSePorFaixa = true;
    ConfigMsgDados.PrefixoTS = QStringLiteral("tipos");
    v3::AplicarMensagensV3(*this, kSchemasSJP);
    // The two queries that carry an Id are signed over their whole element, by that Id.
    TConfigMsgDados& m = ConfigMsgDados;
    m.ConsultarLote.InfElemento = m.ConsultarLote.DocElemento;
    m.ConsultarNFSe.InfElemento = m.ConsultarNFSe.DocElemento;
    m.ConsultarNFSePorFaixa.InfElemento = m.ConsultarNFSePorFaixa.DocElemento;
}

void TRUVeNFSeProviderISSSJP::GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R,
                                                           TNFSeParamsResponse& P) {
    // The city names the query by its batch number.
    P.IdAttr = idDaConsulta(R.NumeroLote);
    const QString& m = P.Prefixo;
    R.ArquivoEnvio = QLatin1Char('<') + m + QStringLiteral("ConsultarLoteRpsEnvio") + P.IdAttr + P.NameSpace +
                     QLatin1Char('>') + el(m, QStringLiteral("Prestador"), BlocoEmitente(P.Prefixo2)) +
                     el(m, QStringLiteral("Protocolo"), EscaparTextoXml(R.Protocolo)) + QStringLiteral("</") +
                     m + QStringLiteral("ConsultarLoteRpsEnvio>");
}

void TRUVeNFSeProviderISSSJP::GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& R,
                                                        TNFSeParamsResponse& P) {
    // ... and the note query by the issuer's CNPJ.
    P.IdAttr = idDaConsulta(talvex::text::onlyDigits(Owner().Configuracoes().Geral().Emitente.CNPJ));
    const QString& m = P.Prefixo;
    R.ArquivoEnvio = QLatin1Char('<') + m + P.TagEnvio + P.IdAttr + P.NameSpace + QLatin1Char('>') +
                     el(m, QStringLiteral("Prestador"), BlocoEmitente(P.Prefixo2)) + P.Xml +
                     QStringLiteral("</") + m + P.TagEnvio + QLatin1Char('>');
}

void TRUVeNFSeProviderISSSJP::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& R, TNFSeParamsResponse& P) {
    TRUVeNFSeProviderABRASFv1::GerarMsgDadosCancelaNFSe(R, P);
    // The city's package leaves the Pedido in no namespace (its content is of the types namespace); the
    // family writes it unprefixed, so under the message's default namespace.
    R.ArquivoEnvio.replace(QStringLiteral("<Pedido>"), QStringLiteral("<Pedido xmlns=\"\">"));
}

} // namespace providers

} // namespace talvex::nfse
