#include "fiscal/nfse/providers/abrasf2/nfse_provider_coplan.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// "trib1" names the vendor's production database or its test one; a value in the city table stands first.
#define TALVEX_COPLAN_DECLARACOES(HOMOLOGACAO)                                                               \
    {                                                                                                        \
        {"xmlns:trib", TValorCidade::vcNenhum, "Tributario"}, {                                              \
            "xmlns:trib1", TValorCidade::vcNameSpace, "Tributario_PRODUCAO_FULL", HOMOLOGACAO                \
        }                                                                                                    \
    }

// The answer comes as CDATA inside "outputXML": read as the document it is, its texts staying texts.
#define TALVEX_COPLAN_LIMPEZA                                                                                \
    {                                                                                                        \
        {TLimpeza::lpBody}, {TLimpeza::lpRemoverDeclaracao}, {TLimpeza::lpDocumentoDoCDATA}, {               \
            TLimpeza::lpRemoverQuebrasLinhaXml                                                               \
        }                                                                                                    \
    }

#define TALVEX_COPLAN(M, CODIGO, PEDIDO, RESPOSTA, ABRASF)                                                   \
    {                                                                                                        \
        .metodo = TMetodo::M, .elemento = "trib:" PEDIDO,                                                    \
        .acao = "Tributarioaction/ANFSE_WEB_SERVICE." CODIGO, .resposta = {RESPOSTA, "outputXML", ABRASF},   \
        .envolvente = "trib:nfse_web_service." CODIGO                                                        \
    }
const TTabelaCliente& clienteCoplan() {
    static const TTabelaCliente t{
        .declaracoes = TALVEX_COPLAN_DECLARACOES("TributarioGx16New"),
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"trib1:nfseCabecMsg", TEmbutir::emCDATA},
        .mensagem = {"trib1:nfseDadosMsg", TEmbutir::emCDATA},
        .limpeza = TALVEX_COPLAN_LIMPEZA,
        .operacoes = {
            TALVEX_COPLAN(tmRecepcionar, "RECEPCIONARLOTERPS", "Recepcionarloterpsrequest",
                          "Recepcionarloterpsresponse", "EnviarLoteRpsResposta"),
            TALVEX_COPLAN(tmRecepcionarSincrono, "RECEPCIONARLOTERPSSINCRONO",
                          "Recepcionarloterpssincronorequest", "Recepcionarloterpssincronoresponse",
                          "EnviarLoteRpsSincronoResposta"),
            TALVEX_COPLAN(tmGerar, "GERARNFSE", "Gerarnfserequest", "Gerarnfseresponse", "GerarNfseResposta"),
            TALVEX_COPLAN(tmConsultarLote, "CONSULTARLOTERPS", "Consultarloterpsrequest",
                          "Consultarloterpsresponse", "ConsultarLoteRpsResposta"),
            TALVEX_COPLAN(tmConsultarNFSePorFaixa, "CONSULTARNFSEFAIXA", "Consultarnfseporfaixarequest",
                          "Consultarnfseporfaixaresponse", "ConsultarNfseFaixaResposta"),
            TALVEX_COPLAN(tmConsultarNFSePorRps, "CONSULTARNFSEPORRPS", "Consultarnfseporrpsrequest",
                          "Consultarnfseporrpsresponse", "ConsultarNfseRpsResposta"),
            TALVEX_COPLAN(tmConsultarNFSeServicoPrestado, "CONSULTARNFSESERVICOPRESTADO",
                          "Consultarnfseservicoprestadorequest", "Consultarnfseservicoprestadoresponse",
                          "ConsultarNfseServicoPrestadoResposta"),
            TALVEX_COPLAN(tmConsultarNFSeServicoTomado, "CONSULTARNFSESERVICOTOMADO",
                          "Consultarnfseservicotomadorequest", "Consultarnfseservicotomadoresponse",
                          "ConsultarNfseServicoTomadoResposta"),
            TALVEX_COPLAN(tmCancelarNFSe, "CANCELARNFSE", "Cancelarnfserequest", "Cancelarnfseresponse",
                          "CancelarNfseResposta"),
            TALVEX_COPLAN(tmSubstituirNFSe, "SUBSTITUIRNFSE", "Substituirnfserequest",
                          "Substituirnfseresponse", "SubstituirNfseResposta"),
        }};
    return t;
}
#undef TALVEX_COPLAN

