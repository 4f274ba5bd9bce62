#pragma once

#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"

#include <QList>

namespace talvex::reports {

// What the purchases-by-product screen hands over.
struct FiltroCompraProduto {
    QString DataInicial, DataFinal;
    QList<int> Produtos; // empty: every product
    int CodForn = 0;     // 0: every supplier
    bool FinanceiroEfetivado = false;
    bool NfEmitida = false;
};

// Quantity and value bought of each product in a period, by entries with a registered buyer (A4, no
// letterhead). The lines and the totals follow the same product, supplier, financial and invoice choices,
// so they add up.
class TfrmRelCompraProduto : public Impresso {
public:
    TfrmRelCompraProduto(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Reads the period (an empty or invalid box stops here, naming it), opens the queries and lays out the
    // report.
    talvex::report::Report& Montar(const FiltroCompraProduto& filtro);
    talvex::report::Report& RelCompraProduto() { return *m_relatorio; }

    PeriodoRelatorio Periodo;

private:
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
