#include "fiscal/nfse/providers/abrasf2/nfse_provider_link3.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The service's namespace binds "tns:", the city table's where it names one. The message is the operation
// element's only content.
const TTabelaCliente& clienteLink3() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:tns", TValorCidade::vcNameSpace, "http://nfse.link3.com.br/"}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {nullptr, TEmbutir::emEscapado},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "tns:recepcionarLoteRps",
             .acao = "recepcionarLoteRps",
             .resposta = {"return", "outputXML", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "tns:recepcionarLoteRpsSincrono",
             .acao = "recepcionarLoteRpsSincrono",
             .resposta = {"return", "outputXML", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmGerar,
             .elemento = "tns:gerarNfse",
             .acao = "gerarNfse",
             .resposta = {"return", "outputXML", "GerarNfseResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "tns:consultarLoteRps",
             .acao = "consultarLoteRps",
             .resposta = {"return", "outputXML", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "tns:consultarNfsePorFaixa",
             .acao = "consultarNfsePorFaixa",
             .resposta = {"return", "outputXML", "ConsultarNfsePorFaixaResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "tns:consultarNfsePorRps",
             .acao = "consultarNfsePorRps",
             .resposta = {"return", "outputXML", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "tns:consultarNfseServicoPrestado",
             .acao = "consultarNfseServicoPrestado",
             .resposta = {"return", "outputXML", "ConsultarNfseServicoPrestadoResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "tns:consultarNfseServicoTomado",
             .acao = "consultarNfseServicoTomado",
             .resposta = {"return", "outputXML", "ConsultarNfseServicoTomadoResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "tns:cancelarNfse",
             .acao = "cancelarNfse",
             .resposta = {"return", "outputXML", "CancelarNfseResposta"}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "tns:substituirNfse",
             .acao = "substituirNfse",
             .resposta = {"return", "outputXML", "SubstituirNfseResposta"}},
        }};
    return t;
}

} // namespace

TNFSeW_Link3200::TNFSeW_Link3200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Link3200::DefinirConfiguracao();
}

void TNFSeW_Link3200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrValorIss = NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
}

const TTabelaCliente* TRUVeNFSeXWebserviceLink3200::Tabela() const {
    return &clienteLink3();
}

namespace providers {

void TRUVeNFSeProviderLink3200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    // The 2.00 messages are held to the earliest ABRASF 2 package there is, 2.01.
    DefinirTodosSchemas(QStringLiteral("nfse_v2_01.xsd"));
}

void registrarProvedorLink3(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderLink3200>(ARegistro, QStringLiteral("TRUVeNFSeProviderLink3200"));
}

} // namespace providers

} // namespace talvex::nfse
