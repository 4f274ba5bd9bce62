#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssjp.h"

#include "fiscal/nfse/providers/abrasf/abrasf2_leitura.h"
#include "fiscal/nfse/providers/abrasf1/mensagens_v3.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/text_utils.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The base of the target namespaces of the city's schema package.
const QString kSchemasSJP = QStringLiteral(TALVEX_XMLNS_GINFES_SJP);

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
