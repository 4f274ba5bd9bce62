#include "fiscal/nfse/providers/abrasf2/nfse_provider_sistemas4r.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// Each operation element declares its service as the default namespace ("Abrasf2", the batch query
// "AbrasfNFSe", whose action has no "/" after "action"); the answer stands in "Resposta". An answer's bare
// "&" is escaped before its entities are decoded, so the answer parses and a reference reads as its
// character.
const TTabelaCliente& cliente4R() {
    static const TTabelaCliente t{
        .prefixoAcao = TValorCidade::vcNenhum,
        .mensagem = {"Entrada", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpEscaparEComercialSolto},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "RecepcionarLoteRpsSincrono.Execute",
             .acao = "Abrasf2action/ARECEPCIONARLOTERPSSINCRONO.Execute",
             .resposta = {"Resposta", "EnviarLoteRpsSincronoResposta"},
             .elementoHomologacao = "hRecepcionarLoteRpsSincrono.Execute",
             .acaoHomologacao = "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute",
             .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, "Abrasf2"}}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "ConsultarLoteRps.Execute",
             .acao = "AbrasfNFSeactionACONSULTARLOTERPS.Execute",
             .resposta = {"Resposta", "ConsultarLoteRpsResposta"},
             .elementoHomologacao = "hConsultarLoteRps.Execute",
             .acaoHomologacao = "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute",
             .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, "AbrasfNFSe"}}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "ConsultarNfsePorRps.Execute",
             .acao = "Abrasf2action/ACONSULTARNFSEPORRPS.Execute",
             .resposta = {"Resposta", "ConsultarNfseRpsResposta"},
             .elementoHomologacao = "hConsultarNfsePorRps.Execute",
             .acaoHomologacao = "Abrasf2action/AHCONSULTARNFSEPORRPS.Execute",
             .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, "Abrasf2"}}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "CancelarNfse.Execute",
             .acao = "Abrasf2action/ACANCELARNFSE.Execute",
             .resposta = {"Resposta", "CancelarNfseResposta"},
             .elementoHomologacao = "hCancelarNfse.Execute",
             .acaoHomologacao = "Abrasf2action/AHCANCELARNFSE.Execute",
             .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, "Abrasf2"}}},
        }};
    return t;
}

TNFSeW_Sistemas4R200::TNFSeW_Sistemas4R200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Sistemas4R200::DefinirConfiguracao();
}

void TNFSeW_Sistemas4R200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

namespace providers {

void TRUVeNFSeProvider4R200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.QuebradeLinha = QStringLiteral("&lt;br&gt;");
    g.ConsultaNFSe = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
        s.ConsultarServicoTomado = s.SubstituirNfse = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = true;
    ConfigMsgDados.XmlRps.InfElemento = ConfigMsgDados.XmlRps.DocElemento = QStringLiteral("Rps");
    DefinirTodosSchemas(QStringLiteral("nfsev20.xsd"));
}

void registrarProvedorSistemas4R(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvider4R200>(ARegistro, QStringLiteral("TRUVeNFSeProvider4R200"));
}

} // namespace providers

} // namespace talvex::nfse
