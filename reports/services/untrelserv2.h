#pragma once

#include <QString>

// The amount of money in Portuguese words that the service, sale and receipt printouts print.
namespace UntRelServ2 {

// "Um Mil Quinhentos Reais, e Cinquenta Centavos.", blanks exactly as the printed forms expect them (a
// leading and a trailing blank for whole amounts below a thousand). 0 gives an empty text; an amount below 0
// or above 999999.99 shows the out-of-range message (once per printout run, see talvex::reports::Avisar) and
// gives an empty text.
QString ValorPorExtenso(double Valor);

} // namespace UntRelServ2
