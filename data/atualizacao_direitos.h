#pragma once

#include <QList>
#include <QString>

namespace talvex::data {

// A block of the base schema as the program ships it: the lines from "-- >>> <nome>" to "-- <<< <nome>".
// Raises ERUVeException when the schema has no such block.
QString BlocoEsquema(const QString& nome);

// The users' rights, roles, secret columns and NF-e/NFC-e numbers of the base schema, followed by the
// clean-up of what older versions granted. Idempotent.
QString SqlDireitosUsuarios();
// Pending while one of those functions is missing or a login of the groups still holds a right the areas do
// not name (or CREATEROLE); only a superuser runs it.
QString SqlDireitosUsuariosPendente();

// The counters of the base schema (the NF-e, CT-e and MDF-e counter, the RPS counters, the invoice numbers
// and the counters block with its guards), as the shipped schema's own blocks. Idempotent.
QString SqlContadores();
// Pending while the counters' functions or guards are missing or older, once every table they name exists;
// only a superuser runs it.
QString SqlContadoresPendente();

// The blocks of the base schema holding functions that run with their owner's rights, each by one of its
// functions: an older installation whose function still searches the caller's temporary schema first (or
// names objects without their schema) runs the block again before its rights are brought up to date.
struct BlocoDefinidor {
    QString Bloco;
    QString Funcao;
};
const QList<BlocoDefinidor>& BlocosDefinidores();
// Pending while the function exists in that older form; only a superuser runs it.
QString SqlDefinidorAntigo(const QString& funcao);

} // namespace talvex::data
