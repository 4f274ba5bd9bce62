#include "fiscal/nfse/providers/abrasf2/nfse_provider_desenvolve.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service namespace is the city table's; the answer comes inside "return", escaped or plain.
const TTabelaCliente& clienteDesenvolve() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:tns", TValorCidade::vcNameSpace}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .cabecalho = {nullptr, TEmbutir::emOmitido},
         .mensagem = {"xml", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{TMetodo::tmRecepcionar, "EnviarLoteRps"},
                      {TMetodo::tmRecepcionarSincrono, "EnviarLoteRpsSincrono"},
                      {TMetodo::tmConsultarNFSePorRps, "ConsultarNfseRps"}},
         .ausentes = {TMetodo::tmConsultarNFSePorFaixa, TMetodo::tmConsultarNFSeServicoPrestado,
                      TMetodo::tmConsultarNFSeServicoTomado, TMetodo::tmSubstituirNFSe},
         .grafia = abrasf::TGrafia::grMinuscula,
         .prefixoElemento = "tns:",
         .sufixoElemento = "Envio",
         .acao = TAcaoPedido::apNenhuma,
         .caminho = {"return"}}};
    return t.Tabela();
}

TNFSeW_Desenvolve203::TNFSeW_Desenvolve203(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    TNFSeW_Desenvolve203::DefinirConfiguracao();
}

void TNFSeW_Desenvolve203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrAliquota = NrOcorrCodigoCNAE = 1;
}

namespace providers {

void TRUVeNFSeProviderDesenvolve203::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigGeral& g = ConfigGeral;
    // The server's certificate is still verified; the client's is not presented.
    g.UseCertificateHTTP = false;
    g.ConsultaNFSe = false;
    TRUVeNFSeXServicosDispobilizados& s = g.ServicosDisponibilizados();
    s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse = false;
    TConfigAssinar& a = ConfigAssinar;
    // The city's package admits no signature in the batch and RPS queries: they go unsigned.
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    ConfigWebServices.VersaoDados = QStringLiteral("2.03");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.03");
}

void registrarProvedorDesenvolve(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderDesenvolve203>(ARegistro,
                                                      QStringLiteral("TRUVeNFSeProviderDesenvolve203"));
}

} // namespace providers

} // namespace talvex::nfse
