#pragma once

class Tdm;

#include "commerce/purchase_orders/impressos_compra.h"

#include <memory>

class QWidget;
class Tfrmconscompra;
namespace talvex::comm {
class IDocumentoEmail;
}

namespace talvex::app {

// What the purchase search hands its list printout: "Detalhar Produtos", the order text and the dates of the
// last search.
talvex::commerce::OpcoesRelatorioCompras OpcoesDaConsultaCompra(Tfrmconscompra& mesa);

// The e-mail dialog's "Pedidos" document: on the order desk, the order its entry screen shows, sent to its
// supplier's addresses as "PC" + number + ".pdf" through the installed printouts.
std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailPedido(QWidget* mesa);

// The purchase-order and purchase-search printouts, and the order's e-mail document.
void InstalarRelatoriosCompra(Tdm& modulo);

} // namespace talvex::app
