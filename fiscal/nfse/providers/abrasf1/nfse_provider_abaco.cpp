#include "fiscal/nfse/providers/abrasf1/nfse_provider_abaco.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The system's service namespace: the operation elements' prefix "e" and the start of every action, which
// the system writes with no slash before "action/".
#define TALVEX_ABACO_NS "http://www.e-nfs.com.br"

using L = TLimpeza;
const TTabelaCliente& clienteAbaco() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:e", TValorCidade::vcNenhum, TALVEX_ABACO_NS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .cabecalho = {"e:Nfsecabecmsg", TEmbutir::emEscapado},
         .mensagem = {"e:Nfsedadosmsg", TEmbutir::emEscapado},
         .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverEspacosEntreTags}}},
        {.proprias = {{TMetodo::tmRecepcionar, "RecepcionarLoteRPS"}},
         .prefixoElemento = "e:",
         .sufixoElemento = ".Execute",
         .acao = TAcaoPedido::apMaiusculas,
         .baseAcao = TALVEX_ABACO_NS "action/A",
         .sufixoAcao = ".Execute",
         .caminho = {"Outputxml"}}};
    return t.Tabela();
}

namespace {

#undef TALVEX_ABACO_NS

} // namespace

TNFSeW_Abaco::TNFSeW_Abaco(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_Abaco::DefinirConfiguracao();
}

void TNFSeW_Abaco::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    DivAliq100 = !Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("NaoDividir100"));
    NrOcorrCodigoPaisTomador = -1;
}

void TNFSeW_Abaco::MontarIdRps() {
    NFSe->InfID.ID = SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

namespace providers {

void TRUVeNFSeProviderAbaco::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    // The messages keep the family's namespace, the one the system's package declares.
    ConfigGeral.Identificador = QStringLiteral("id");
    ConfigAssinar.LoteRps = true;
    ConfigAssinar.IncluirURI = false;
    ConfigWebServices.VersaoDados = QStringLiteral("V2010");
    ConfigWebServices.VersaoAtrib = QStringLiteral("201001");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v2010.xsd"));
}

QString TRUVeNFSeProviderAbaco::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"L") + EscaparTextoXml(ALote) +
           QLatin1Char('"');
}

void TRUVeNFSeProviderAbaco101::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderAbaco::DefinirConfiguracao(AConfiguracoes);
    // The header was built above with the 1.00 namespace; only the messages lose theirs. The system's
    // package has one target namespace and so cannot hold these messages: they go unchecked.
    DefinirTodosNameSpaces(QString());
    ConfigSchemas.Validar = false;
}

void registrarProvedorAbaco(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderAbaco>(ARegistro, QStringLiteral("TRUVeNFSeProviderAbaco"));
    RegistrarProvedor<TRUVeNFSeProviderAbaco101>(ARegistro, QStringLiteral("TRUVeNFSeProviderAbaco101"));
}

} // namespace providers

} // namespace talvex::nfse
