#pragma once

// What the sale screens and the sales data access take of the program's data module, handed over where
// the menu makes them.

#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/venda_dados.h"

namespace talvex::app {

// The work connection and the sales' shared queries.
sales::ConsultasSaida SaidasDoPrograma();
// The work connection, the settings file, the utilities and the look-up queries of a sale.
sales::FonteVenda FonteVendaDoPrograma();
// The work connection, the settings file and the desk's shared queries the NF-e road runs on.
ConsultasNFe ConsultasNFeDoPrograma();

} // namespace talvex::app
