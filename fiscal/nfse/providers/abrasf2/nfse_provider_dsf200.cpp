/*
 * Builds one table of ten operations for both DSF versions, which differ only in how the answer is
 * cleaned, and hands each version's table to its SOAP client. On the way out, the 2.00 provider
 * checks the message against the schema and then takes the namespace declaration off it. The 2.03
 * provider inherits that step and replaces only the client, so that its own cleaning applies.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dsf200.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpaceDSF200 = QStringLiteral(TALVEX_XMLNS_ABRASF);

} // namespace

// The answer's name cannot be derived from the operation's, so each row spells out both:
// RecepcionarLoteRps is answered by EnviarLoteRpsResposta, and ConsultarNfsePorRps by
// ConsultarNfseRpsResposta, without "Por".
TTabelaCliente ClienteOperacoesAbrasfNfse(std::vector<TPassoLimpeza> ALimpeza) {
    return {
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, kNameSpaceServicoAbrasf}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .limpeza = std::move(ALimpeza),
        .operacoes = {
            {TMetodo::tmRecepcionar, "nfse:RecepcionarLoteRps", "", {"EnviarLoteRpsResposta"}},
            {TMetodo::tmRecepcionarSincrono,
             "nfse:RecepcionarLoteRpsSincrono",
             "",
             {"EnviarLoteRpsSincronoResposta"}},
            {TMetodo::tmGerar, "nfse:GerarNfse", "", {"GerarNfseResposta"}},
            {TMetodo::tmConsultarLote, "nfse:ConsultarLoteRps", "", {"ConsultarLoteRpsResposta"}},
            {TMetodo::tmConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "", {"ConsultarNfseFaixaResposta"}},
            {TMetodo::tmConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", {"ConsultarNfseRpsResposta"}},
            {TMetodo::tmConsultarNFSeServicoPrestado,
             "nfse:ConsultarNfseServicoPrestado",
             "",
             {"ConsultarNfseServicoPrestadoResposta"}},
            {TMetodo::tmConsultarNFSeServicoTomado,
             "nfse:ConsultarNfseServicoTomado",
             "",
             {"ConsultarNfseServicoTomadoResposta"}},
            {TMetodo::tmCancelarNFSe, "nfse:CancelarNfse", "", {"CancelarNfseResposta"}},
            {TMetodo::tmSubstituirNFSe, "nfse:SubstituirNfse", "", {"SubstituirNfseResposta"}},
        }};
}

// Decoded as a document of its own (an echoed "&lt;/Discriminacao&gt;" stays text), then freed of blanks
// between tags and line breaks; 2.03 drops the answer's declaration first.
using L = TLimpeza;
// The last two steps must follow the decoding: while the inner document is still escaped, it has
// no tags between which blanks could be found.
const TTabelaCliente& clienteDSF200() {
    static const TTabelaCliente t = ClienteOperacoesAbrasfNfse({{L::lpBody},
                                                                {L::lpDecodificarEntidades},
                                                                {L::lpRemoverEspacosEntreTags},
                                                                {L::lpRemoverQuebrasLinhaXml}});
    return t;
}

// Coming before lpBody, the first step meets the declaration of the whole answer, not one still
// escaped inside the body.
const TTabelaCliente& clienteDSF203() {
    static const TTabelaCliente t = ClienteOperacoesAbrasfNfse({{L::lpRemoverDeclaracao},
                                                                {L::lpBody},
                                                                {L::lpDecodificarEntidades},
                                                                {L::lpRemoverEspacosEntreTags},
                                                                {L::lpRemoverQuebrasLinhaXml}});
    return t;
}

namespace providers {

void TRUVeNFSeProviderDSF200::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // The check has to see the declaration, since without it the unprefixed elements would belong
    // to no namespace and would not match the schema.
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
    // Only the first: a declaration further in (an RPS of its own) stays.
    const QString d = QStringLiteral(" xmlns=\"") + kNameSpaceDSF200 + QLatin1Char('"');
    // The search text begins with the space, so no double blank is left in the start tag, and a
    // prefixed declaration such as xmlns:ns2 does not match. A message without the declaration
    // gives -1 and stays unchanged.
    const qsizetype i = R.ArquivoEnvio.indexOf(d);
    if (i >= 0)
        R.ArquivoEnvio.remove(i, d.size());
}

// The base class is bound to the 2.00 client; without this override 2.03 answers would go through
// the cleaning steps of clienteDSF200.
std::unique_ptr<TRUVeNFSeXWebservice> TRUVeNFSeProviderDSF203::InstanciarClienteWebservice(TMetodo M) {
    return std::make_unique<TRUVeNFSeXWebserviceDSF203>(&Owner(), M, URLDoMetodo(M));
}

} // namespace providers

} // namespace talvex::nfse
