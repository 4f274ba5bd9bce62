/*
 * Configures the Actcon providers on top of the ABRASF 2 family: what is signed, the versions, the
 * schema file and the namespace of the messages. The environment chosen in the general
 * configuration decides both the namespace and the schema folder. A missing namespace is let
 * through during configuration and stops the request later, at the schema check.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_actcon.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

bool homologacao(const TConfigGeral& g) {
    return g.Ambiente == TRUVeTipoAmbiente::taHomologacao;
}

} // namespace

void TNFSeW_Actcon202::DefinirConfiguracao() {
    // The inherited settings come first, because the assignments below replace some of them.
    TNFSeW_Actcon200::DefinirConfiguracao();
    const TRUVeNFSeXConfigParams& p = Provider().GetConfigGeral().Params();
    // The parameter is matched as a part of the text and without regard to case; when it is absent
    // its value does not match and the time is kept.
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
    // An empty namespace is passed on as it is; ValidarMensagemSchema detects it through
    // XmlRps.xmlns.
    DefinirTodosNameSpaces(i.XMLNameSpace.trimmed());
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v201.xsd"));
}

QString TRUVeNFSeProviderActcon201::GetSchemaPath() {
    QString r = TRUVeNFSeProviderABRASFv2::GetSchemaPath() +
                (homologacao(ConfigGeral) ? QStringLiteral("Homologacao") : QStringLiteral("Producao"));
    // The slash closes the folder name, so a file name can be appended directly.
    return r.trimmed() + QLatin1Char('/');
}

void TRUVeNFSeProviderActcon201::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo AMetodo) {
    // One message's namespace stands for all, since DefinirConfiguracao gives every message the
    // same one.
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

} // namespace providers

} // namespace talvex::nfse
