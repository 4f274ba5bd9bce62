#pragma once

#include <QStringList>

namespace talvex::sales {

// The columns of the sale and of the sale item, key first: the only names a caller may put in a statement.
const QStringList& colunasVendas();
const QStringList& colunasItemVenda();

// A caller's column name ("CNF" or with its quotes) checked against one of the lists and quoted; anything
// else raises.
QString colunaPermitida(const QStringList& colunas, const QString& nome);

// A comma list of codes as the text of an integer array, bound as one parameter ("12,15" gives "{12,15}");
// a piece that is not a number raises.
QString listaDeCodigos(const QString& lista);
QList<int> codigosDaLista(const QString& lista);
// Texts as the text of a text array, each element quoted.
QString listaDeTextos(const QStringList& textos);

} // namespace talvex::sales
