#pragma once

// Strict readings for every family's reader of documents from outside: a code outside its table, a number
// written with a comma, and an element that is there with no text are refused naming the element and the
// text, never taken as the table's first value or as zero.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

namespace talvex::dfe::leitura {

[[noreturn]] inline void codigoInvalido(const Campo& c, const QString& t) {
    throw EConvertError(
        QStringLiteral("Conteúdo inválido em %1: '%2' não é um código da tabela").arg(c.tagTexto(), t));
}

// The element is there and holds no text.
inline bool vazio(const TRUVeXmlNode* grupo, const Campo& c) {
    const TRUVeXmlNode* n = filho(grupo, c.tag);
    return n && textoDe(n).isEmpty();
}

// An empty text is refused when the element is there; a missing element keeps the value the model holds
// (a reader that needs it says so with its own check of the group).
inline bool semCodigo(const TRUVeXmlNode* no, const Campo& c, const QString& t) {
    if (!t.isEmpty())
        return false;
    if (vazio(no, c))
        codigoInvalido(c, t);
    return true;
}

// An element a group cannot do without: refused when it is missing or holds no text.
inline void exigir(const TRUVeXmlNode* grupo, const Campo& c) {
    if (!grupo)
        return;
    if (!filho(grupo, c.tag))
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '' (o elemento falta no grupo %2)")
                                .arg(c.tagTexto(), grupo->LocalName()));
    if (texto(grupo, c).isEmpty())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '' (o elemento está vazio)").arg(c.tagTexto()));
}

// A number of the layouts is written with "." only: a comma is a text from elsewhere, and an element with
// no text is no zero.
inline void conferirNumero(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = texto(no, c);
    if (t.isEmpty() ? vazio(no, c) : t.contains(QLatin1Char(',')))
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é um número com ponto decimal")
                                .arg(c.tagTexto(), t));
}
inline double decimalEstrito(const TRUVeXmlNode* no, const Campo& c) {
    conferirNumero(no, c);
    return decimal(no, c);
}
inline Currency valorEstrito(const TRUVeXmlNode* no, const Campo& c) {
    conferirNumero(no, c);
    return valor(no, c);
}

// A code of a lookup table (StrToX(ok, text)).
template <class E, class F> void codigo(const TRUVeXmlNode* no, const Campo& c, F conversao, E& destino) {
    const QString t = texto(no, c);
    if (semCodigo(no, c, t))
        return;
    bool ok = false;
    const E v = conversao(ok, t);
    if (!ok)
        codigoInvalido(c, t);
    destino = v;
}

// A code of an array table (TryStrToX(text, value)).
template <class E, class F>
void codigoTabela(const TRUVeXmlNode* no, const Campo& c, F conversao, E& destino) {
    const QString t = texto(no, c);
    if (semCodigo(no, c, t))
        return;
    E v{};
    if (!conversao(t, v))
        codigoInvalido(c, t);
    destino = v;
}

} // namespace talvex::dfe::leitura
