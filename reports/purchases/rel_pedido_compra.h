#pragma once

#include "reports/impresso.h"

namespace talvex::reports {

// "PEDIDO DE COMPRA": one purchase order as sent to its supplier, A4 landscape: the company's letterhead
// (logo by the CNPJ's digits only), supplier and carrier, the items with IPI and ICMS, and at each page's
// foot the totals, terms, the note on the invoice and the buyer's signature line.
class Tfrmrelpedidocompra : public Impresso {
public:
    Tfrmrelpedidocompra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The order's items with its supplier, carrier, payment form and buyer (each left joined: an order
    // whose buyer is no longer registered still prints). An order that is not there, or has no items,
    // raises ERelatorio.
    talvex::report::Report& Montar(int codPedido);

private:
    // The layout, part by part, in printing order.
    void montarCabecalho(talvex::report::Report& r, TDBQuery& venda);
    void montarItens(talvex::report::Report& r, TDBQuery& venda);
    void montarRodape(talvex::report::Report& r, TDBQuery& venda);
};

} // namespace talvex::reports
