#pragma once

#include <QString>

class TDBConnection;

namespace talvex::finance {

// The nosso número of a bank account's slips comes from a counter that only grows ("AUX_NOSSO_NUMERO", one
// row per bank and account): the bank keeps every number it has seen, so a deleted instalment never gives
// its number back.

// The next number of the account, drawn under the same transaction-scoped lock as the remittance numbers:
// a second workstation waits for the caller's commit. It is above the counter and above every number the
// account's instalments carry (the counter of an installation that had none starts there).
qint64 ProximoNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta);

// Moves the account's counter up to a number given to a slip, in the caller's transaction; a smaller
// number leaves it where it is.
void RegistrarNossoNumero(TDBConnection& conexao, const QString& numBanco, const QString& numConta,
                          const QString& nossoNumero);

} // namespace talvex::finance
