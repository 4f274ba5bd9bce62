#pragma once

// Text helpers the document list and its items share: XML declarations, the encoding of loaded bytes and
// plain files written whole.

#include <QByteArray>
#include <QString>

class TRUVeNFe;

namespace talvex::nfe::notas {

// The first 50 characters declare UTF-8 ("encoding" before "utf-8", any case).
bool declaraUtf8(const QString& AXML);
// The text without its XML declaration.
QString semDeclaracao(const QString& AXML);
// Unchanged when it declares UTF-8; otherwise its declaration is replaced by the UTF-8 one.
QString comDeclaracaoUtf8(const QString& AXML);
// Loaded bytes as text: a UTF-8 byte-order mark is dropped; a declaration of another encoding means
// Windows-1252; otherwise UTF-8, with bytes that are not UTF-8 read as Windows-1252.
QString decodificar(const QByteArray& ABytes);
// Writes the whole file at once (its folder made when missing); false when it could not be written.
bool gravarTexto(const QString& ACaminho, const QByteArray& AConteudo);
// "Componente DANFe não associado." or "Componente DANFCe não associado." by the configured model.
QString semDANFE(TRUVeNFe& ANFe);

} // namespace talvex::nfe::notas
