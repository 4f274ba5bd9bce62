#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

class TDataSet;

namespace talvex::reports {

// The account of the bank-account screen as it shows it: holder, bank and the stored balances.
struct ContaRelatorio {
    QString Titular, NomeBanco, NumAg, NumCC, Tel1;
    Currency SaldoDisp, ValorProv, SaldoTotal;
};

// The statement of one bank account for the screen's period: its listed entries with the running balance,
// the balances of those entries and the account's current ones (A4 portrait, no letterhead).
class TfrmRelCC : public Impresso {
public:
    TfrmRelCC(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The entries are the screen's list (DATAVCTO, DESCRICAO, VALOR, COMPENSACAO, saldo), read as it stands;
    // the period texts are the screen's boxes as typed.
    talvex::report::Report& Montar(TDataSet& itens, const ContaRelatorio& conta, const QString& dataInicial,
                                   const QString& dataFinal);

    // The listed entries' sums, from zero at each preparation: cleared, provisioned, all, credits, debits.
    Currency SaldoDisp, ValorProv, SaldoTotal, ValorCre, ValorDeb;

private:
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
