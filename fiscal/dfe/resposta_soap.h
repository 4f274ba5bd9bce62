#pragma once

// The message an authority's SOAP answer carries: the content of its result element, with the namespace
// declarations the content relies on (an answer may declare its prefixes on the envelope).

#include <QString>
#include <QStringList>

namespace talvex::dfe {

// The content of the first of the elements named (local names, letter case ignored, in the order given)
// that is present in the answer and not empty; empty when none is, or when the answer is no XML.
QString conteudoDoElemento(const QString& AResposta, const QStringList& ANomes);

// Every element of that local name in the text, in document order, each written alone by the XML model
// with the namespaces it uses declared on it (prefixes kept); empty when the text is no XML.
QStringList elementosSerializados(const QString& AXml, const QString& ANomeLocal);

} // namespace talvex::dfe
