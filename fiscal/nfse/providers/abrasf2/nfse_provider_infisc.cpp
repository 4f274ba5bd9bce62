#include "fiscal/nfse/providers/abrasf2/nfse_provider_infisc.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/nacional/nfse_eventos_api_municipal.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The ABRASF namespace of the messages, also the envelope's default one.
constexpr const char* kNameSpaceInfisc = TALVEX_XMLNS_ABRASF;

TOperacaoCliente linhaInfisc(TMetodo m, const char* elemento, const char* resposta) {
    return {.metodo = m, .elemento = elemento, .resposta = {resposta}};
}

} // namespace

// The service's two broken forms are mended while the text is still escaped or raw as it came, so that the
// answer is a document when its entities are decoded, one level (an "&amp;" of a returned name stays an
// ampersand): "<Signature>)" in a message text, and a closing tag without its slash before the SOAP answer
// element's end.
using L = TLimpeza;
const TTabelaCliente& clienteInfisc() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns", TValorCidade::vcNenhum, kNameSpaceInfisc}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"nfseCabecMsg", TEmbutir::emElemento},
        .mensagem = {"nfseDadosMsg", TEmbutir::emElemento},
        .limpeza = {{L::lpBody},
                    {L::lpSubstituir, "<Signature>)", "[Signature])"},
                    {L::lpSubstituir, "&lt;Signature&gt;)", "[Signature])"},
                    {L::lpSubstituir, "<ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>",
                     "</ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>"},
                    {L::lpSubstituir,
                     "<ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>",
                     "</ConsultarNfseServicoTomadoResposta></ConsultarNfseServicoTomadoResponse>"},
                    {L::lpDecodificarEntidades},
                    {L::lpRemoverDeclaracao},
                    {L::lpRemoverQuebrasLinhaXml}},
        .operacoes = {
            linhaInfisc(TMetodo::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
            linhaInfisc(TMetodo::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono",
                        "EnviarLoteRpsSincronoResposta"),
            linhaInfisc(TMetodo::tmGerar, "GerarNfse", "GerarNfseResposta"),
            linhaInfisc(TMetodo::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
            linhaInfisc(TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
            linhaInfisc(TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
            linhaInfisc(TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
                        "ConsultarNfseServicoPrestadoResposta"),
            linhaInfisc(TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado",
                        "ConsultarNfseServicoTomadoResposta"),
            linhaInfisc(TMetodo::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
            linhaInfisc(TMetodo::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"),
        }};
    return t;
}

namespace {

// What both versions sign.
void assinarInfisc(TConfigAssinar& a) {
    a.Rps = a.LoteRps = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = true;
    a.ConsultarNFSeServicoPrestado = a.ConsultarNFSeServicoTomado = a.CancelarNFSe = true;
}

} // namespace

TNFSeW_Infisc201::TNFSeW_Infisc201(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Infisc201::DefinirConfiguracao();
}

void TNFSeW_Infisc201::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrCodigoPaisTomador = 1;
    GerarNSRps = false;
}

void TNFSeW_Infisc201::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID = QStringLiteral("rps") + r.Numero + r.Serie;
}

TNFSeW_Infisc203::TNFSeW_Infisc203(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Infisc203::DefinirConfiguracao();
}

void TNFSeW_Infisc203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrCodigoPaisTomador = 1;
    GerarNSRps = true;
}

TNFSeW_InfiscAPIPropria::No TNFSeW_InfiscAPIPropria::GerarTribMun() {
    namespace t = campos::nacional::tribMun;
    const TtribMun& x = NFSe->Servico.Valores.tribMun;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("tribMun"));
    g.campo(t::tribISSQN, tribISSQNToStr(x.tribISSQN));
    if (x.cPaisResult > 0)
        g.campo(t::cPaisResult, CodigoPaisToSiglaISO2(x.cPaisResult));
    if (x.tribISSQN == TtribISSQN::tiImunidade)
        g.campo(t::tpImunidade, tpImunidadeToStr(x.tpImunidade));
    g.anexar(GerarExigSusp());
    g.anexar(GerarBM());
    g.campo(t::tpRetISSQN, tpRetISSQNToStr(x.tpRetISSQN));
    talvex::dfe::Campo aliquota = t::pAliq;
    aliquota.ocorrenciasMin =
        x.tpRetISSQN == TtpRetISSQN::trNaoRetido && NFSe->OptanteSN != TOptanteSN::osnNaoOptante ? 1 : 0;
    g.campo(aliquota, x.pAliq);
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderInfisc201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    assinarInfisc(ConfigAssinar);
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.01");
    DefinirTodosNameSpaces(QString());
    ConfigMsgDados.DadosCabecalho =
        QStringLiteral("<cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>");
    DefinirTodosSchemas(QStringLiteral("nfse_v2_01.xsd"));
}

