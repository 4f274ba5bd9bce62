#pragma once

// Text of XML documents as the document lists keep them: declarations, and the encoding of loaded bytes.

#include <QByteArray>
#include <QString>

namespace talvex::dfe {

// The first 50 characters declare UTF-8 ("encoding" before "utf-8", any case).
bool declaraUtf8(const QString& AXML);
// The text without its XML declaration.
QString semDeclaracao(const QString& AXML);
// Unchanged when it declares UTF-8; otherwise its declaration is replaced by the UTF-8 one.
QString comDeclaracaoUtf8(const QString& AXML);
// Loaded bytes as text: a UTF-8 byte-order mark is dropped; a declaration of another encoding means
// Windows-1252; otherwise UTF-8, with bytes that are not UTF-8 read as Windows-1252.
QString decodificarXml(const QByteArray& ABytes);
// The modal group `tag` of a document's text standing alone, in the namespace `ns` declared on it and after
// a UTF-8 declaration, for its own schema to check; empty when the text holds no such group. With
// `aceitarPrefixo` the group may carry a prefix (declared for it) and attributes; otherwise only a bare
// `<tag>` is taken.
QString grupoDoModalIsolado(const QString& AXML, const QString& tag, const QString& ns, bool aceitarPrefixo);

} // namespace talvex::dfe
