#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

// What the sales-by-supplier screen hands over: the date boxes as typed, every supplier or one.
struct FiltroVendaForn {
    QString DataInicial, DataFinal;
    bool Geral = false;
    int CodForn = 0; // 0: none chosen
};

// Quantities, sale values and costs of the products sold in a period, by the products' supplier (A4, no
// letterhead). Deleted sales never count; a product's cost is the quantity sold times its cost price.
class TfrmRelVendaFornPer : public Impresso {
public:
    TfrmRelVendaFornPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Reads the period (an empty or invalid box stops here, naming it), opens the queries and lays out the
    // report; preview, PDF or print follow through the frame.
    talvex::report::Report& Montar(const FiltroVendaForn& filtro);
    talvex::report::Report& RelVendaFornPer() { return *m_relatorio; }

    PeriodoRelatorio Periodo;
    // Running sums of the current supplier and of the report, zeroed as each starts.
    Currency VendaFornecedor, CustoFornecedor, CustoRelatorio;

private:
    struct Consultas;
    void abrirConsultas(Consultas& c, const FiltroVendaForn& filtro);
    // The layout, part by part, in printing order.
    void montarTitulo(talvex::report::Report& r);
    void montarItens(talvex::report::Report& r, const Consultas& c);
    void montarTotais(talvex::report::Report& r, const Consultas& c);

    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
