#pragma once

// Readings the CF-e, cancellation and network readers share, over the frame's node reader: numbers, dates
// and times are strict, and a text that is not one raises naming its element.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campo_sat.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/base/convert_error.h"

#include <QDate>
#include <QTime>

class TRUVeXmlNode;
class TRUVeXmlDocument;

namespace talvex::sat {

// Raises EConvertError naming the element: the text is no code of its table.
[[noreturn]] void codigoInvalido(const talvex::dfe::Campo& c, const QString& texto);

// A code of the tables read from the element `c`: a missing or empty element gives the type's first member;
// a text that is no code raises, so that an unknown code is never read as another one.
template <class E>
E lerCodigo(E (*ler)(bool&, const QString&), const QString& texto, const talvex::dfe::Campo& c) {
    bool ok = false;
    const E valor = ler(ok, texto);
    if (!ok && !texto.isEmpty())
        codigoInvalido(c, texto);
    return valor;
}

// Amounts and quantities of the layout carry no sign: a "-" (written back, it would not read the same) is
// refused naming the element.
Currency valor(const TRUVeXmlNode* no, const CampoSat& c);
double decimal(const TRUVeXmlNode* no, const CampoSat& c);
// Date "YYYYMMDD" and time "hhmmss" of the layout; a null value when the element is missing or empty.
QDate dataCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
QTime horaCFe(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
// A decimal or integer attribute; `atual` when the attribute is missing or empty.
Currency versaoDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, const Currency& atual);
int inteiroDeAtributo(const TRUVeXmlNode* no, const talvex::dfe::Campo& c, int atual);
// The first child element, whatever its name (the inner group of a tax).
const TRUVeXmlNode* primeiroElemento(const TRUVeXmlNode* no);
// A count or number the layout writes with digits only: a sign, a letter or an element with no text raises
// naming it; a missing element gives 0.
int natural(const TRUVeXmlNode* no, const talvex::dfe::Campo& c);
// A reading of the layout's text: what the node readers refuse (EConvertError) comes out as the component's
// exception with the same message.
template <class F> auto comoErroDoSAT(F ler) -> decltype(ler());
// "CFe" followed by the key, in any letter case, gives the key.
QString chaveDeId(const QString& id);
// The root of a parsed document when it is the element expected, in any namespace; raises otherwise.
const TRUVeXmlNode* raizEsperada(const TRUVeXmlDocument& doc, const char* nome, const QString& documento);

template <class F> auto comoErroDoSAT(F ler) -> decltype(ler()) {
    try {
        return ler();
    } catch (const EConvertError& e) {
        throw ERUVeSATErro(e.Message());
    }
}

} // namespace talvex::sat
