#include "fiscal/nfse/providers/abrasf2/nfse_provider_elmar.h"
#include "fiscal/nfse/nfse_envelope.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The ABRASF 2 web-service namespace: the "nfse" prefix of the wrapped requests, declared on the request
// element itself (there is no envelope to carry it), and the start of the actions the transmit event sees.
#define TALVEX_WS_ABRASF2 "http://nfse.abrasf.org.br"
#define TALVEX_LOTE_ELMAR "/{WSUser}/api/Rps/Xml/{CNPJ}"

// A wrapped operation: posted as XML to the operation's own address.
constexpr TOperacaoCliente envolvida(TMetodo m, const char* elemento, const char* acao,
                                     const char* resposta) {
    return {.metodo = m,
            .elemento = elemento,
            .acao = acao,
            .resposta = {"outputXML", resposta},
            .http = "POST",
            .tipo = "application/xml"};
}
} // namespace

const TTabelaCliente& clienteElmar() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns:nfse", TValorCidade::vcNenhum, TALVEX_WS_ABRASF2}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
        .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
        .operacoes =
            {
                // The batch document itself, in the asynchronous and the single modes.
                {.metodo = TMetodo::tmRecepcionar,
                 .elemento = nullptr,
                 .cabecalho = {nullptr, TEmbutir::emOmitido},
                 .mensagem = {nullptr, TEmbutir::emCru},
                 .http = "POST",
                 .caminho = TALVEX_LOTE_ELMAR,
                 .tipo = "application/xml"},
                {.metodo = TMetodo::tmGerar,
                 .elemento = nullptr,
                 .cabecalho = {nullptr, TEmbutir::emOmitido},
                 .mensagem = {nullptr, TEmbutir::emCru},
                 .http = "POST",
                 .caminho = TALVEX_LOTE_ELMAR,
                 .tipo = "application/xml"},
                {.metodo = TMetodo::tmRecepcionarSincrono,
                 .elemento = "nfse:RecepcionarLoteRpsSincronoRequest",
                 .acao = TALVEX_WS_ABRASF2 "/RecepcionarLoteRpsSincrono",
                 .resposta = {"outputXML", "EnviarLoteRpsSincronoResposta"},
                 .http = "POST",
                 .caminho = TALVEX_LOTE_ELMAR,
                 .tipo = "application/xml"},
                envolvida(TMetodo::tmConsultarLote, "nfse:ConsultarLoteRpsRequest",
                          TALVEX_WS_ABRASF2 "/ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                envolvida(TMetodo::tmConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixaRequest",
                          TALVEX_WS_ABRASF2 "/ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
                envolvida(TMetodo::tmConsultarNFSePorRps, "nfse:ConsultarNfsePorRpsRequest",
                          TALVEX_WS_ABRASF2 "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                envolvida(TMetodo::tmConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestadoRequest",
                          TALVEX_WS_ABRASF2 "/ConsultarNfseServicoPrestado",
                          "ConsultarNfseServicoPrestadoResposta"),
                envolvida(TMetodo::tmConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomadoRequest",
                          TALVEX_WS_ABRASF2 "/ConsultarNfseServicoTomado",
                          "ConsultarNfseServicoTomadoResposta"),
                envolvida(TMetodo::tmCancelarNFSe, "nfse:CancelarNfseRequest",
                          TALVEX_WS_ABRASF2 "/CancelarNfse", "CancelarNfseResposta"),
                envolvida(TMetodo::tmSubstituirNFSe, "nfse:SubstituirNfseRequest",
                          TALVEX_WS_ABRASF2 "/SubstituirNfse", "SubstituirNfseResposta"),
            },
        .autorizacao = TAutorizacao::auBearerChaveAcesso};
    return t;
}

#undef TALVEX_LOTE_ELMAR
#undef TALVEX_WS_ABRASF2

namespace providers {

void TRUVeNFSeProviderElmar202::PrepararEmite(TNFSeEmiteResponse& R) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    if (!ConferirQuantidadeRps(R, notas.Count()))
        return;
    const bool lote =
        R.ModoEnvio == TmodoEnvio::meLoteAssincrono || R.ModoEnvio == TmodoEnvio::meLoteSincrono;
    const bool assinar =
        (ConfigAssinar.Rps && lote) || (ConfigAssinar.RpsGerarNFSe && R.ModoEnvio == TmodoEnvio::meUnitario);
    // The bare batch: no number, attributes or issuer of its own.
    QString rps;
    for (int i = 0; i < notas.Count(); ++i)
        rps += RpsDaMensagem(*notas[i], assinar, QString(), SemQuebras);
    talvex::nfse::TPedidoXml pedido;
    pedido.Escrito(pedido.Raiz(QStringLiteral("LoteRps")), rps);
    R.ArquivoEnvio = pedido.Xml();
}

void TRUVeNFSeProviderElmar202::TratarRetornoEmite(TNFSeEmiteResponse& R) {
    // The batch answer carries no note to store; the city's messages in it are its verdict.
    LerRetorno(R, [](No) {});
}

} // namespace providers

} // namespace talvex::nfse
