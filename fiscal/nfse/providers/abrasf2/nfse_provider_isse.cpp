#include "fiscal/nfse/providers/abrasf2/nfse_provider_isse.h"

#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The city's "SoapAction" of the environment binds "ws:" and begins every action. The batch, asynchronous
// or not, is answered in the synchronous batch's element. The answer below "return", escaped or in a CDATA
// section, is decoded while the section still holds its document whole (with the markers gone first, its
// declaration would stand in the middle, and a municipal text with "&amp;" would end as a bare "&").
constexpr TParteCorpo kCDATA{"xml", TEmbutir::emCDATA};
} // namespace

const TTabelaCliente& clienteISSe() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:ws", TValorCidade::vcSoapAction}},
                                  .prefixoAcao = TValorCidade::vcSoapAction,
                                  .mensagem = {"xml", TEmbutir::emEscapado},
                                  .limpeza = {{TLimpeza::lpBody},
                                              {TLimpeza::lpDecodificarEntidades},
                                              {TLimpeza::lpRemoverCDATA},
                                              {TLimpeza::lpRemoverDeclaracao},
                                              {TLimpeza::lpRemoverEspacosEntreTags},
                                              {TLimpeza::lpRemoverQuebrasLinhaXml}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "ws:EnviarLoteRps",
                                       .acao = "#EnviarLoteRps",
                                       .resposta = {"return", "EnviarLoteRpsSincronoResposta"},
                                       .mensagem = kCDATA},
                                      {.metodo = TMetodo::tmRecepcionarSincrono,
                                       .elemento = "ws:EnviarLoteRpsSincrono",
                                       .acao = "#EnviarLoteRpsSincrono",
                                       .resposta = {"return", "EnviarLoteRpsSincronoResposta"},
                                       .mensagem = kCDATA},
                                      {.metodo = TMetodo::tmGerar,
                                       .elemento = "ws:GerarNfse",
                                       .acao = "#GerarNfse",
                                       .resposta = {"return", "GerarNfseResposta"},
                                       .mensagem = kCDATA},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "ws:ConsultarLoteRps",
                                       .acao = "#ConsultarLoteRps",
                                       .resposta = {"return", "ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorFaixa,
                                       .elemento = "ws:ConsultarNfseFaixa",
                                       .acao = "#ConsultarNfseFaixa",
                                       .resposta = {"return", "ConsultarNfseFaixaResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "ws:ConsultarNfseRps",
                                       .acao = "#ConsultarNfseRps",
                                       .resposta = {"return", "ConsultarNfseRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
                                       .elemento = "ws:ConsultarNfseServicoPrestado",
                                       .acao = "#ConsultarNfseServicoPrestado",
                                       .resposta = {"return", "ConsultarNfseServicoPrestadoResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
                                       .elemento = "ws:ConsultarNfseServicoTomado",
                                       .acao = "#ConsultarNfseServicoTomado",
                                       .resposta = {"return", "ConsultarNfseServicoTomadoResposta"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "ws:CancelarNfse",
                                       .acao = "#CancelarNfse",
                                       .resposta = {"return", "CancelarNfseResposta"}},
                                      {.metodo = TMetodo::tmSubstituirNFSe,
                                       .elemento = "ws:SubstituirNfse",
                                       .acao = "#SubstituirNfse",
                                       .resposta = {"return", "SubstituirNfseResposta"}},
                                  }};
    return t;
}

TNFSeW_ISSe201::No TNFSeW_ISSe201::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

void TNFSeR_ISSe201::LerInfNfse(No ANode) {
    TNFSeR_ABRASFv2::LerInfNfse(ANode);
    namespace la = leitura_abrasf;
    const No inf = la::filho(ANode, campos::abrasf2::InfNfse::grupo);
    if (const No g = la::filho(inf, campos::IBSCBS::grupo))
        LerIBSCBSNFSe(g, NFSe->infNFSe.IBSCBS);
}

} // namespace talvex::nfse
