#include "fiscal/nfse/providers/abrasf2/nfse_provider_adpm.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The ABRASF 2 web-service namespace, declared as "nfse" and leading every action.
#define TALVEX_WS_ABRASF2 "http://nfse.abrasf.org.br"

const TTabelaCliente& clienteADPM() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfse", TValorCidade::vcNenhum, TALVEX_WS_ABRASF2}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
        .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "nfse:RecepcionarLoteRpsRequest",
             .acao = TALVEX_WS_ABRASF2 "/RecepcionarLoteRps",
             .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "nfse:RecepcionarLoteRpsSincronoRequest",
             .acao = TALVEX_WS_ABRASF2 "/RecepcionarLoteRpsSincrono",
             .resposta = {"outputXML", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmGerar,
             .elemento = "nfse:GerarNfseRequest",
             .acao = TALVEX_WS_ABRASF2 "/GerarNfse",
             .resposta = {"outputXML", "GerarNfseResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "nfse:ConsultarLoteRpsRequest",
             .acao = TALVEX_WS_ABRASF2 "/ConsultarLoteRps",
             .resposta = {"outputXML", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "nfse:ConsultarNfsePorFaixaRequest",
             .acao = TALVEX_WS_ABRASF2 "/ConsultarNfsePorFaixa",
             .resposta = {"outputXML", "ConsultarNfseFaixaResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "nfse:ConsultarNfsePorRpsRequest",
             .acao = TALVEX_WS_ABRASF2 "/ConsultarNfsePorRps",
             .resposta = {"outputXML", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "nfse:ConsultarNfseServicoPrestadoRequest",
             .acao = TALVEX_WS_ABRASF2 "/ConsultarNfseServicoPrestado",
             .resposta = {"outputXML", "ConsultarNfseServicoPrestadoResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "nfse:ConsultarNfseServicoTomadoRequest",
             .acao = TALVEX_WS_ABRASF2 "/ConsultarNfseServicoTomado",
             .resposta = {"outputXML", "ConsultarNfseServicoTomadoResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "nfse:CancelarNfseRequest",
             .acao = TALVEX_WS_ABRASF2 "/CancelarNfse",
             .resposta = {"outputXML", "CancelarNfseResposta"}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "nfse:SubstituirNfseRequest",
             .acao = TALVEX_WS_ABRASF2 "/SubstituirNfse",
             .resposta = {"outputXML", "SubstituirNfseResposta"}},
        }};
    return t;
}

#undef TALVEX_WS_ABRASF2

} // namespace

TNFSeW_ADPM203::TNFSeW_ADPM203(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_ADPM203::DefinirConfiguracao();
}

void TNFSeW_ADPM203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
}

const TTabelaCliente* TRUVeNFSeXWebserviceADPM203::Tabela() const {
    return &clienteADPM();
}

namespace providers {

void TRUVeNFSeProviderADPM203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // Every request carries the issuer's authorisation key in "Authorization", empty or not.
    ConfigGeral.UseAuthorizationHeader = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.03");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.03");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    // The batch and the substitution request are not signed as a whole.
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}

void registrarProvedorADPM(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderADPM203>(ARegistro, QStringLiteral("TRUVeNFSeProviderADPM203"));
}

} // namespace providers

} // namespace talvex::nfse
