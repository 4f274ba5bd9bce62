#include "fiscal/nfse/providers/abrasf2/nfse_provider_betha202.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The system's namespace: its messages' and its service's.
#define TALVEX_BETHA_NS "http://www.betha.com.br/e-nota-contribuinte-ws"

// The answer's entities decoded once, so that "Oficina A &amp; B" reads "Oficina A & B".
using L = TLimpeza;
const TTabelaCliente& clienteBetha202() {
    static const TTabelaCliente t{.declaracoes = {{"xmlns:tns", TValorCidade::vcNenhum, TALVEX_BETHA_NS}},
                                  .prefixoAcao = TValorCidade::vcNenhum,
                                  .cabecalho = {"nfseCabecMsg", TEmbutir::emEscapado},
                                  .mensagem = {"nfseDadosMsg", TEmbutir::emEscapado},
                                  .limpeza = {{L::lpBody},
                                              {L::lpRemoverQuebrasLinhaXml},
                                              {L::lpDecodificarEntidades},
                                              {L::lpRemoverDeclaracao},
                                              {L::lpRemoverEspacosEntreTags}},
                                  .operacoes = {
                                      {.metodo = TMetodo::tmRecepcionar,
                                       .elemento = "tns:RecepcionarLoteRps",
                                       .acao = "RecepcionarLoteRpsEnvio",
                                       .resposta = {"return", "EnviarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmRecepcionarSincrono,
                                       .elemento = "tns:RecepcionarLoteRpsSincrono",
                                       .acao = "RecepcionarLoteRpsSincronoEnvio",
                                       .resposta = {"return", "EnviarLoteRpsSincronoResposta"}},
                                      {.metodo = TMetodo::tmGerar,
                                       .elemento = "tns:GerarNfse",
                                       .acao = "GerarNfseEnvio",
                                       .resposta = {"return", "GerarNfseResposta"}},
                                      {.metodo = TMetodo::tmConsultarLote,
                                       .elemento = "tns:ConsultarLoteRps",
                                       .acao = "ConsultarLoteRpsEnvio",
                                       .resposta = {"return", "ConsultarLoteRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorFaixa,
                                       .elemento = "tns:ConsultarNfseFaixa",
                                       .acao = "ConsultarNfseFaixaEnvio",
                                       .resposta = {"return", "ConsultarNfseFaixaResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSePorRps,
                                       .elemento = "tns:ConsultarNfsePorRps",
                                       .acao = "ConsultarNfseRpsEnvio",
                                       .resposta = {"return", "ConsultarNfseRpsResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSeServicoPrestado,
                                       .elemento = "tns:ConsultarNfseServicoPrestado",
                                       .acao = "ConsultarNfseServicoPrestadoEnvio",
                                       .resposta = {"return", "ConsultarNfseServicoPrestadoResposta"}},
                                      {.metodo = TMetodo::tmConsultarNFSeServicoTomado,
                                       .elemento = "tns:ConsultarNfseServicoTomado",
                                       .acao = "ConsultarNfseServicoTomadoEnvio",
                                       .resposta = {"return", "ConsultarNfseServicoTomadoResposta"}},
                                      {.metodo = TMetodo::tmCancelarNFSe,
                                       .elemento = "tns:CancelarNfse",
                                       .acao = "CancelarNfseEnvio",
                                       .resposta = {"return", "CancelarNfseResposta"}},
                                      // The system names the substitution's answer so.
                                      {.metodo = TMetodo::tmSubstituirNFSe,
                                       .elemento = "tns:SubstituirNfse",
                                       .acao = "SubstituirNfseEnvio",
                                       .resposta = {"return", "SubstutuirNfseResposta"}},
                                  }};
    return t;
}

} // namespace

TNFSeW_Betha202::TNFSeW_Betha202(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Betha202::DefinirConfiguracao();
}

void TNFSeW_Betha202::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    NrOcorrCodigoPaisServico = -1;
}

bool TNFSeW_Betha202::GerarXml() {
    NrOcorrRespRetencao = NFSe->Servico.Valores.IssRetido == TnfseSituacaoTributaria::stNormal ? -1 : 0;
    NrOcorrCodigoPaisTomador = NFSe->Tomador.Endereco.CodigoMunicipio == QLatin1String("9999999") ? 1 : -1;
    return TNFSeW_ABRASFv2::GerarXml();
}

void TNFSeW_Betha202::MontarIdDeclaracao() {
    NFSe->InfID.ID = QStringLiteral("rps") + SomenteDigitos(NFSe->IdentificacaoRps.Numero);
}

const TTabelaCliente* TRUVeNFSeXWebserviceBetha202::Tabela() const {
    return &clienteBetha202();
}

namespace providers {

void TRUVeNFSeProviderBetha202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    // The server's certificate is still verified; the client's is not presented.
    ConfigGeral.UseCertificateHTTP = false;
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    ConfigWebServices.VersaoDados = ConfigWebServices.VersaoAtrib = QStringLiteral("2.02");
    DefinirTodosNameSpaces(QStringLiteral(TALVEX_BETHA_NS));
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
    DefinirTodosSchemas(QStringLiteral("nfse_v202.xsd"));
}

QString TRUVeNFSeProviderBetha202::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"lote") + EscaparTextoXml(ALote) +
           QLatin1Char('"');
}

void registrarProvedorBetha202(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderBetha202>(ARegistro, QStringLiteral("TRUVeNFSeProviderBetha202"));
}

} // namespace providers

#undef TALVEX_BETHA_NS

} // namespace talvex::nfse
