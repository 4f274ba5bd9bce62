/*
 * Describes this city's SOAP client as one constant table, which the client alias in the header
 * takes as a template argument. The table sets CDATA as the common way to embed header and
 * message, and two operations replace it with escaped text in their own rows. Answers pass through
 * the cleaning steps and are then read below "return".
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_systempro.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "ns2:" is the service namespace the city table gives, else SystemPro's own; the answer stands below
// "return". The range query and the cancellation go as escaped text, the rest in CDATA sections.
constexpr TParteCorpo kCabecalhoEscapado{"nfseCabecMsg", TEmbutir::emEscapado};
// Keeps the part name of the table's common message entry; only the embedding differs. Both
// constants go together in a row, so header and message travel in the same way.
constexpr TParteCorpo kMensagemEscapada{"nfseDadosMsg", TEmbutir::emEscapado};
} // namespace

// Built on the first call and shared from then on; it holds no address of a city, only the mark
// that the namespace is to be taken from the city's values.
const TTabelaCliente& clienteSystemPro() {
    // Only the methods listed have a row; tmRecepcionar and the batch, RPS and service queries
    // have none. The declaration is removed after the entities are decoded, since an escaped one
    // does not look like a declaration before that, and XML allows it only at the very start of a
    // document.
    static const TTabelaCliente t{.declaracoes = {{"xmlns:ns2", TValorCidade::vcNameSpace}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {"nfseCabecMsg", TEmbutir::emCDATA},
                                  .mensagem = {"nfseDadosMsg", TEmbutir::emCDATA},
                                  .limpeza = {{TLimpeza::lpBody},
                                              {TLimpeza::lpRemoverQuebrasLinhaXml},
                                              {TLimpeza::lpDecodificarEntidades},
                                              {TLimpeza::lpRemoverDeclaracao}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionarSincrono,
                                       .elemento = "ns2:EnviarLoteRpsSincrono",
                                       .resposta = {"return", "EnviarLoteRpsSincronoResposta"}},
                                      {.metodo = TMetodo::tmGerar,
                                       .elemento = "ns2:GerarNfse",
                                       .resposta = {"return", "GerarNfseResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorFaixa,
                                       .elemento = "ns2:ConsultarNfseFaixa",
                                       .resposta = {"return", "ConsultarNfseFaixaResposta"},
                                       .cabecalho = kCabecalhoEscapado,
                                       .mensagem = kMensagemEscapada},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "ns2:CancelarNfse",
                                       .resposta = {"return", "CancelarNfseResposta"},
                                       .cabecalho = kCabecalhoEscapado,
                                       .mensagem = kMensagemEscapada},
                                      {.metodo = TMetodo::tmSubstituirNFSe,
                                       .elemento = "ns2:SubstituirNfse",
                                       .resposta = {"return", "SubstituirNfseResposta"}},
                                  }};
    return t;
}

} // namespace talvex::nfse
