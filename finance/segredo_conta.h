#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace talvex::finance {

// The bank-account columns that hold secrets: "SMTP_SENHA", "CLIENT_SECRET", "KEY_USER".
const QStringList& ColunasSegredoConta();
// The stored form of a secret of an account: protected with the installation key; empty stays empty.
// Bound to its column of "CADCC": a value copied into another column does not read back there.
QString ProtegerSegredoConta(const QString& claro, const QString& coluna);
// The secret as typed, from its stored form; a value an older version stored in the clear is read as it is.
// Every reader of these columns (account register, bank slips, their e-mail) goes through here.
QString LerSegredoConta(const QVariant& guardado, const QString& coluna);

} // namespace talvex::finance
