#pragma once
// One rule for every place instalments are made or changed: an instalment is not due before an earlier one
// of its document, nor after a later one.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class TDBConnection;

namespace talvex::finance {

// The document whose instalments are held against each other (the table and the column naming it).
enum class DocumentoParcelas { Venda, Servico };

// The refusal of instalment `parcela` due on `vcto` among `outras` (number, due date) of the same document,
// in Portuguese and saying what to type; empty when the order holds or `vcto` is empty.
QString VencimentoForaDeOrdem(int parcela, const QDate& vcto, const QList<QPair<int, QDate>>& outras);

// The same over the instalments of document `codigo` as `conexao` sees them (its own transaction's rows
// included), the instalment itself left out.
QString VencimentoForaDeOrdem(TDBConnection& conexao, DocumentoParcelas documento, int codigo, int parcela,
                              const QDate& vcto);

} // namespace talvex::finance
