#pragma once

#include "platform/base/currency.h"

#include <QString>

namespace talvex::finance {

// The parts of a receipt or payment split over cash, cheques and cards, in the order they are checked.
enum class TParteIntegrado { piDinheiro, piCheque, piCartaoCredito, piCartaoDebito };

// A part as typed. Empty (nothing left of digits and comma) raises EFinanceiro with the part's "Informe o
// valor em ...!" message when obrigatorio, and is 0 otherwise; a text that is no amount ("12a", "1,2,3")
// raises EFinanceiro naming the part.
Currency ValorParteIntegrado(TParteIntegrado parte, const QString& texto, bool obrigatorio = true);

} // namespace talvex::finance
