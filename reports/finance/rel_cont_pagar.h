#pragma once

#include "finance/pagamentos.h"
#include "reports/impresso.h"

class TDataSet;

namespace talvex::reports {

// The title of the payables reports by the account kind (0 to pay, 1 paid, 2 both).
QString TituloContasPagar(int tipoConta);

// The payables reports (caption "Relatório de Contas a Pagar"): the screen's list in detail (A4 landscape)
// or grouped by supplier (A4 portrait), with or without each supplier's instalments.
class TfrmRelContPagar : public Impresso {
public:
    TfrmRelContPagar(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // "Detalhado": the screen's list and its totals (total, total_pago, total_pagar, total_juros,
    // total_desconto) as they stand, headed by the screen's account kind and period boxes.
    talvex::report::Report& RelContPagar(TDataSet& lista, TDataSet& soma,
                                         const finance::FiltrosPagamentos& f);

    // "Resumido" (agrupado false) or "Agrupado": one row per supplier under the screen's origin, account
    // kind, supplier name and period, the totals of the same instalments and, for "Agrupado", each
    // supplier's instalments. The period takes whole days in the rows, the detail and the totals alike.
    talvex::report::Report& RelContPagarAgrup(const finance::FiltrosPagamentos& f, bool agrupado);

    // The statements behind the grouped report: "fornecedores" (ZQAgupCliente), "soma" (ZQSomaAgrupCliente)
    // or "parcelas" of one supplier (ZQDetRec). Every typed value is a parameter.
    static finance::SQLPagamentos SQLAgrupado(const finance::FiltrosPagamentos& f, const QString& tipo,
                                              int codForn = 0);

    TDBQuery* ZQAgupCliente = nullptr;
    TDBQuery* ZQSomaAgrupCliente = nullptr;
    TDBQuery* ZQDetRec = nullptr;
};

} // namespace talvex::reports
