#include "fiscal/nfse/providers/abrasf2/nfse_provider_safeweb.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/cabecalho_credenciais.h"
#include "fiscal/nfse/ruve_nfsex.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kNameSpaceDotNet = "http://tempuri.org/";

} // namespace

// Each operation element declares the .NET service namespace; the answer comes escaped inside the
// operation's "...Result", decoded by the charset it declared, without its declaration.
const TTabelaCliente& clienteSafeWeb() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kNameSpaceDotNet}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .prefixoAcaoPadrao = kNameSpaceDotNet,
        .cabecalho = {"cabecalho", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "RecepcionarLoteRps",
             .acao = "RecepcionarLoteRps",
             .resposta = {"RecepcionarLoteRpsResult", "EnviarLoteRpsResposta"},
             .mensagem = {"enviarLoteRpsEnvio", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "ConsultarLoteRps",
             .acao = "ConsultarLoteRps",
             .resposta = {"ConsultarLoteRpsResult", "ConsultarLoteRpsResposta"},
             .mensagem = {"consultarLoteRpsEnvio", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "ConsultarNfseFaixa",
             .acao = "ConsultarNfseFaixa",
             .resposta = {"ConsultarNfseFaixaResult", "ConsultarNfseFaixaResposta"},
             .mensagem = {"consultarNfseFaixaEnvio", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "ConsultarNfsePorRps",
             .acao = "ConsultarNfsePorRps",
             .resposta = {"ConsultarNfsePorRpsResult", "ConsultarNfseRpsResposta"},
             .mensagem = {"consultarNfseRpsEnvio", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "CancelarNfse",
             .acao = "CancelarNfse",
             .resposta = {"CancelarNfseResult", "CancelarNfseResposta"},
             .mensagem = {"cancelarNfseEnvio", TEmbutir::emEscapado}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "SubstituirNfse",
             .acao = "SubstituirNfse",
             .resposta = {"SubstituirNfseResult", "SubstituirNfseResposta"},
             .mensagem = {"substituirNfseEnvio", TEmbutir::emEscapado}},
        }};
    return t;
}

TNFSeW_SafeWeb200::TNFSeW_SafeWeb200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_SafeWeb200::DefinirConfiguracao();
}

void TNFSeW_SafeWeb200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

void TNFSeW_SafeWeb200::MontarIdRps() {
    const TIdentificacaoRps& r = NFSe->IdentificacaoRps;
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(r.Numero) + r.Serie;
}

void TNFSeW_SafeWeb200::MontarIdDeclaracao() {
    NFSe->InfID.ID.clear();
}

namespace providers {

void TRUVeNFSeProviderSafeWeb200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.Autenticacao().RequerLogin = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    // The declaration carries no Id, so each signature covers the document it is made in (reference ""):
    // looked up by Id, the RPS's would name the inner Rps while its digest is of the declaration.
    a.IncluirURI = false;
    DefinirTodosSchemas(QStringLiteral("nfse_v2_01.xsd"));
}

void TRUVeNFSeProviderSafeWeb200::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TRUVeNFSeProviderABRASFv2::VerificarChavesRequeridas(R);
    ExigirLogin(R, false);
}

QString TRUVeNFSeProviderSafeWeb200::CabecalhoDoEnvio() {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    return RegistroCabecalho(QStringLiteral("CabecalhoEnvio"), QStringLiteral(TALVEX_XMLNS_ABRASF),
                             {{QStringLiteral("versao"), QStringLiteral("2")}},
                             {{QStringLiteral("versaoDados"), QStringLiteral("2")},
                              {QStringLiteral("TpAmb"), QString::number(c.WebServices().AmbienteCodigo())},
                              {QStringLiteral("Cnpj"), c.Geral().Emitente.WSUser.trimmed()},
                              {QStringLiteral("CodigoIbge"), QString::number(c.Geral().CodigoMunicipio())}});
}

void registrarProvedorSafeWeb(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSafeWeb200>(ARegistro, QStringLiteral("TRUVeNFSeProviderSafeWeb200"));
}

} // namespace providers

} // namespace talvex::nfse
