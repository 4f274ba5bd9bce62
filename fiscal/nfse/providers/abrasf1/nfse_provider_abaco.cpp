#include "fiscal/nfse/providers/abrasf1/nfse_provider_abaco.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The system's service namespace: the operation elements' prefix "e" and the start of every action, which
// the system writes with no slash before "action/".
#define TALVEX_ABACO_NS "http://www.e-nfs.com.br"

using L = TLimpeza;
const TTabelaCliente& clienteAbaco() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:e", TValorCidade::vcNenhum, TALVEX_ABACO_NS}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"e:Nfsecabecmsg", TEmbutir::emEscapado},
        .mensagem = {"e:Nfsedadosmsg", TEmbutir::emEscapado},
        .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}, {L::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "e:RecepcionarLoteRPS.Execute",
             .acao = TALVEX_ABACO_NS "action/ARECEPCIONARLOTERPS.Execute",
             .resposta = {"Outputxml", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "e:ConsultarLoteRps.Execute",
             .acao = TALVEX_ABACO_NS "action/ACONSULTARLOTERPS.Execute",
             .resposta = {"Outputxml", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarSituacao,
             .elemento = "e:ConsultarSituacaoLoteRps.Execute",
             .acao = TALVEX_ABACO_NS "action/ACONSULTARSITUACAOLOTERPS.Execute",
             .resposta = {"Outputxml", "ConsultarSituacaoLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "e:ConsultarNfsePorRps.Execute",
             .acao = TALVEX_ABACO_NS "action/ACONSULTARNFSEPORRPS.Execute",
             .resposta = {"Outputxml", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSe,
             .elemento = "e:ConsultarNfse.Execute",
             .acao = TALVEX_ABACO_NS "action/ACONSULTARNFSE.Execute",
             .resposta = {"Outputxml", "ConsultarNfseResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "e:CancelarNfse.Execute",
             .acao = TALVEX_ABACO_NS "action/ACANCELARNFSE.Execute",
             .resposta = {"Outputxml", "CancelarNfseResposta"}},
        }};
    return t;
}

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

const TTabelaCliente* TRUVeNFSeXWebserviceAbaco::Tabela() const {
    return &clienteAbaco();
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
