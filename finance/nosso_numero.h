#pragma once

#include <QString>

class TDBConnection;

namespace talvex::finance {

// The nosso número of a bank account's slips comes from a counter that only grows ("AUX_NOSSO_NUMERO", one
// row per bank and account): the bank keeps every number it has seen, so a deleted instalment never gives
// its number back.

// The next number of the account, drawn under the counter's row lock held to the caller's commit: a second
// workstation waits. It is above the counter and above every number the account's instalments carry (the
// counter of an installation that had none starts there). The counter changes only through the database's
// functions.
qint64 ProximoNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta);

// Moves the account's counter up to a number given to a slip, in the caller's transaction; a smaller
// number leaves it where it is. One that would skip numbers needs an administrator (and is logged).
void RegistrarNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta,
                          const QString& nossoNumero);

} // namespace talvex::finance
