#pragma once

#include <QString>
#include <QStringList>

namespace talvex::finance {

// One list of choices of the account register: its column and its items as stored.
struct ListaConta {
    QString Coluna;
    QStringList Itens;
    bool AceitaTexto = false; // a typed text is kept too
};

// What the screen shows for a stored item: the value name of an enumerated item in Portuguese behind its
// ordinal ("0 - tbCliEmite" shows "0 - Cliente emite"); any other item as it is stored.
QString TextoDoItem(const QString& item);

// The enumerated lists ("<ordinal> - <value name>", ordinal 0 first) and the fixed ones, in screen order.
const QList<ListaConta>& ListasConta();
const ListaConta& ListaDaColuna(const QString& coluna);
// The collection-type items: each value name without "cobBanco" (unless it names Brasil, Bancoob or
// Nordeste) and without "cob", behind its ordinal: "4 - CaixaSi".
QStringList ItensTipoCobranca();
// The number in front of a stored item ("1 - tawsHomologacao" gives 1); -1 when there is none.
int OrdinalDoItem(const QString& item);

// What the payment-form box offers for "TIPO_PAGTO".
const QStringList& TiposPagtoForma();

} // namespace talvex::finance
