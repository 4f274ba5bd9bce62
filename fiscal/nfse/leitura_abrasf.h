#pragma once

// The node readings the ABRASF readers share: a child by local name in any namespace, its text, and its
// value as the field's description names it. Strict: an element that is there with no text, a text that is
// no number or date, and a code outside the provider's table are refused naming the element and the text,
// never read as zero or as the table's first value; an absent element reads as not given. A date-time
// without offset (the layouts carry none) is the clock of the city's zone.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/nfse_reader.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstddef>
#include <functional>

namespace talvex::nfse::leitura_abrasf {

using No = const TRUVeXmlNode*;

// The child element of that name, looked up on libxml2's own children (no text made per lookup); a field's
// text is read from it without a wrapper.
const _xmlNode* elemento(No pai, const char* nome);

// The same as a wrapper: the one the tree keeps for that node, made alone the first time it is asked for.
No filho(No pai, const char* nome);

// The element's own text, trimmed, as textoDe reads a wrapper's.
QString textoDe(const _xmlNode* n);

// A group by its description.
inline No filho(No pai, const talvex::dfe::GrupoDescrito& g) {
    return leitura_abrasf::filho(pai, g.nome);
}

// A group read under several names (campos_abrasf_leitura.h): the first present.
template <std::size_t N> No filho(No pai, const char* const (&nomes)[N]) {
    for (const char* nome : nomes)
        if (const No n = leitura_abrasf::filho(pai, nome))
            return n;
    return nullptr;
}

inline QString texto(No pai, const char* nome) {
    const _xmlNode* n = leitura_abrasf::elemento(pai, nome);
    return n ? leitura_abrasf::textoDe(n) : QString();
}

inline QString texto(No pai, const talvex::dfe::Campo& c) {
    return leitura_abrasf::texto(pai, c.tag);
}

// The element is there and holds no text: refused as what it should hold.
inline void recusarVazio(No pai, const talvex::dfe::Campo& c, const char* oQue) {
    const _xmlNode* n = leitura_abrasf::elemento(pai, c.tag);
    if (n && leitura_abrasf::textoDe(n).isEmpty())
        throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '' não é %2")
                                .arg(c.tagTexto(), QString::fromUtf8(oQue)));
}

// A number read by `ler`, which names the element it is given in what it raises: the element's name is
// only made for a text that is no number.
template <class F> auto nomeadoSoNaFalha(const talvex::dfe::Campo& c, F ler) {
    try {
        return ler(QString());
    } catch (const EConvertError&) {
        return ler(c.tagTexto());
    }
}

// Every digit of the text, never through a double (15 digits before the point with the element's places).
inline DecimalExato decimal(No pai, const talvex::dfe::Campo& c) {
    const QString t = leitura_abrasf::texto(pai, c);
    if (t.isEmpty()) {
        recusarVazio(pai, c, "um número");
        return DecimalExato();
    }
    return nomeadoSoNaFalha(c, [&](const QString& nome) { return talvex::dfe::decimalExatoDe(t, nome); });
}

inline int inteiro(No pai, const talvex::dfe::Campo& c) {
    const QString t = leitura_abrasf::texto(pai, c);
    if (t.isEmpty()) {
        recusarVazio(pai, c, "um número");
        return 0;
    }
    return int(nomeadoSoNaFalha(c, [&](const QString& nome) { return talvex::dfe::inteiroDe(t, nome); }));
}

// The ISO forms the layouts write, read from the element's own bytes with the result the general reading
// gives them: "yyyy-MM-dd", or with "Thh:mm:ss" (a blank for the "T"), a fraction after the seconds (not
// kept) and "Z" or an offset "+hh:mm". False for any other text, a day or time that does not exist, a year
// 0000 or an offset past the limits, which the general reading takes and refuses.
bool instanteIso(const _xmlNode* no, const QTimeZone& zona, QDateTime& r);

inline QDateTime instante(No pai, const talvex::dfe::Campo& c, const QTimeZone& zona = QTimeZone()) {
    const _xmlNode* n = leitura_abrasf::elemento(pai, c.tag);
    if (!n)
        return QDateTime();
    QDateTime r;
    if (instanteIso(n, zona, r))
        return r;
    const QString t = leitura_abrasf::textoDe(n);
    if (t.isEmpty()) {
        recusarVazio(pai, c, "uma data");
        return QDateTime();
    }
    return zona.isValid() ? talvex::dfe::instanteDe(t, c.tagTexto(), zona)
                          : talvex::dfe::instanteDe(t, c.tagTexto());
}

// A code of the provider's tables (conversao(ok, text)): a text the table does not know, or an element
// with no text, is refused; an absent element gives semElemento.
template <class E, class F> E codigo(No pai, const talvex::dfe::Campo& c, F conversao, E semElemento) {
    const _xmlNode* n = leitura_abrasf::elemento(pai, c.tag);
    if (!n)
        return semElemento;
    const QString t = leitura_abrasf::textoDe(n);
    bool ok = false;
    const E v = t.isEmpty() ? semElemento : conversao(ok, t);
    if (!ok)
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é um código da tabela").arg(c.tagTexto(), t));
    return v;
}

// What a reading is told of a code it keeps unread: the element and the message.
using AlertaCodigo = std::function<void(const QString& elemento, const QString& mensagem)>;

// A code of a note the city issued: a text the provider's table does not know (a code the schema allows, a
// city's own) is told to AAlerta naming element and value, and the note keeps AAtual, so that one code never
// loses an issued note (its stored document keeps the text as the city wrote it). Without AAlerta it is
// refused as codigo refuses it.
template <class E, class F>
E codigoDaNota(No pai, const talvex::dfe::Campo& c, F conversao, E atual, const AlertaCodigo& AAlerta) {
    if (!AAlerta)
        return leitura_abrasf::codigo(pai, c, conversao, atual);
    const _xmlNode* n = leitura_abrasf::elemento(pai, c.tag);
    if (!n)
        return atual;
    const QString t = leitura_abrasf::textoDe(n);
    bool ok = false;
    const E v = t.isEmpty() ? atual : conversao(ok, t);
    if (ok)
        return v;
    AAlerta(c.tagTexto(), QStringLiteral("'%1' não é um código da tabela do programa; a nota foi guardada "
                                         "com o valor como a prefeitura o escreveu")
                              .arg(t));
    return atual;
}

// A date as the municipal layouts write it, dd/mm/yyyy, with a time (hh:mm or hh:mm:ss) after a blank or a
// "T" when it has one, in the zone given (none: the machine's); false for a text of another form or a day
// that does not exist. The form is fixed, whatever the system's locale.
inline bool dataBrasileira(const QString& texto, const QTimeZone& zona, QDateTime& r) {
    r = QDateTime();
    return lerDataBrasileira(texto, zona, r);
}

inline QString semAmp(QString s) {
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace talvex::nfse::leitura_abrasf
