#pragma once

#include "reports/finance/rel_cc.h"
#include "reports/finance/rel_ch_cont.h"
#include "reports/finance/rel_cont_pagar.h"
#include "reports/finance/rel_cont_receber.h"
#include "reports/finance/rel_mov_caixa.h"

class Tdm;

namespace talvex::finance {
class ExtratoConta;
class MovCaixa;
} // namespace talvex::finance

namespace talvex::app {

// What the bank-account screen shows of its account: holder and bank of the current account (empty for
// every holder at once) and the balances it shows.
talvex::reports::ContaRelatorio ContaDoExtrato(talvex::finance::ExtratoConta& extrato);
// The cash screen's session, its movement sums and current balances.
talvex::reports::CaixaRelatorio CaixaDaTela(const talvex::finance::MovCaixa& caixa);

// The page reports of the bank-account and cash screens.
void InstalarRelatoriosFinanceiro(Tdm& modulo);

} // namespace talvex::app
