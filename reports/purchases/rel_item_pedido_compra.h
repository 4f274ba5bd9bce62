#pragma once

#include "reports/impresso.h"

namespace talvex::commerce {
class ProdutosPedidoCompraDados;
}

namespace talvex::reports {

// "RELATÓRIO DE PRODUTOS - PEDIDOS DE COMPRAS": per supplier of the desk's matching orders, what was ordered,
// what is still to come and what was received, at the ordered price; one line per product ("Sintético") or
// per order item ("Analítico"), the supplier's totals and the grand totals. A4 landscape.
class TfrmRelItemPedidoCompra : public Impresso {
public:
    TfrmRelItemPedidoCompra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // On the desk's queries, opened (Abrir) with its filters; each supplier's lines are opened as its block
    // prints. The queries stay the caller's and must outlive the report.
    talvex::report::Report& Montar(talvex::commerce::ProdutosPedidoCompraDados& dados);

private:
    void montarBloco(talvex::report::Report& r, talvex::commerce::ProdutosPedidoCompraDados& dados,
                     TDBQuery& fornecedores, TDBQuery& linhas);
};

} // namespace talvex::reports
