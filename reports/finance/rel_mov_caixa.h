#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"

#include <QDateTime>

class TDataSet;

namespace talvex::reports {

// One cash-register session as the cash screen holds it: its dates, opening balances, current balances and
// the movement sums it keeps.
struct CaixaRelatorio {
    QDateTime DataAb, DataFe; // DataFe null while the session is open
    Currency TrocoIni, SaldoInicialCheque, SaldoDinheiro, SaldoCheque;
    Currency DinheiroCredito, DinheiroDebito, ChequeCredito, ChequeDebito;
};

// The movement report of one cash-register session (A4 portrait): letterhead with the installation's logo,
// the entries with their running balance unless synthetic, the opening, movement and current balances and a
// signature line.
class TfrmRelMovCaixa : public Impresso {
public:
    TfrmRelMovCaixa(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The entries are the screen's list (CODDESPCAIXA, DATA, DESCRICAO, VALOR, DC, saldo) as it stands.
    talvex::report::Report& Montar(TDataSet& lancamentos, const CaixaRelatorio& caixa, bool sintetico);

    // The three balance lines, the current total being the printed credit less the printed debit.
    static QStringList LinhasSaldos(const CaixaRelatorio& caixa);

private:
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
