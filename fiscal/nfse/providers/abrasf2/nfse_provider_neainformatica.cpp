#include "fiscal/nfse/providers/abrasf2/nfse_provider_neainformatica.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "nfse:" is the ABRASF service namespace (the city's, else the ABRASF one); each row names the element
// that holds the message's CDATA section, and the answer stands below "outputXML" in "{Op}Response".
constexpr TParteCorpo cdata(const char* AElemento) {
    return {AElemento, TEmbutir::emCDATA};
}
} // namespace

const TTabelaCliente& clienteNEA() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "nfse:RecepcionarLoteRps",
             .resposta = {"outputXML", "RecepcionarLoteRpsResponse"},
             .mensagem = cdata("EnviarLoteRpsEnvio")},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "nfse:RecepcionarLoteRpsSincrono",
             .resposta = {"outputXML", "RecepcionarLoteRpsSincronoResponse"},
             .mensagem = cdata("EnviarLoteRpsSincronoEnvio")},
            {.metodo = TMetodo::tmGerar,
             .elemento = "nfse:GerarNfse",
             .resposta = {"outputXML", "GerarNfseResponse"},
             .mensagem = cdata("GerarNfseEnvio")},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "nfse:ConsultarLoteRps",
             .resposta = {"outputXML", "ConsultarLoteRpsResponse"},
             .mensagem = cdata("ConsultarLoteRpsEnvio")},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "nfse:ConsultarNfsePorFaixa",
             .resposta = {"outputXML", "ConsultarNfsePorFaixaResponse"},
             .mensagem = cdata("ConsultarNfsePorFaixaEnvio")},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "nfse:ConsultarNfsePorRps",
             .resposta = {"outputXML", "ConsultarNfsePorRpsResponse"},
             .mensagem = cdata("ConsultarNfsePorRpsEnvio")},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "nfse:ConsultarNfseServicoPrestado",
             .resposta = {"outputXML", "ConsultarNfseServicoPrestadoResponse"},
             .mensagem = cdata("ConsultarNfseServicoPrestadoEnvio")},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "nfse:ConsultarNfseServicoTomado",
             .resposta = {"outputXML", "ConsultarNfseServicoTomadoResponse"},
             .mensagem = cdata("ConsultarNfseServicoTomadoEnvio")},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "nfse:CancelarNfse",
             .resposta = {"outputXML", "CancelarNfseResponse"},
             .mensagem = cdata("CancelarNfseEnvio")},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "nfse:SubstituirNfse",
             .resposta = {"outputXML", "SubstituirNfseResponse"},
             .mensagem = cdata("SubstituirNfseEnvio")},
        }};
    return t;
}

} // namespace talvex::nfse
