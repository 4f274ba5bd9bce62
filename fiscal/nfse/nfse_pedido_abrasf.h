#pragma once

// The ABRASF request wrapper, as one client table: each operation goes in "<p:{Op}Request>" holding the
// header in "nfseCabecMsg" and the message in "nfseDadosMsg", both escaped as XML text ("&" first, so the
// city decodes the very bytes that were signed), with an action per operation and the answer found below a
// path ("outputXML", or "return" / "outputXML") under the operation's answer element. A provider of this
// form names only what its city does differently:
//
//     const TTabelaPedidoAbrasf kClienteXYZ{{
//         .prefixo = "ser",
//         .declaracao = {"xmlns:ser", TValorCidade::vcNameSpace},
//         .respostaFaixa = "ConsultarNfsePorFaixaResposta",
//         .limpeza = {{TLimpeza::lpBody}, {TLimpeza::lpDecodificarEntidades}},
//     }};
//     const TTabelaCliente* TRUVeNFSeXWebserviceXYZ::Tabela() const { return &kClienteXYZ.Tabela(); }
//
// The ten operations are those of the ABRASF 2 services: the batch (asynchronous and synchronous), one RPS,
// the batch query, the range query, the RPS query, the queries of services rendered and taken, cancellation
// and substitution.

#include "fiscal/nfse/nfse_namespaces.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"

#include <QByteArray>
#include <deque>
#include <utility>
#include <vector>

namespace talvex::nfse {

// The ABRASF 2 web-service namespace, for the cities whose table entry names none.
inline constexpr const char* kNameSpaceServicoAbrasf = TALVEX_XMLNS_ABRASF_SERVICO;

// How an operation's action suffix is made from its name ("RecepcionarLoteRps").
enum class TAcaoPedido {
    apBarraOperacao, // base + "/" + name
    apOperacao,      // base + name
    apMaiusculas,    // base + the name in capitals
    apNenhuma,       // nothing: the request goes without an action
};

struct TPedidoAbrasf {
    const char* prefixo = "nfse"; // of the request elements
    // The one declaration binding that prefix: the city's value for the environment, else the constant.
    TDeclaracaoEnvelope declaracao{"xmlns:nfse", TValorCidade::vcNameSpace};
    std::vector<TDeclaracaoEnvelope> outrasDeclaracoes{}; // on the envelope after it
    TEmbutir embutir = TEmbutir::emEscapado;              // how the header and the message go in
    TValorCidade prefixoAcao = TValorCidade::vcNameSpace; // the action's beginning, from the city ...
    const char* prefixoAcaoPadrao = nullptr;              // ... or this where the city gives none
    TAcaoPedido acao = TAcaoPedido::apBarraOperacao;
    const char* baseAcao = ""; // between the prefix and the operation's name
    // An operation's own action suffix, in place of the one made from its name.
    std::vector<std::pair<RUVeNFSeXConversao::TMetodo, const char*>> acoesProprias{};
    std::vector<const char*> caminho = {"outputXML"}; // the path before the answer element
    const char* respostaFaixa = "ConsultarNfseFaixaResposta";
    std::vector<TPassoLimpeza> limpeza{};
    // An operation's own answer element, in place of the family's ("a/b": an element below another).
    std::vector<std::pair<RUVeNFSeXConversao::TMetodo, const char*>> respostasProprias{};
};

// The table of one wrapper; it keeps the texts its rows point to, so it is made once (a constant of the
// provider's file) and never copied.
class TTabelaPedidoAbrasf {
public:
    explicit TTabelaPedidoAbrasf(const TPedidoAbrasf& APedido);
    TTabelaPedidoAbrasf(const TTabelaPedidoAbrasf&) = delete;
    TTabelaPedidoAbrasf& operator=(const TTabelaPedidoAbrasf&) = delete;

    const TTabelaCliente& Tabela() const { return FTabela; }

private:
    const char* Guardar(const QByteArray& ATexto);

    std::deque<QByteArray> FTextos;
    TTabelaCliente FTabela;
};

} // namespace talvex::nfse
