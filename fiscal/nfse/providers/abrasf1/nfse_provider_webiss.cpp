#include "fiscal/nfse/providers/abrasf1/nfse_provider_webiss.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The namespace of the WebISS package: the ABRASF host followed by "/nfse".
const QString kNameSpaceWebISS = QStringLiteral("http://www.abrasf.org.br/nfse");

// The service's .NET namespace: declared by each operation element, and the start of every action.
constexpr const char* kServicoWebISS = "http://tempuri.org/";

} // namespace

// The answer is the escaped document of "{Op}Result": decoded one level, so that an "&amp;" of a returned
// name stays an ampersand of that name.
using L = TLimpeza;
const TTabelaCliente& clienteWebISS() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kServicoWebISS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .prefixoAcaoPadrao = "http://tempuri.org/INfseServices/",
         .cabecalho = {"cabec", TEmbutir::emEscapado},
         .mensagem = {"msg", TEmbutir::emEscapado},
         .limpeza = {{L::lpBody},
                     {L::lpDecodificarEntidades},
                     {L::lpRemoverDeclaracao},
                     {L::lpRemoverEspacosEntreTags},
                     {L::lpRemoverQuebrasLinhaXml}}},
        {.resultado = true}};
    return t.Tabela();
}

TNFSeW_WebISS::TNFSeW_WebISS(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_WebISS::DefinirConfiguracao();
}

void TNFSeW_WebISS::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    DivAliq100 = !Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoDividir100"));
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrAliquota = 1;
}

namespace providers {

void TRUVeNFSeProviderWebISS::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.NumMaxRpsGerar = 3;
    ConfigAssinar.LoteRps = ConfigAssinar.RpsGerarNFSe = true;
    DefinirTodosNameSpaces(kNameSpaceWebISS);
    // Again, so that the header carries the package's namespace.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("***"));
    TConfigSchemas& s = ConfigSchemas;
    s.Recepcionar = QStringLiteral("servico_enviar_lote_rps_envio.xsd");
    s.ConsultarSituacao = QStringLiteral("servico_consultar_situacao_lote_rps_envio.xsd");
    s.ConsultarLote = QStringLiteral("servico_consultar_lote_rps_envio.xsd");
    s.ConsultarNFSeRps = QStringLiteral("servico_consultar_nfse_rps_envio.xsd");
    s.ConsultarNFSe = QStringLiteral("servico_consultar_nfse_envio.xsd");
    s.CancelarNFSe = QStringLiteral("servico_cancelar_nfse_envio.xsd");
    s.GerarNFSe = QStringLiteral("servico_gerar_nfse_envio.xsd");
}

void registrarProvedorWebISS(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderWebISS>(ARegistro, QStringLiteral("TRUVeNFSeProviderWebISS"));
}

} // namespace providers

} // namespace talvex::nfse
