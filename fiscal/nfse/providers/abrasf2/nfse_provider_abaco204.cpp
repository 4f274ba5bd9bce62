#include "fiscal/nfse/providers/abrasf2/nfse_provider_abaco204.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// As the 1.00 service: the prefix "e" and every action in the system's namespace, with no slash before
// "action/".
#define TALVEX_ABACO_NS "http://www.e-nfs.com.br"

using L = TLimpeza;
const TTabelaCliente& clienteAbaco204() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:e", TValorCidade::vcNenhum, TALVEX_ABACO_NS}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"e:Nfsecabecmsg", TEmbutir::emEscapado},
        .mensagem = {"e:Nfsedadosmsg", TEmbutir::emEscapado},
        .limpeza = {{L::lpBody},
                    {L::lpRemoverQuebrasLinhaXml},
                    {L::lpDecodificarEntidades},
                    {L::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "e:A24_RecepcionarLoteRPS.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_RECEPCIONARLOTERPS.Execute",
             .resposta = {"Outputxml", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "e:A24_ConsultarLoteRps.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CONSULTARLOTERPS.Execute",
             .resposta = {"Outputxml", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "e:A24_ConsultarNfsePorRps.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CONSULTARNFSEPORRPS.Execute",
             .resposta = {"Outputxml", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "e:A24_ConsultarNfsePorFaixa.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CONSULTARNFSEPORFAIXA.Execute",
             .resposta = {"Outputxml", "ConsultarNfsePorFaixaResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "e:A24_ConsultarNfseServicoPrestado.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CONSULTARNFSESERVICOPRESTADO.Execute",
             .resposta = {"Outputxml", "ConsultarNfseServicoPrestadoResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "e:A24_ConsultarNfseServicoTomado.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CONSULTARNFSESERVICOTOMADO.Execute",
             .resposta = {"Outputxml", "ConsultarNfseServicoTomadoResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "e:A24_CancelarNfse.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_CANCELARNFSE.Execute",
             .resposta = {"Outputxml", "CancelarNfseResposta"}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "e:A24_SubstituirNfse.Execute",
             .acao = TALVEX_ABACO_NS "action/AA24_SUBSTITUIRNFSE.Execute",
             .resposta = {"Outputxml", "SubstituirNfseResposta"}},
        }};
    return t;
}

#undef TALVEX_ABACO_NS

} // namespace

TNFSeW_Abaco204::TNFSeW_Abaco204(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Abaco204::DefinirConfiguracao();
}

void TNFSeW_Abaco204::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrCodigoPaisTomador = -1;
    TagTomador = QStringLiteral("TomadorServico");
}

const TTabelaCliente* TRUVeNFSeXWebserviceAbaco204::Tabela() const {
    return &clienteAbaco204();
}

namespace providers {

void TRUVeNFSeProviderAbaco204::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    g.ServicosDisponibilizados().EnviarLoteSincrono = false;
    g.ServicosDisponibilizados().EnviarUnitario = false;
    ConfigAssinar.Rps = ConfigAssinar.CancelarNFSe = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.04");
    ConfigWebServices.VersaoAtrib = QStringLiteral("201001");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    ConfigMsgDados.GerarPrestadorLoteRps = true;
    DefinirTodosSchemas(QStringLiteral("nfse_v2_04_ns.xsd"));
}

void registrarProvedorAbaco204(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderAbaco204>(ARegistro, QStringLiteral("TRUVeNFSeProviderAbaco204"));
}

} // namespace providers

} // namespace talvex::nfse
