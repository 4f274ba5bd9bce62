#include "fiscal/nfse/providers/abrasf2/nfse_provider_issvitoria.h"

#include "fiscal/dfe/xml_namespaces.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kNameSpaceVitoria = TALVEX_XMLNS_ABRASF;

} // namespace

// Every operation element declares the ABRASF namespace itself. The answer is escaped below "{Op}Result" and
// decoded by the charset it declared.
const TTabelaCliente& clienteISSVitoria() {
    static const abrasf::TTabelaOperacoes t{
        {.declaracoesCorpo = {{"xmlns", TValorCidade::vcNenhum, kNameSpaceVitoria}},
         .prefixoAcao = TValorCidade::vcNenhum,
         .prefixoAcaoPadrao = kNameSpaceVitoria,
         .mensagem = {"mensagemXML", TEmbutir::emEscapado},
         .limpeza = {{TLimpeza::lpBody},
                     {TLimpeza::lpRemoverQuebrasLinhaXml},
                     {TLimpeza::lpDecodificarEntidades},
                     {TLimpeza::lpRemoverDeclaracao},
                     {TLimpeza::lpRemoverEspacosEntreTags}}},
        {.operacoes = abrasf::OperacoesAbrasf2(),
         .proprias = {{TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfseFaixa"}},
         .acao = TAcaoPedido::apBarraOperacao,
         .resultado = true}};
    return t.Tabela();
}

namespace {

const QString kAlertaVitoria = QStringLiteral("A31");

} // namespace

namespace providers {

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

} // namespace providers

} // namespace talvex::nfse
