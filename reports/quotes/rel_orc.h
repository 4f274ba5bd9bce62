#pragma once

#include "commerce/quotes/impressos_orcamento.h"
#include "reports/impresso.h"

#include <functional>
#include <memory>

namespace talvex::report {
class ReportSubDetail;
}

namespace talvex::reports {

// The newer quote on A4 (layout 1): letterhead, heading, customer, the sale, bonus and exchange items in
// blocks of their own, the totals, payment terms and signature. A consigned quote prints as a picking list
// ("Separação") after the stock left in the seller's vehicle, without payment, signature or closing
// sentence. The quote prints by its number whatever its status or deletion mark.
class TFrmOrcamentoRelOrc : public Impresso {
public:
    // A consigned quote's stock (the products at the seller's location, net of what the quote holds) is read
    // on the printout's own connection.
    TFrmOrcamentoRelOrc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(int codVenda, const talvex::commerce::OpcoesImpressaoOrcamento& opcoes);

private:
    struct SomasOrc;
    // The layout, part by part, in printing order.
    void montarCabecalho(talvex::report::Report& r, TDBQuery& venda, bool consignado);
    talvex::report::ReportSubDetail* titulosDoBloco(talvex::report::Report& r, const QString& titulo,
                                                    bool comST, bool ocultarValores);
    talvex::report::ReportSubDetail* linhasDoBloco(talvex::report::Report& r, TDBQuery& itens, bool comST,
                                                   double altura, bool ocultarValores);
    void montarEstoque(talvex::report::Report& r, TDataSet& estoqueVeiculo,
                       const std::shared_ptr<SomasOrc>& somas,
                       const talvex::commerce::OpcoesImpressaoOrcamento& o);
    void montarTotais(talvex::report::Report& r, TDBQuery& venda, const std::shared_ptr<SomasOrc>& somas,
                      const talvex::commerce::OpcoesImpressaoOrcamento& o, bool consignado);
};

} // namespace talvex::reports
