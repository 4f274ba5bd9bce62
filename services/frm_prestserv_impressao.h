#pragma once

class QVBoxLayout;
class Tfrmprestserv;

namespace talvex::services {

// The order document's print row, under its command row: "O&rdem Serviço", "&Pedido...", "E-&mail" and the
// print options; it also wires the instalment grid's double click to the payment receipt.
void MontarImpressaoDocumento(Tfrmprestserv& tela, QVBoxLayout& coluna);
// The print buttons follow the browsing state: off while the order is edited or inserted.
void BotoesImpressaoDocumento(Tfrmprestserv& tela, bool editando);

} // namespace talvex::services
