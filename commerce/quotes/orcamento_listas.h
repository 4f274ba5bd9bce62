#pragma once

#include <QString>

class TDBConnection;
class TDataSet;

namespace talvex::commerce {

// The price lists "V2" and "V3" of the older quote screen: the invoice parameters' percentage of the list
// (PERCENT_VENDA2 or PERCENT_VENDA3), 0 when it has none or the list is another.
double PercentualListaVenda(TDBConnection& conexao, const QString& lista);

// Raises the price of every item by the percentage, on the current prices (choosing a list twice applies it
// twice), posting each item; false and nothing changed for a zero percentage.
bool AplicarListaVenda(TDataSet& itens, double percentual);

} // namespace talvex::commerce