void TRUVeNFSeProviderInfisc201::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // The messages go without a namespace, the package's file has one: each is checked as the same
    // elements in it (its unprefixed elements take the root's default one), the signed queries without the
    // signature the package does not describe.
    static const QRegularExpression raiz(QStringLiteral("^(\\s*(<\\?[^>]*\\?>)?\\s*<[\\w.-]+)"));
    ValidarAjustada(R, M, [M](const QString& m) {
        return SemAssinaturaDaConsulta(m, M).replace(
            raiz, QStringLiteral("\\1 xmlns=\"") + QLatin1String(kNameSpaceInfisc) + QLatin1Char('"'));
    });
}

void TRUVeNFSeProviderInfisc203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.CancPreencherSerieNfse = ConfigGeral.ConsultaPorFaixaPreencherNumNfseFinal = true;
    assinarInfisc(ConfigAssinar);
    ConfigAssinar.RpsGerarNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.03");
    DefinirTodosNameSpaces(QString::fromLatin1(kNameSpaceInfisc));
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse.xsd"));
}

void TRUVeNFSeProviderInfisc203::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    if (M != TMetodo::tmCancelarNFSe) {
        ValidarConsultaSemAssinatura(R, M);
        return;
    }
    // The note's series goes in the cancellation, which the package's note identification lacks: the
    // request is checked without it (the one sent keeps it).
    static const QRegularExpression serie(
        QStringLiteral("(<(\\w+:)?IdentificacaoNfse>(?:(?!</(\\w+:)?IdentificacaoNfse>).)*?)"
                       "<(\\w+:)?Serie>[^<]*</(\\w+:)?Serie>"),
        QRegularExpression::DotMatchesEverythingOption);
    ValidarAjustada(R, M, [](const QString& m) { return QString(m).replace(serie, QStringLiteral("\\1")); });
}

void TRUVeNFSeProviderInfiscAPIPropria::PrepararObterDANFSE(TNFSeObterDANFSEResponse& R) {
    if (R.ChaveNFSe.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X118"), QStringLiteral("Chave da NFSe não informada."));
        return;
    }
    // The key enters the path: only its own form.
    if (!nacional::conferirChaveNacional(R, R.ChaveNFSe))
        return;
    R.Metodo = TMetodo::tmObterDANFSE;
    PrepararGet(R, QStringLiteral("/nfse/pdf/") + R.ChaveNFSe);
}

void registrarProvedorInfisc(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderInfisc201>(ARegistro, QStringLiteral("TRUVeNFSeProviderInfisc201"));
    RegistrarProvedor<TRUVeNFSeProviderInfisc203>(ARegistro, QStringLiteral("TRUVeNFSeProviderInfisc203"));
    RegistrarProvedor<TRUVeNFSeProviderInfiscAPIPropria>(ARegistro,
                                                         QStringLiteral("TRUVeNFSeProviderInfiscAPIPropria"));
}

const TEventoApiMunicipal* TRUVeNFSeProviderInfiscAPIPropria::EventoMunicipal() const {
    return EventoApiMunicipal(TnfseProvedor::proInfisc);
}

} // namespace providers

} // namespace talvex::nfse
