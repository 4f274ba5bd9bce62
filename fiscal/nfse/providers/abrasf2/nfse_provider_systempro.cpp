#include "fiscal/nfse/providers/abrasf2/nfse_provider_systempro.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "ns2:" is the service namespace the city table gives, else SystemPro's own; the answer stands below
// "return". The range query and the cancellation go as escaped text, the rest in CDATA sections.
constexpr TParteCorpo kCabecalhoEscapado{"nfseCabecMsg", TEmbutir::emEscapado};
constexpr TParteCorpo kMensagemEscapada{"nfseDadosMsg", TEmbutir::emEscapado};
} // namespace

const TTabelaCliente& clienteSystemPro() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:ns2", TValorCidade::vcNameSpace, "http://nfse.systempro.com.br/"}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .cabecalho = {"nfseCabecMsg", TEmbutir::emCDATA},
        .mensagem = {"nfseDadosMsg", TEmbutir::emCDATA},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "ns2:EnviarLoteRpsSincrono",
             .resposta = {"return", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmGerar,
             .elemento = "ns2:GerarNfse",
             .resposta = {"return", "GerarNfseResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "ns2:ConsultarNfseFaixa",
             .resposta = {"return", "ConsultarNfseFaixaResposta"},
             .cabecalho = kCabecalhoEscapado,
             .mensagem = kMensagemEscapada},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "ns2:CancelarNfse",
             .resposta = {"return", "CancelarNfseResposta"},
             .cabecalho = kCabecalhoEscapado,
             .mensagem = kMensagemEscapada},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "ns2:SubstituirNfse",
             .resposta = {"return", "SubstituirNfseResposta"}},
        }};
    return t;
}

TNFSeW_SystemPro201::TNFSeW_SystemPro201(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_SystemPro201::DefinirConfiguracao();
}

void TNFSeW_SystemPro201::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    for (int* n : {&NrOcorrValorPis, &NrOcorrValorCofins, &NrOcorrValorInss, &NrOcorrValorIr,
                   &NrOcorrValorCsll, &NrOcorrValorIss, &NrOcorrAliquota})
        *n = 1;
    NrOcorrValorTTS = NrOcorrQuantDiarias = 0;
    GerarTagRps = Provider().GetConfigGeral().Params().TemParametro(QStringLiteral("GerarGrupoRps"));
}

namespace providers {

void TRUVeNFSeProviderSystemPro201::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.EnviarLoteAssincrono = s.ConsultarLote = s.ConsultarRps = s.ConsultarServicoPrestado =
        s.ConsultarServicoTomado = false;
    TConfigAssinar& a = ConfigAssinar;
    a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.01");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v2_01.xsd"));
}

void registrarProvedorSystemPro(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderSystemPro201>(ARegistro,
                                                     QStringLiteral("TRUVeNFSeProviderSystemPro201"));
}

} // namespace providers

} // namespace talvex::nfse
