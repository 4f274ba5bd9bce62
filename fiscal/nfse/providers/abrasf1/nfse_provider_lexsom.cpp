#include "fiscal/nfse/providers/abrasf1/nfse_provider_lexsom.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The ASP.NET default web-service namespace, the same in every operation element and action.
#define TALVEX_LEXSOM_NS "http://tempuri.org/"

// The query operations keep the city's spelling: "ConsultaNFSE", "ConsultarNFSEPorRPS". An ASP.NET service
// may return its result as escaped text: decoded one level after the body is taken.
using L = TLimpeza;
const TTabelaCliente& clienteLexsom() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, TALVEX_LEXSOM_NS}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .mensagem = {"xml", TEmbutir::emCru},
         .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}}},
        {.operacoes = {{TMetodo::tmRecepcionar, "RecebeLoteRPS"},
                       {TMetodo::tmConsultarLote, "ConsultarLoteRPS"},
                       {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRPS"},
                       {TMetodo::tmConsultarNFSePorRps, "ConsultarNFSEPorRPS"},
                       {TMetodo::tmConsultarNFSe, "ConsultaNFSE"},
                       {TMetodo::tmCancelarNFSe, "CancelamentoNFSE"}},
         .baseAcao = TALVEX_LEXSOM_NS,
         .resultado = true}};
    return t.Tabela();
}

namespace {

#undef TALVEX_LEXSOM_NS

} // namespace

TNFSeW_Lexsom::TNFSeW_Lexsom(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_Lexsom::DefinirConfiguracao();
}

void TNFSeW_Lexsom::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

namespace providers {

void TRUVeNFSeProviderLexsom::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.UseCertificateHTTP = false;
    ConfigGeral.Identificador = QStringLiteral("id");
    ConfigAssinar.LoteRps = ConfigAssinar.CancelarNFSe = true;
    // The city's package signs the cancellation inside the Pedido.
    ConfigMsgDados.CancelarNFSe.DocElemento = QStringLiteral("Pedido");
}

void registrarProvedorLexsom(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderLexsom>(ARegistro, QStringLiteral("TRUVeNFSeProviderLexsom"));
}

} // namespace providers

} // namespace talvex::nfse
