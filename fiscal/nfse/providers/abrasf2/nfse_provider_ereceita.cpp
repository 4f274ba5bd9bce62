#include "fiscal/nfse/providers/abrasf2/nfse_provider_ereceita.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The header and the message escaped inside "nfs:" parts; the answer escaped inside "outputXML", decoded by
// the charset it declared.
const TTabelaCliente& clienteeReceita() {
    static const TTabelaCliente t{
        .declaracoes = {{"xmlns:nfs", TValorCidade::vcNameSpace}},
        .prefixoAcao = TValorCidade::vcSoapAction,
        .cabecalho = {"nfs:nfseCabecMsg", TEmbutir::emEscapado},
        .mensagem = {"nfs:nfseDadosMsg", TEmbutir::emEscapado},
        .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}, {TLimpeza::lpRemoverDeclaracao}},
        .operacoes = {
            {.metodo = TMetodo::tmRecepcionar,
             .elemento = "nfs:RecepcionarLoteRpsRequest",
             .acao = "RecepcionarLoteRps",
             .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
            {.metodo = TMetodo::tmRecepcionarSincrono,
             .elemento = "nfs:RecepcionarLoteRpsSincronoRequest",
             .acao = "RecepcionarLoteRpsSincrono",
             .resposta = {"outputXML", "EnviarLoteRpsSincronoResposta"}},
            {.metodo = TMetodo::tmGerar,
             .elemento = "nfs:GerarNfseRequest",
             .acao = "GerarNfse",
             .resposta = {"outputXML", "GerarNfseResposta"}},
            {.metodo = TMetodo::tmConsultarLote,
             .elemento = "nfs:ConsultarLoteRpsRequest",
             .acao = "ConsultarLoteRps",
             .resposta = {"outputXML", "ConsultarLoteRpsResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorFaixa,
             .elemento = "nfs:ConsultarNfseFaixaRequest",
             .acao = "ConsultarNfseFaixa",
             .resposta = {"outputXML", "ConsultarNfseFaixaResposta"}},
            {.metodo = TMetodo::tmConsultarNFSePorRps,
             .elemento = "nfs:ConsultarNfsePorRpsRequest",
             .acao = "ConsultarNfsePorRps",
             .resposta = {"outputXML", "ConsultarNfseRpsResposta"}},
            {.metodo = TMetodo::tmCancelarNFSe,
             .elemento = "nfs:CancelarNfseRequest",
             .acao = "CancelarNfse",
             .resposta = {"outputXML", "CancelarNfseResposta"}},
            {.metodo = TMetodo::tmSubstituirNFSe,
             .elemento = "nfs:SubstituirNfseRequest",
             .acao = "SubstituirNfse",
             .resposta = {"outputXML", "SubstituirNfseResposta"}},
        }};
    return t;
}

} // namespace

TNFSeW_eReceita202::TNFSeW_eReceita202(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_eReceita202::DefinirConfiguracao();
}

void TNFSeW_eReceita202::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

const TTabelaCliente* TRUVeNFSeXWebserviceeReceita202::Tabela() const {
    return &clienteeReceita();
}

namespace providers {

void TRUVeNFSeProvidereReceita202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    TConfigGeral& g = ConfigGeral;
    // The server's certificate is still verified; the client's is not presented.
    g.UseCertificateHTTP = false;
    g.ServicosDisponibilizados().ConsultarServicoPrestado = false;
    g.ServicosDisponibilizados().ConsultarServicoTomado = false;
    ConfigWebServices.VersaoDados = QStringLiteral("2.02");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.02");
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
}

void registrarProvedoreReceita(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvidereReceita202>(ARegistro,
                                                    QStringLiteral("TRUVeNFSeProvidereReceita202"));
}

} // namespace providers

} // namespace talvex::nfse
