#pragma once

// A city's client table whose operations follow one rule, as most ABRASF services do: each operation has a
// name (the layout's, or the city's spelling of it), which makes its body element (a prefix and a suffix
// around it) and its action (see TAcaoPedido); its answer stands below a path (and, for a service that wraps
// it so, below the name + "Result") under the family's answer element of its method. A provider names its
// rule and the few rows its city spells otherwise:
//
//     const TTabelaCliente& clienteXYZ() {
//         static const abrasf::TTabelaOperacoes t{
//             {.declaracoes = {{"xmlns:ws", TValorCidade::vcNameSpace}}, .limpeza = {{TLimpeza::lpBody}}},
//             {.prefixoElemento = "ws:", .sufixoElemento = "Request", .caminho = {"outputXML"},
//              .proprias = {{TMetodo::tmGerar, "GerarNfse"}}}};
//         return t.Tabela();
//     }

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

#include <QByteArray>
#include <deque>
#include <vector>

namespace talvex::nfse::abrasf {

// An operation under the name its city's service gives it.
struct TOperacaoNomeada {
    RUVeNFSeXConversao::TMetodo metodo;
    const char* nome;
    const char* resposta = nullptr; // the answer element in place of the family's ("": none)
    const char* elemento = nullptr; // the whole body element in place of the rule's
    const char* acao = nullptr;     // the whole action suffix in place of the rule's
};

// The ABRASF 1.00 services under their layout names: the batch, its status and its query, the query by RPS,
// the NFS-e query and the cancellation.
const std::vector<TOperacaoNomeada>& OperacoesAbrasf1();
// The ABRASF 2 services: the batch (asynchronous and synchronous), one RPS, the batch query, the range, RPS,
// services rendered and taken queries, cancellation and substitution.
const std::vector<TOperacaoNomeada>& OperacoesAbrasf2();
// The family's answer element of a method ("EnviarLoteRpsResposta" ...); empty for a method without one.
const char* RespostaAbrasf(RUVeNFSeXConversao::TMetodo AMetodo);
// The family's request element of a method ("EnviarLoteRpsEnvio" ...); null for a method without one.
const char* EnvioAbrasf(RUVeNFSeXConversao::TMetodo AMetodo);

// How a city spells the layout's names.
enum class TGrafia {
    grLayout,     // as the layout writes them ("RecepcionarLoteRps")
    grMinuscula,  // the first letter in lower case ("recepcionarLoteRps")
    grMaiusculas, // all in capitals ("RECEPCIONARLOTERPS")
};

struct TRegraOperacoes {
    std::vector<TOperacaoNomeada> operacoes = OperacoesAbrasf1();
    // Rows in place of the list's row of the same method (or added to it), and methods the city lacks.
    std::vector<TOperacaoNomeada> proprias{};
    std::vector<RUVeNFSeXConversao::TMetodo> ausentes{};
    TGrafia grafia = TGrafia::grLayout;
    const char* prefixoElemento = "";
    const char* sufixoElemento = "";
    bool comElemento =
        true; // false: no body element, the parts alone (a service that takes the bare message)
    // The action: baseAcao, then the name as TAcaoPedido makes it (apNenhuma: no action at all), then
    // sufixoAcao.
    TAcaoPedido acao = TAcaoPedido::apOperacao;
    const char* baseAcao = "";
    const char* sufixoAcao = "";
    std::vector<const char*> caminho{}; // before the answer element ("outputXML", "return" ...)
    bool resultado = false;             // the name + "Result" after the path
    bool resposta = true;               // the family's answer element last; false: the path alone
};

// The rule of the .NET services that name an interface before each action, every element under "tem:":
// the batch and the cancellation under "INFSEGeracao/", the queries under "INFSEConsultas/".
TRegraOperacoes RegraInterfacesInfse();

// The table of one rule; it keeps the texts its rows point to, so it is made once (a constant of the
// provider's file) and never copied.
class TTabelaOperacoes {
public:
    // ABase gives everything but the operations (declarations, parts, clean-up, authorisation).
    TTabelaOperacoes(TTabelaCliente ABase, const TRegraOperacoes& ARegra);
    TTabelaOperacoes(const TTabelaOperacoes&) = delete;
    TTabelaOperacoes& operator=(const TTabelaOperacoes&) = delete;

    const TTabelaCliente& Tabela() const { return FTabela; }

private:
    const char* Guardar(const QByteArray& ATexto);

    std::deque<QByteArray> FTextos;
    TTabelaCliente FTabela;
};

} // namespace talvex::nfse::abrasf
