#pragma once

// Readings of the CT-e reader beyond the frame's node reader: dates and hours refused by element when they
// are no date, codes refused by element when they stand outside their table.

#include "fiscal/dfe/leitura_estrita.h"
#include "fiscal/dfe/leitura_xml.h"
#include "platform/base/convert_error.h"
#include "platform/xml/campo.h"

#include <functional>

namespace talvex::cte::leitura {

using talvex::dfe::Campo;

inline QDate data(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = talvex::dfe::texto(no, c);
    try {
        const QDate d = talvex::dfe::lerDataHora(t, 'Y').date();
        if (!t.isEmpty() && !d.isValid())
            throw EConvertError(QString());
        return d;
    } catch (const EConvertError&) {
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(c.tagTexto(), t));
    }
}

// A date of the layout as the model keeps it: midnight of that day, or nothing.
inline QDateTime dia(const QDate& d) {
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// An instant with the offset it was written with.
inline QDateTime instante(const TRUVeXmlNode* no, const Campo& c) {
    return talvex::dfe::instanteDe(talvex::dfe::texto(no, c), c.tagTexto());
}

// An instant the layout writes in UTC form: one without its offset is refused, never read in the machine's
// zone.
inline QDateTime instanteComFuso(const TRUVeXmlNode* no, const Campo& c) {
    const QDateTime r = talvex::cte::leitura::instante(no, c);
    if (r.isValid() && r.timeSpec() != Qt::OffsetFromUTC && r.timeSpec() != Qt::UTC)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não traz o fuso horário (como -03:00)")
                .arg(c.tagTexto(), talvex::dfe::texto(no, c)));
    return r;
}

inline QTime hora(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = talvex::dfe::texto(no, c);
    if (t.isEmpty())
        return QTime();
    const QTime h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!h.isValid())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma hora").arg(c.tagTexto(), t));
    return h;
}

// A group the document cannot do without, there with none of its elements: refused naming the group, not
// the first element a reading of it then misses.
inline void exigirConteudo(const TRUVeXmlNode* grupo) {
    if (!grupo)
        return;
    for (const auto& c : grupo->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return;
    throw EConvertError(
        QStringLiteral("Conteúdo inválido em %1: '%2' (o grupo não traz nenhum dos seus elementos)")
            .arg(grupo->LocalName(), talvex::dfe::textoDe(grupo).trimmed()));
}

// A required number kept as an integer in the model: an empty text is no number either.
inline int numeroObrigatorio(const TRUVeXmlNode* no, const Campo& c) {
    const QString t = talvex::dfe::texto(no, c);
    if (t.isEmpty())
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '' não é um número").arg(c.tagTexto()));
    return talvex::dfe::inteiro(no, c);
}

// Codes and numbers: refused by element when they stand outside their table, carry a comma or are left
// empty.
using talvex::dfe::leitura::codigo;
using talvex::dfe::leitura::exigir;
inline double decimal(const TRUVeXmlNode* no, const Campo& c) {
    return talvex::dfe::leitura::decimalEstrito(no, c);
}
inline Currency valor(const TRUVeXmlNode* no, const Campo& c) {
    return talvex::dfe::leitura::valorEstrito(no, c);
}
using talvex::dfe::leitura::codigoInvalido;
using talvex::dfe::leitura::codigoTabela;

// The frame's reading of messages from outside, which never raises.
using talvex::dfe::lerMensagem;

} // namespace talvex::cte::leitura
