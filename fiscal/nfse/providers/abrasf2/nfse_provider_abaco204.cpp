#include "fiscal/nfse/providers/abrasf2/nfse_provider_abaco204.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// As the 1.00 service: the prefix "e" and every action in the system's namespace, with no slash before
// "action/".
#define TALVEX_ABACO_NS "http://www.e-nfs.com.br"

using L = TLimpeza;
const TTabelaCliente& clienteAbaco204() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:e", TValorCidade::vcNenhum, TALVEX_ABACO_NS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .cabecalho = {"e:Nfsecabecmsg", TEmbutir::emEscapado},
         .mensagem = {"e:Nfsedadosmsg", TEmbutir::emEscapado},
         .limpeza = {{L::lpBody},
                     {L::lpRemoverQuebrasLinhaXml},
                     {L::lpDecodificarEntidades},
                     {L::lpRemoverEspacosEntreTags}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{TMetodo::tmRecepcionar, "RecepcionarLoteRPS"},
                      {.metodo = TMetodo::tmConsultarNFSePorFaixa,
                       .nome = "ConsultarNfsePorFaixa",
                       .resposta = "ConsultarNfsePorFaixaResposta"}},
         .ausentes = {TMetodo::tmRecepcionarSincrono, TMetodo::tmGerar},
         .prefixoElemento = "e:A24_",
         .sufixoElemento = ".Execute",
         .acao = TAcaoPedido::apMaiusculas,
         .baseAcao = TALVEX_ABACO_NS "action/AA24_",
         .sufixoAcao = ".Execute",
         .caminho = {"Outputxml"}}};
    return t.Tabela();
}

namespace {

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
