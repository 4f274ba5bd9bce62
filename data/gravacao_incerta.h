#pragma once

// A save whose COMMIT got no answer (ECommitUnknown): what became of it, asked of the server on the next
// session, and the words the screens tell it in.

#include <QString>
#include <QVariantMap>

class ECommitUnknown;
class TDBConnection;

namespace talvex::data {

enum class TGravacao {
    Gravada,    // the server committed it: the stored rows are the document now
    NaoGravada, // the server rolled it back: nothing of it was written
    Incerta     // the server cannot tell (it is away, or forgot the unit)
};

// The server's word on the unit; when it has none, a new document's row found by `existe` (a query giving a
// row when the document is stored, with `params`) tells it was stored, since only that save wrote it.
TGravacao DesfechoDaGravacao(TDBConnection& conexao, const ECommitUnknown& erro, bool novo,
                             const QString& existe, const QVariantMap& params);

// "A venda nº 12 foi gravada; confira antes de continuar." for `documento` "A venda nº 12".
QString MensagemGravada(const QString& documento);
// The same document when the server could not tell.
QString MensagemIncerta(const QString& documento);

} // namespace talvex::data
