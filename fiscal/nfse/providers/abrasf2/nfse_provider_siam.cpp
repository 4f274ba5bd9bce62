#include "fiscal/nfse/providers/abrasf2/nfse_provider_siam.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The default namespace of .NET web services binds "tem:" and begins every action, before the service's
// interface.
const TTabelaCliente& clienteSiam() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:tem", TValorCidade::vcNenhum, "http://tempuri.org/"}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .prefixoAcaoPadrao = "http://tempuri.org/INfse/",
        .mensagem = {"tem:param", TEmbutir::emEscapado},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "tem:EnviarLoteRpsSincronoEnvio",
             .acao = "EnviarLoteRpsSincronoEnvio",
             .resposta = {"return", "outputXML", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "tem:ConsultarLoteRpsEnvio",
             .acao = "ConsultarLoteRpsEnvio",
             .resposta = {"return", "outputXML", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "tem:CancelarNfseEnvio",
             .acao = "CancelarNfseEnvio",
             .resposta = {"return", "outputXML", "CancelarNfseResposta"}},
        }};
    return t;
}

} // namespace

const TTabelaCliente* TRUVeNFSeXWebserviceSiam200::Tabela() const {
    return &clienteSiam();
}

namespace providers {

void TRUVeNFSeProviderSiam200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarRps = s.ConsultarFaixaNfse =
        s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
    DefinirTodosNameSpaces(QStringLiteral("http://www.abrasf.org.br/siam/nfse.xsd"));
}

void registrarProvedorSiam(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSiam200>(ARegistro, QStringLiteral("TRUVeNFSeProviderSiam200"));
}

} // namespace providers

} // namespace talvex::nfse
