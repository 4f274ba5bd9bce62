#include "fiscal/nfse/providers/abrasf2/nfse_provider_issvitoria.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kNameSpaceVitoria = TALVEX_XMLNS_ABRASF;

// Every operation element declares the ABRASF namespace itself. The answer is escaped below "{Op}Result" and
// decoded by the charset it declared.
const TTabelaCliente& clienteISSVitoria() {
    static const TTabelaCliente t{
        .declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kNameSpaceVitoria}},
        .prefixoAcao = TValorCidade::vcNenhum,
        .prefixoAcaoPadrao = kNameSpaceVitoria,
        .mensagem = {"mensagemXML", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpRemoverQuebrasLinhaXml},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "RecepcionarLoteRps",
             .acao = "/RecepcionarLoteRps",
             .resposta = {"RecepcionarLoteRpsResult", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "RecepcionarLoteRpsSincrono",
             .acao = "/RecepcionarLoteRpsSincrono",
             .resposta = {"RecepcionarLoteRpsSincronoResult", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmGerar,
             .elemento = "GerarNfse",
             .acao = "/GerarNfse",
             .resposta = {"GerarNfseResult", "GerarNfseResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "ConsultarLoteRps",
             .acao = "/ConsultarLoteRps",
             .resposta = {"ConsultarLoteRpsResult", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "ConsultarNfseFaixa",
             .acao = "/ConsultarNfseFaixa",
             .resposta = {"ConsultarNfseFaixaResult", "ConsultarNfseFaixaResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "ConsultarNfsePorRps",
             .acao = "/ConsultarNfsePorRps",
             .resposta = {"ConsultarNfsePorRpsResult", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
             .elemento = "ConsultarNfseServicoPrestado",
             .acao = "/ConsultarNfseServicoPrestado",
             .resposta = {"ConsultarNfseServicoPrestadoResult", "ConsultarNfseServicoPrestadoResposta"}},
            {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
             .elemento = "ConsultarNfseServicoTomado",
             .acao = "/ConsultarNfseServicoTomado",
             .resposta = {"ConsultarNfseServicoTomadoResult", "ConsultarNfseServicoTomadoResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "CancelarNfse",
             .acao = "/CancelarNfse",
             .resposta = {"CancelarNfseResult", "CancelarNfseResposta"}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "SubstituirNfse",
             .acao = "/SubstituirNfse",
             .resposta = {"SubstituirNfseResult", "SubstituirNfseResposta"}},
        }};
    return t;
}

const QString kAlertaVitoria = QStringLiteral("A31");

} // namespace

TNFSeW_ISSVitoria200::TNFSeW_ISSVitoria200(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_ISSVitoria200::DefinirConfiguracao();
}

void TNFSeW_ISSVitoria200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    for (int* n : {&NrOcorrValorPis, &NrOcorrValorCofins, &NrOcorrValorInss, &NrOcorrValorIr,
                   &NrOcorrValorCsll, &NrOcorrValorIss})
        *n = 1;
}

const TTabelaCliente* TRUVeNFSeXWebserviceISSVitoria200::Tabela() const {
    return &clienteISSVitoria();
}

namespace providers {

void TRUVeNFSeProviderISSVitoria200::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = true;
    TConfigWebServices& w = ConfigWebServices;
    w.VersaoDados = w.VersaoAtrib = QStringLiteral("2.01");
    // Vitória's own package: the ABRASF 2.01 file as the city publishes it, under the name it has there.
    DefinirTodosSchemas(QStringLiteral("nfse v2 01.xsd"));
}

// "A31" exactly is the city's alert, whatever its text; any other code (a31, A310) follows the family.
bool TRUVeNFSeProviderISSVitoria200::MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem,
                                                      const QString& ACorrecao) {
    return ACodigo == kAlertaVitoria ||
           TRUVeNFSeProviderABRASFv2::MensagemEhAlerta(ACodigo, AMensagem, ACorrecao);
}

bool TRUVeNFSeProviderISSVitoria200::MensagemEhErro(const QString& ACodigo, const QString& AMensagem,
                                                    const QString& ACorrecao) {
    return ACodigo != kAlertaVitoria &&
           TRUVeNFSeProviderABRASFv2::MensagemEhErro(ACodigo, AMensagem, ACorrecao);
}

void registrarProvedorISSVitoria(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderISSVitoria200>(ARegistro,
                                                      QStringLiteral("TRUVeNFSeProviderISSVitoria200"));
}

} // namespace providers

} // namespace talvex::nfse
