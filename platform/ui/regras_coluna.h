#pragma once

#include <QString>

namespace talvex::ui {

// The rules a bound editor follows by its column when the screen sets none of its own, so every register and
// entry screen gets them: money and quantity columns (prices, costs, amounts, quantities, rates) take no
// negative value, while balances, stock, margins and differences may fall below zero.
bool ColunaAceitaNegativo(const QString& coluna);
// A phone column (TEL, TEL2, TELEFONE…, FONE…, CELULAR…, FAX…) takes only the Brazilian shapes.
bool ColunaDeTelefone(const QString& coluna);

} // namespace talvex::ui
