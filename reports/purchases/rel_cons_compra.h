#pragma once

#include "reports/impresso.h"

namespace talvex::commerce {
struct OpcoesRelatorioCompras;
}

namespace talvex::reports {

// "RELATÓRIO DE ENTRADAS": the purchases the purchase search lists, in its order, optionally each with its
// items, and the sum of their totals. No letterhead. The list stays the caller's.
class TfrmRelConsCompra : public Impresso {
public:
    TfrmRelConsCompra(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(TDataSet& compras, const talvex::commerce::OpcoesRelatorioCompras& opcoes);
    // The period line: by the order text, with the dates the search filled ("" with neither).
    static QString LinhaPeriodo(const talvex::commerce::OpcoesRelatorioCompras& opcoes);
};

} // namespace talvex::reports
