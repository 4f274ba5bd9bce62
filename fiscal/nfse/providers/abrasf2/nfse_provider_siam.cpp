/*
 * Describes Siam's three SOAP operations in one table and narrows the family's configuration to
 * them. The services switched off in the provider are those for which the table has no operation,
 * so the two lists must change together. Registration makes the provider available under its class
 * name.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siam.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The default namespace of .NET web services binds "tem:" and begins every action, before the service's
// interface.
const TTabelaCliente& clienteSiam() {
    // Element and action both take the suffix: cancellation becomes the element
    // "tem:CancelarNfseEnvio" and an action ending in "INfse/CancelarNfseEnvio". The table is
    // static, built at the first call, so the reference returned stays valid for every client.
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:tem", TValorCidade::vcNenhum, "http://tempuri.org/"}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .prefixoAcaoPadrao = "http://tempuri.org/INfse/",
         .mensagem = {"tem:param", TEmbutir::emEscapado}},
        {.operacoes = {{TMetodo::tmRecepcionarSincrono, "EnviarLoteRpsSincrono"},
                       {TMetodo::tmConsultarLote, "ConsultarLoteRps"},
                       {TMetodo::tmCancelarNFSe, "CancelarNfse"}},
         .prefixoElemento = "tem:",
         .sufixoElemento = "Envio",
         .sufixoAcao = "Envio",
         .caminho = {"return", "outputXML"}}};
    return t.Tabela();
}

namespace providers {

void TRUVeNFSeProviderSiam200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.UseCertificateHTTP = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarRps = s.ConsultarFaixaNfse =
        s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
    // Comes after the family's configuration, whose namespaces it replaces.
    DefinirTodosNameSpaces(QStringLiteral("http://www.abrasf.org.br/siam/nfse.xsd"));
}

void registrarProvedorSiam(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSiam200>(ARegistro, QStringLiteral("TRUVeNFSeProviderSiam200"));
}

} // namespace providers

} // namespace talvex::nfse
