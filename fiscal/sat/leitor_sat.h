#pragma once

// Readings the CF-e, cancellation and network readers share, over the frame's node reader: numbers, dates
// and times are strict, and a text that is not one raises naming its element.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campo_sat.h"

#include <QDate>
#include <QTime>

class TRUVeXmlNode;
class TRUVeXmlDocument;

namespace talvex::sat {

// A code of the tables: a text that is no code gives the type's first member.
template <class E> E lerCodigo(E (*ler)(bool&, const QString&), const QString& texto) {
    bool ok = false;
    return ler(ok, texto);
}

// Date "YYYYMMDD" and time "hhmmss" of the layout; a null value when the element is missing or empty.
QDate dataCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
QTime horaCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
// A decimal or integer attribute; `atual` when the attribute is missing or empty.
Currency versaoDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, const Currency& atual);
int inteiroDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, int atual);
// The first child element, whatever its name (the inner group of a tax).
const TRUVeXmlNode* primeiroElemento(const TRUVeXmlNode* no);
// "CFe" followed by the key, in any letter case, gives the key.
QString chaveDeId(const QString& id);
// The root of a parsed document when it is the element expected, in any namespace; raises otherwise.
const TRUVeXmlNode* raizEsperada(const TRUVeXmlDocument& doc, const char* nome, const QString& documento);

} // namespace talvex::sat
