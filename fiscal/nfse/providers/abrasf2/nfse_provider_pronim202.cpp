#include "fiscal/nfse/providers/abrasf2/nfse_provider_pronim202.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

const QString kNameSpacePronim202 = QStringLiteral(TALVEX_XMLNS_ABRASF);

#define TALVEX_PRONIM_OP(m, e, interface, r1, r2)                                                            \
    {                                                                                                        \
        .metodo = TMetodo::m, .elemento = "tem:" e, .acao = interface "/" e, .resposta = { r1, r2 }          \
    }
} // namespace

const TTabelaCliente& clientePronim202() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:tem", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcNameSpace,
        .mensagem = {"tem:xmlEnvio", TEmbutir::emCDATA},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags}},
        .operacoes = {
            TALVEX_PRONIM_OP(tmRecepcionar, "RecepcionarLoteRps", "INFSEGeracao", "RecepcionarLoteRpsResult",
                             "EnviarLoteRpsResposta"),
            TALVEX_PRONIM_OP(tmRecepcionarSincrono, "EnviarLoteRpsSincrono", "INFSEGeracao",
                             "EnviarLoteRpsSincronoResult", "EnviarLoteRpsSincronoResposta"),
            TALVEX_PRONIM_OP(tmGerar, "GerarNfse", "INFSEGeracao", "GerarNfseResponseResult",
                             "GerarNfseResposta"),
            TALVEX_PRONIM_OP(tmConsultarLote, "ConsultarLoteRps", "INFSEConsultas", "ConsultarLoteRpsResult",
                             "ConsultarLoteRpsResposta"),
            TALVEX_PRONIM_OP(tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "INFSEConsultas",
                             "ConsultarNfseResult", "ConsultarNfseFaixaResposta"),
            TALVEX_PRONIM_OP(tmConsultarNFSePorRps, "ConsultarNfsePorRps", "INFSEConsultas",
                             "ConsultarNfsePorRpsResult", "ConsultarNfseRpsResposta"),
            TALVEX_PRONIM_OP(tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "INFSEConsultas",
                             "ConsultarNfseServicoPrestadoResult", "ConsultarNfseServicoPrestadoResposta"),
            TALVEX_PRONIM_OP(tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "INFSEConsultas",
                             "ConsultarNfseServicoTomadoResult", "ConsultarNfseServicoTomadoResposta"),
            TALVEX_PRONIM_OP(tmCancelarNFSe, "CancelarNfse", "INFSEGeracao", "CancelarNfseResult",
                             "CancelarNfseResposta"),
            TALVEX_PRONIM_OP(tmSubstituirNFSe, "SubstituirNfse", "INFSEGeracao", "SubstituirNfseResult",
                             "SubstituirNfseResposta"),
        }};
    return t;
}

#undef TALVEX_PRONIM_OP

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
