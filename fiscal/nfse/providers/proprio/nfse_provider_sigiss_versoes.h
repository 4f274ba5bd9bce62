#pragma once

// What SigISS's three versions (1.00, 1.01, 1.03: nfse_provider_sigiss.provedor) share over the own-layout
// provider: emission, the result of its answers, the query and the cancellation from
// their request trees.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/resposta_propria.h"

namespace talvex::nfse {

namespace pedido {
class Fonte;
struct Pedido;
} // namespace pedido

namespace providers {

template <class Familia> class TSigISS : public Familia {
public:
    using Familia::Familia;
    virtual int Layout() const = 0; // 100, 101 or 103

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    // The hook of the emission's and the cancellation's answers (their rows: each version's class): a
    // "Resultado" other than "1" without any error of the city an error showing it.
    respostaPropria::Ganchos GanchosResposta();
    // The 1.03 messages' namespace, the city's (NameSpace); raises, nothing sent, when it gives none.
    QString NameSpace103();
    // A request written from its tree, in the version's namespace.
    QString Pedido(const pedido::Pedido& APedido, const pedido::Fonte& AFonte);
};

} // namespace providers

} // namespace talvex::nfse
