#pragma once

#include "reports/impresso.h"

namespace talvex::reports {

// The shop-floor document of one production order (A4, no letterhead or logo): order, customer and product
// lines, the supplies with their need, the routing steps in use, the machines, and a signature line on
// every page. Every part is read by the order's number, so the printout never mixes orders.
class TfrmRelOrdProd : public Impresso {
public:
    TfrmRelOrdProd(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Opens the order's queries and builds the pages' layout; preview, PDF or print follow through the frame.
    talvex::report::Report& Montar(int codOrdProd);
    talvex::report::Report& RLOrdProd() { return *m_relatorio; }

private:
    void montarCabecalho(talvex::report::Report& r, TDBQuery& ordem);
    void montarComposicao(talvex::report::Report& r, TDBQuery& ordem, TDBQuery& itens);

    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
