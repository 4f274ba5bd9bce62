#include "fiscal/nfse/providers/abrasf1/nfse_provider_isscuritiba.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The target namespace of the city's schema package: its service host followed by "/iss/nfse.xsd".
const QString kNameSpaceCuritiba = QStringLiteral("http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd");

} // namespace

// The service namespace (it ends in "/") is the city's setting: declared by each operation element and
// put before each operation's name in the action. The result element is the ABRASF answer itself (typed
// by the service); when it holds the answer element instead (sent as text), that element is taken.
using L = TLimpeza;
const TTabelaCliente& clienteISSCuritiba() {
    static const abrasf::TTabelaOperacoes t{{.declaracoesCorpo = {{"xmlns", TValorCidade::vcNameSpace}},
                                             .prefixoAcao = TValorCidade::vcNameSpace,
                                             .mensagem = {nullptr, TEmbutir::emCru},
                                             // An ASP.NET service may return its result as escaped text:
                                             // decoded one level after the body is taken.
                                             .limpeza = {{L::lpBody}, {L::lpDecodificarEntidades}}},
                                            {.resultado = true}};
    return t.Tabela();
}

TNFSeW_ISSCuritiba::TNFSeW_ISSCuritiba(IRUVeNFSeXProvider& AOwner) : TNFSeW_ABRASFv1(AOwner) {
    TNFSeW_ISSCuritiba::DefinirConfiguracao();
}

void TNFSeW_ISSCuritiba::DefinirConfiguracao() {
    TNFSeW_ABRASFv1::DefinirConfiguracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    DivAliq100 = true;
}

namespace providers {

void TRUVeNFSeProviderISSCuritiba::DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) {
    TRUVeNFSeProviderABRASFv1::DefinirConfiguracao(AConfiguracoes);
    ConfigGeral.Identificador = QStringLiteral("id");
    DefinirTodosNameSpaces(kNameSpaceCuritiba);
    ConfigAssinar.LoteRps = true;
    // Again, so that the header carries the city's namespace.
    ConfigMsgDados.DadosCabecalho = MontarCabecalho(QString());
}

void registrarProvedorISSCuritiba(RegistroProvedores& ARegistro) {
    RegistrarProvedor<TRUVeNFSeProviderISSCuritiba>(ARegistro,
                                                    QStringLiteral("TRUVeNFSeProviderISSCuritiba"));
}

} // namespace providers

} // namespace talvex::nfse
