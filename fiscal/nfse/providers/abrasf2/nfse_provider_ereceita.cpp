/*
 * Configures an ABRASF 2.02 dialect that differs from the family in settings and envelope, not in
 * message building. A static table describes how each operation is wrapped and how its answer is
 * unwrapped, the writer changes three field formats, and the provider turns on signing and turns
 * off two queries. Registration makes the provider available by name.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_ereceita.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The header and the message escaped inside "nfs:" parts; the answer escaped inside "outputXML", decoded by
// the charset it declared.
const TTabelaCliente& clienteeReceita() {
    // Static because callers keep a reference to the table it holds. The range query replaces the
    // family's name with its own, so its element is formed from "nfs:", "ConsultarNfseFaixa" and
    // "Request". The two absent methods match the services switched off in the provider's
    // DefinirConfiguracao; change both together.
    static const abrasf::TTabelaOperacoes t{
        {.declaracoes = {{"xmlns:nfs", TValorCidade::vcNameSpace}},
         .prefixoAcao = TValorCidade::vcSoapAction,
         .cabecalho = {"nfs:nfseCabecMsg", TEmbutir::emEscapado},
         .mensagem = {"nfs:nfseDadosMsg", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa"}},
         .ausentes = {TMetodo::tmConsultarNFSeServicoPrestado, TMetodo::tmConsultarNFSeServicoTomado},
         .prefixoElemento = "nfs:",
         .sufixoElemento = "Request",
         .caminho = {"outputXML"}}};
    return t.Tabela();
}

TNFSeW_eReceita202::TNFSeW_eReceita202(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv2(AOwner) {
    // Qualified because virtual dispatch inside a constructor does not reach further derived
    // classes; the family's constructor could not have applied these formats.
    TNFSeW_eReceita202::DefinirConfiguracao();
}

void TNFSeW_eReceita202::DefinirConfiguracao() {
    // The family's settings come first so that the three below replace them.
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrAliquota = 1;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
}

namespace providers {

void TRUVeNFSeProvidereReceita202::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv2::DefinirConfiguracao(AConfiguracoes);
    TConfigAssinar& a = ConfigAssinar;
    // Signs the RPS, the batch, the cancellation and the RPS sent on its own.
    a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
    TConfigGeral& g = ConfigGeral;
    // The server's certificate is still verified; the client's is not presented.
    g.UseCertificateHTTP = false;
    g.ServicosDisponibilizados().ConsultarServicoPrestado = false;
    g.ServicosDisponibilizados().ConsultarServicoTomado = false;
    ConfigWebServices.VersaoDados = QStringLiteral("2.02");
    ConfigWebServices.VersaoAtrib = QStringLiteral("2.02");
    // The header is built with an empty namespace argument.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
}

void registrarProvedoreReceita(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProvidereReceita202>(ARegistro,
                                                    QStringLiteral("TRUVeNFSeProvidereReceita202"));
}

} // namespace providers

} // namespace talvex::nfse
