#pragma once

#include "sales/venda_totais.h"

#include <QString>

namespace talvex::sales {

// A number typed on the sale screen: decimal comma, dots grouping thousands ("1.234,5"), or a plain dot
// ("2.5"). Raises EConvertError for anything else.
Decimal NumeroDigitado(const QString& texto);
// The value with exactly that many decimals (halves away from zero), with a dot.
QString ComCasas(const Decimal& valor, int casas);

} // namespace talvex::sales
