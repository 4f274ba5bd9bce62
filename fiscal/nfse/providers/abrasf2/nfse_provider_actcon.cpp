#include "fiscal/nfse/providers/abrasf2/nfse_provider_actcon.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The action is the city's prefix and the operation's name joined without a separator; the answer comes
// escaped inside "outputXML" and is read as UTF-8 (the frame decoded it by its declared charset already).
const TTabelaCliente& clienteActcon() {
    static const abrasf::TTabelaOperacoes t{{.declaracoes = {{"xmlns:nfse", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcSoapAction,
                                             .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
                                             .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
                                             .limpeza = {{TLimpeza::lpBody},
                                                         {TLimpeza::lpDecodificarEntidades},
                                                         {TLimpeza::lpUTF8ComDeclaracao}}},
                                            {.operacoes = abrasf::OperacoesAbrasf2(),
                                             .prefixoElemento = "nfse:",
                                             .sufixoElemento = "Request",
                                             .caminho = {"outputXML"}}};
    return t.Tabela();
}

namespace {

bool homologacao(const TConfigGeral& g) {
    return g.Ambiente == TRUVeTipoAmbiente::taHomologacao;
}

} // namespace

TNFSeW_Actcon200::TNFSeW_Actcon200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Actcon200::DefinirConfiguracao();
}

void TNFSeW_Actcon200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDat;
    TagTomador = QStringLiteral("TomadorServico");
}

TNFSeW_Actcon202::TNFSeW_Actcon202(IRUVeNFSeXProvider& AOwner) : TNFSeW_Actcon200(AOwner) {
    TNFSeW_Actcon202::DefinirConfiguracao();
}

void TNFSeW_Actcon202::DefinirConfiguracao() {
    TNFSeW_Actcon200::DefinirConfiguracao();
    const TRUVeNFSeXConfigParams& p = Provider().GetConfigGeral().Params();
    FormatoEmissao =
        p.ValorParametro(QStringLiteral("DataEmissao")).contains(QLatin1String("Date"), Qt::CaseInsensitive)
            ? TRUVeTipoCampo::tcDat
            : TRUVeTipoCampo::tcDatHor;
    FormatoCompetencia = TRUVeTipoCampo::tcDat;
    DivAliq100 = !p.TemParametro(QStringLiteral("NaoDividir100"));
    TagTomador = QStringLiteral("Tomador");
}

namespace providers {

void TRUVeNFSeProviderActcon201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // The RPS of a batch are not signed one by one.
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = QStringLiteral("2.01");
    w.VersaoAtrib = QStringLiteral("1.00");
    const TWebserviceInfo& i = homologacao(ConfigGeral) ? w.Homologacao() : w.Producao();
    DefinirTodosNameSpaces(i.XMLNameSpace.trimmed());
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v201.xsd"));
}

QString TRUVeNFSeProviderActcon201::GetSchemaPath() {
    QString r = TRUVeNFSeProviderABRASFv2::GetSchemaPath() +
                (homologacao(ConfigGeral) ? QStringLiteral("Homologacao") : QStringLiteral("Producao"));
    return r.trimmed() + QLatin1Char('/');
}

void TRUVeNFSeProviderActcon201::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    if (ConfigMsgDados.XmlRps.xmlns.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("O namespace das mensagens da cidade não está configurado (chave ") +
                          ChaveCidade(TValorCidade::vcXMLNameSpace, homologacao(ConfigGeral)) +
                          QStringLiteral(" da tabela de cidades); informe-o na configuração da cidade. Nada "
                                         "foi enviado."));
        return;
    }
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, AMetodo);
}

void TRUVeNFSeProviderActcon202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderActcon201::DefinirConfiguracao(AConfiguracoes);
    ConfigWebServices.VersaoDados = QStringLiteral("2.02");
    ConfigWebServices.VersaoAtrib = QStringLiteral("1.00");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v202.xsd"));
}

void registrarProvedorActcon(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderActcon201>(ARegistro, QStringLiteral("TRUVeNFSeProviderActcon201"));
    RegistrarProvedor<TRUVeNFSeProviderActcon202>(ARegistro, QStringLiteral("TRUVeNFSeProviderActcon202"));
}

} // namespace providers

} // namespace talvex::nfse
