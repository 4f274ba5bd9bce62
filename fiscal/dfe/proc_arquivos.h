#pragma once

// What assembling a processed document (the document with its protocol, from the files of the document and
// of the authority's answer) does alike in the families: reading those files and writing the texts it copies.

#include <QString>

namespace talvex::dfe::proc {

// The alerts' texts for a file that is not there and for a value that is not given.
QString naoEncontrado();
QString nenhumValor();

// The file's text (UTF-8, else Windows-1252); false when no file is named, it is not a file or cannot be
// read.
bool lerArquivo(const QString& caminho, QString& texto);

// The text escaped for XML content; with `aspas`, the double quote too, as an attribute needs.
QString escapar(const QString& s, bool aspas);

} // namespace talvex::dfe::proc
