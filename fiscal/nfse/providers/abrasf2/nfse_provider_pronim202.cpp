#include "fiscal/nfse/providers/abrasf2/nfse_provider_pronim202.h"
#include "fiscal/dfe/xml_namespaces.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpacePronim202 = QStringLiteral(TALVEX_XMLNS_ABRASF);

} // namespace

bool TNFSeW_Pronim202::GerarXml() {
    // A writer serves one note: the settings follow that note.
    const TNFSe& n = *NFSe;
    const bool retido = n.Servico.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao;
    if (n.OptanteSimplesNacional == TnfseSimNao::snSim || retido)
        NrOcorrAliquota = 1;
    if (!retido)
        NrOcorrRespRetencao = -1;
    if (n.Tomador.Endereco.CodigoMunicipio.trimmed() != QLatin1String("9999999"))
        NrOcorrCodigoPaisTomador = -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

namespace providers {

void TRUVeNFSeProviderPronim202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.RequerNameSpace = true;
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.RpsGerarNFSe = a.CancelarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = QStringLiteral("2.02");
    w.VersaoAtrib = QStringLiteral("202");
    DefinirTodosNameSpaces(QString());
    ConfigMsgDados.DadosCabecalho = CabecalhoPronim(w.VersaoAtrib, w.VersaoDados);
    DefinirTodosSchemas(QStringLiteral("nfse_v2_02.xsd"));
}

void TRUVeNFSeProviderPronim202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    ValidarComNameSpacePadrao(R, kNameSpacePronim202,
                              [&] { TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M); });
}

void TRUVeNFSeProviderPronim203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderPronim202::DefinirConfiguracao(AConfiguracoes);
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = QStringLiteral("2.03");
    w.VersaoAtrib = QStringLiteral("203");
    ConfigMsgDados.DadosCabecalho = CabecalhoPronim(w.VersaoAtrib, w.VersaoDados);
    DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
}

} // namespace providers

} // namespace talvex::nfse
