#pragma once

// What the sale screens and the sales data access take of the program's data module, handed over where
// the menu makes them.

class Tdm;

#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/venda_dados.h"

namespace talvex::app {

// The work connection and the sales' shared queries.
sales::ConsultasSaida SaidasDoPrograma(Tdm& modulo);
// The work connection, the settings file, the utilities and the look-up queries of a sale.
sales::FonteVenda FonteVendaDoPrograma(Tdm& modulo);
// The work connection, the settings file and the desk's shared queries the NF-e road runs on.
ConsultasNFe ConsultasNFeDoPrograma(Tdm& modulo);

} // namespace talvex::app
