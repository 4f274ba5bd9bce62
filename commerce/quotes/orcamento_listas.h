#pragma once

#include <QString>

class TDBConnection;
class TDataSet;

namespace talvex::commerce {

// The price lists "V2" and "V3" of the older quote screen: the invoice parameters' percentage of the list
// (PERCENT_VENDA2 or PERCENT_VENDA3), 0 when it has none or the list is another.
double PercentualListaVenda(TDBConnection& conexao, const QString& lista);

// Replaces the surcharge `aplicado` on the price of every item by `percentual`, posting each item: a list
// raises the prices once, and choosing another list takes the first one's surcharge off. False and nothing
// changed when both are the same.
bool AplicarListaVenda(TDataSet& itens, double aplicado, double percentual);

} // namespace talvex::commerce
