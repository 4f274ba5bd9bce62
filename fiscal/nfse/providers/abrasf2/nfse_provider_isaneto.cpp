#include "fiscal/nfse/providers/abrasf2/nfse_provider_isaneto.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kEsquema = TALVEX_XMLNS_ABRASF;
constexpr const char* kDsig = "http://www.w3.org/2000/09/xmldsig#";

} // namespace

// The message's children go in the request element as the parser read them, so what is sent is the very
// markup that was signed and validated. Every request element declares what the message root declared (the
// schema namespace as the default and "ns2"), so each moved element keeps the namespaces it was signed
// with; the envelope binds "nfse:" to the service namespace (the city's, else the ABRASF one) and declares
// the schema namespace too, the batch's "nfse1" and "xd" in its place. The answer's root is read whole (an
// answer path of two empty names).
const TTabelaCliente& clienteIsaneto() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
                        {"xmlns", TValorCidade::vcNenhum, kEsquema}},
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kEsquema},
                             {"xmlns:ns2", TValorCidade::vcNenhum, kDsig}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {nullptr, TEmbutir::emFilhosDaRaiz},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "nfse:RecepcionarLoteRpsRequest",
             .resposta = {"", ""},
             .declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
                             {"xmlns:nfse1", TValorCidade::vcNenhum, kEsquema},
                             {"xmlns:xd", TValorCidade::vcNenhum, kDsig}}},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "nfse:RecepcionarLoteRpsSincronoRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmGerar, .elemento = "nfse:GerarNfseRequest", .resposta = {"", ""}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "nfse:ConsultarLoteRpsRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "nfse:ConsultarNfsePorFaixaRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "nfse:ConsultarNfsePorRpsRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "nfse:ConsultarNfseServicoPrestadoRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "nfse:ConsultarNfseServicoTomadoRequest",
             .resposta = {"", ""}},
            {.metodo = TMetodo::tmCancelarNFSe, .elemento = "nfse:CancelarNfseRequest", .resposta = {"", ""}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "nfse:SubstituirNfseRequest",
             .resposta = {"", ""}},
        }};
    return t;
}

namespace providers {

void TRUVeNFSeProviderIsaneto203::DefinirNameSpacesMensagem(TNFSeParamsResponse& P, const TDocElement& E,
                                                            const QString& ACompara) {
    TRUVeNFSeProviderABRASFv2::DefinirNameSpacesMensagem(P, E, ACompara);
    P.NameSpace += DeclaracaoNameSpace(QString::fromLatin1(kDsig), QStringLiteral("ns2"));
}

} // namespace providers

} // namespace talvex::nfse
