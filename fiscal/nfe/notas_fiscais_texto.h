#pragma once

// Text helpers the document list and its items share: XML declarations, the encoding of loaded bytes and
// plain files written whole.

#include "fiscal/dfe/texto_xml.h"

#include <QByteArray>
#include <QString>

namespace talvex::nfe::notas {

using talvex::dfe::comDeclaracaoUtf8;
using talvex::dfe::declaraUtf8;
using talvex::dfe::semDeclaracao;
inline QString decodificar(const QByteArray& ABytes) {
    return talvex::dfe::decodificarXml(ABytes);
}
// Writes the whole file at once (its folder made when missing); false when it could not be written.
bool gravarTexto(const QString& ACaminho, const QByteArray& AConteudo);

} // namespace talvex::nfe::notas
