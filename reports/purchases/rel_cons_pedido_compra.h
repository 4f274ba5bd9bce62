#pragma once

#include "reports/impresso.h"

namespace talvex::reports {

// "RELATÓRIO DE PEDIDOS DE COMPRAS": the orders the purchase-order desk lists, in its order, with the
// supplier's phones and contact. The list stays the desk's; `status` is its status choice (0 to 6), whose
// line the title carries for the open, partly received and finished choices only.
class TfrmRelConsPedido_Compra : public Impresso {
public:
    TfrmRelConsPedido_Compra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(TDataSet& lista, int status);
    // The title's status line of a choice ("Status: EM ABERTO"), empty for the others.
    static QString LinhaStatus(int status);
};

} // namespace talvex::reports
