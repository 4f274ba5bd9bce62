#pragma once

#include "commerce/purchase_orders/impressos_compra.h"

class Tfrmconscompra;

namespace talvex::app {

// What the purchase search hands its list printout: "Detalhar Produtos", the order text and the dates of the
// last search.
talvex::commerce::OpcoesRelatorioCompras OpcoesDaConsultaCompra(Tfrmconscompra& mesa);

// The purchase-order and purchase-search printouts.
void InstalarRelatoriosCompra();

} // namespace talvex::app
