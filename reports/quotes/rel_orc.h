#pragma once

#include "commerce/quotes/impressos_orcamento.h"
#include "reports/impresso.h"

#include <memory>

class TModeloDAOEstoqueProduto;

namespace talvex::reports {

// The newer quote on A4 (layout 1): letterhead, heading, customer, the sale, bonus and exchange items in
// blocks of their own, the totals, payment terms and signature. A consigned quote prints as a picking list
// ("Separação") after the stock left in the seller's vehicle, without payment, signature or closing
// sentence. The quote prints by its number whatever its status or deletion mark.
class TFrmOrcamentoRelOrc : public Impresso {
public:
    explicit TFrmOrcamentoRelOrc(Tdm& dados);
    ~TFrmOrcamentoRelOrc() override;

    talvex::report::Report& Montar(int codVenda, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes);

private:
    Tdm& m_dados;
    std::unique_ptr<TModeloDAOEstoqueProduto> m_estoque;
};

} // namespace talvex::reports