// The own API: operation elements and actions of their own ("nfse_web." or "nfse_ws.", "ANFSE_WEB." or
// "ANFSE_WS.", not the same for cancellation and substitution); the national operations go as plain requests.
#define TALVEX_COPLAN_API(M, OPERACAO, PEDIDO, ACAO, RESPOSTA, ABRASF)                                       \
    {                                                                                                        \
        .metodo = TMetodo::M, .elemento = "trib:" PEDIDO, .acao = "Tributarioaction/" ACAO,                  \
        .resposta = {RESPOSTA, "outputXML", ABRASF}, .envolvente = "trib:" OPERACAO                          \
    }
const TTabelaCliente& clienteCoplanAPI() {
    static const TTabelaCliente t{
        .declaracoes = TALVEX_COPLAN_DECLARACOES("Tributario_HOMOLOGACAO_FULL"),
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"trib1:nfseCabecMsg", TEmbutir::emCDATA},
        .mensagem = {"trib1:nfseDadosMsg", TEmbutir::emCDATA},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpDocumentoDoCDATA},
                    {TLimpeza::lpRemoverEspacosEntreTags},
                    {TLimpeza::lpSubstituir, "GX_KB_Tributario_Tributario", ""}},
        .operacoes = {
            TALVEX_COPLAN_API(tmRecepcionar, "nfse_web.RECEPCIONARLOTEDPS", "Recepcionarlotedpsrequest",
                              "ANFSE_WEB.RECEPCIONARLOTEDPS", "Recepcionarlotedpsresponse",
                              "EnviarLoteDpsResposta"),
            TALVEX_COPLAN_API(tmRecepcionarSincrono, "nfse_web.RECEPCIONARLOTEDPSSINCRONO",
                              "Recepcionarlotedpssincronorequest", "ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO",
                              "Recepcionarlotedpssincronoresponse", "EnviarLoteDpsSincronoResposta"),
            TALVEX_COPLAN_API(tmGerar, "nfse_web.GERARNFSE", "Gerarnfserequest", "ANFSE_WEB.GERARNFSE",
                              "Gerarnfseresponse", "GerarNfseResposta"),
            TALVEX_COPLAN_API(tmConsultarLote, "nfse_ws.CONSULTARLOTEDPS", "Consultarlotedpsrequest",
                              "ANFSE_WS.CONSULTARLOTEDPS", "Consultarlotedpsresponse",
                              "ConsultarLoteDpsResposta"),
            TALVEX_COPLAN_API(tmConsultarNFSePorRps, "nfse_ws.CONSULTARNFSEPORDPS",
                              "Consultarnfsepordpsrequest", "ANFSE_WS.CONSULTARNFSEPORDPS",
                              "Consultarnfsepordpsresponse", "ConsultarNfseRpsResposta"),
            TALVEX_COPLAN_API(tmConsultarNFSePorFaixa, "nfse_ws.CONSULTARNFSEFAIXA",
                              "Consultarnfseporfaixarequest", "ANFSE_WS.CONSULTARNFSEFAIXA",
                              "Consultarnfseporfaixaresponse", "ConsultarNfseProFaixaResposta"),
            TALVEX_COPLAN_API(tmConsultarNFSeServicoPrestado, "nfse_ws.CONSULTARNFSESERVICOPRESTADO",
                              "Consultarnfseservicoprestadorequest", "ANFSE_WS.CONSULTARNFSESERVICOPRESTADO",
                              "Consultarnfseservicoprestadoresponse", "ConsultarNfseServicoPrestadoResposta"),
            TALVEX_COPLAN_API(tmConsultarNFSeServicoTomado, "nfse_ws.CONSULTARNFSESERVICOTOMADO",
                              "Consultarnfseservicotomadorequest", "ANFSE_WS.CONSULTARNFSESERVICOTOMADO",
                              "Consultarnfseservicotomadoresponse", "ConsultarNfseServicoTomadoResposta"),
            TALVEX_COPLAN_API(tmCancelarNFSe, "nfse_ws.CANCELARNFSE", "Cancelarnfserequest",
                              "ANFSE_WEB.CANCELARNFSE", "Cancelarnfseresponse", "CancelarNfseResposta"),
            TALVEX_COPLAN_API(tmSubstituirNFSe, "nfse_ws.SUBSTITUIRNFSE", "Substituirnfserequest",
                              "ANFSE_WEB.SUBSTITUIRNFSE", "Substituirnfseresponse", "SubstituirNfseResposta"),
        }};
    return t;
}
#undef TALVEX_COPLAN_API

bool TNFSeW_Coplan201::GerarXml() {
    NrOcorrRespRetencao = NFSe->Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace talvex::nfse
