/*
 * Describes this city's SOAP client as one constant table: the namespace binding, the action
 * prefix, the cleaning of the answer and a row for each operation. The client alias in the header
 * takes clienteSysISS as a template argument, so the calls are driven by this data and not by code
 * of their own. A change to an operation is a change to its row, where element, action, answer
 * path and message part have to stay in step.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sysiss.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "ws:" is bound to the literal namespace "ws". Each row names its "in" part (the escaped message) and its
// "out" part, under which the answer element stands. The answer's bare "&" is escaped before its entities
// are decoded, so it parses and a reference reads as its character.
constexpr TParteCorpo entrada(const char* AParte) {
    // The part's name differs in each operation, so every row brings its own message entry and the
    // table sets no common one.
    return {AParte, TEmbutir::emEscapado};
}
} // namespace

// Returns the same table on every call, built on the first. It stands outside the unnamed
// namespace because the header declares it and names it in the client alias.
const TTabelaCliente& clienteSysISS() {
    // Traced for tmGerar: the element is "ws:ws.GERARNFSE", where the first "ws:" is the prefix
    // and the second "ws." belongs to the name; the action is "wsaction/AWS." plus "GERARNFSE";
    // the message goes in "ws:Gerarnfsein" and the answer is sought under "Gerarnfseout", then
    // "GerarNfseResposta". XML names are case-sensitive, so the mixed capitals matter. The
    // cleaning steps depend on their order: an escaped declaration or tag can be recognized only
    // once the entities are decoded, so the removal of the declaration and of the spaces between
    // tags comes after that.
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:ws", TValorCidade::vcNenhum, "ws"}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .prefixoAcaoPadrao = "wsaction/AWS.",
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpEscaparEComercialSolto},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags},
                    {TLimpeza::lpRemoverQuebrasLinhaXml}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "ws:ws.ENVIARLOTERPS",
             .acao = "ENVIARLOTERPS",
             .resposta = {"Enviarloterpsout", "EnviarLoteRpsResposta"},
             .mensagem = entrada("ws:Enviarloterpsin")},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "ws:ws.ENVIARLOTERPSSINCRONO",
             .acao = "ENVIARLOTERPSSINCRONO",
             .resposta = {"Enviarloterpssincronoout", "EnviarLoteRpsSincronoResposta"},
             .mensagem = entrada("ws:Enviarloterpssincronoin")},
            {.metodo = TMetodo::tmGerar,
             .elemento = "ws:ws.GERARNFSE",
             .acao = "GERARNFSE",
             .resposta = {"Gerarnfseout", "GerarNfseResposta"},
             .mensagem = entrada("ws:Gerarnfsein")},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "ws:ws.CONSULTARLOTERPS",
             .acao = "CONSULTARLOTERPS",
             .resposta = {"Consultarloterpsout", "ConsultarLoteRpsResposta"},
             .mensagem = entrada("ws:Consultarloterpsin")},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "ws:ws.CONSULTARNFSEFAIXA",
             .acao = "CONSULTARNFSEFAIXA",
             .resposta = {"Consultarnfsefaixaout", "ConsultarNfseFaixaResposta"},
             .mensagem = entrada("ws:Consultarnfsefaixain")},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "ws:ws.CONSULTARNFSERPS",
             .acao = "CONSULTARNFSERPS",
             .resposta = {"Consultarnfserpsout", "ConsultarNfseRpsResposta"},
             .mensagem = entrada("ws:Consultarnfserpsin")},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "ws:ws.CONSULTARNFSESERVICOPRESTADO",
             .acao = "CONSULTARNFSESERVICOPRESTADO",
             .resposta = {"Consultarnfseservicoprestadoout", "ConsultarNfseServicoPrestadoResposta"},
             .mensagem = entrada("ws:Consultarnfseservicoprestadoin")},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "ws:ws.CONSULTARNFSESERVICOTOMADO",
             .acao = "CONSULTARNFSESERVICOTOMADO",
             .resposta = {"Consultarnfseservicotomadoout", "ConsultarNfseServicoTomadoResposta"},
             .mensagem = entrada("ws:Consultarnfseservicotomadoin")},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "ws:ws.CANCELARNFSE",
             .acao = "CANCELARNFSE",
             .resposta = {"Cancelarnfseout", "CancelarNfseResposta"},
             .mensagem = entrada("ws:Cancelarnfsein")},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "ws:ws.SUBSTITUIRNFSE",
             .acao = "SUBSTITUIRNFSE",
             .resposta = {"Substituirnfseout", "SubstituirNfseResposta"},
             .mensagem = entrada("ws:Substituirnfsein")},
        }};
    return t;
}

} // namespace talvex::nfse
