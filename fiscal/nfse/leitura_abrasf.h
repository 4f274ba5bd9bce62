#pragma once

// The node readings the ABRASF readers share: a child by local name in any namespace, its text, and its
// value as the field's description names it (strict numbers and instants: what cannot be read raises,
// naming the element).

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"

#include <QDateTime>

namespace talvex::nfse::leitura_abrasf {

using No = const TRUVeXmlNode*;

inline No filho(No pai, const char* nome) {
    return pai ? talvex::dfe::filhoQualquerNs(pai, QString::fromUtf8(nome)) : nullptr;
}

inline QString texto(No pai, const char* nome) {
    const No n = leitura_abrasf::filho(pai, nome);
    return n ? talvex::dfe::textoDe(n) : QString();
}

inline QString texto(No pai, const talvex::dfe::Campo& c) {
    return leitura_abrasf::texto(pai, c.tag);
}

inline double decimal(No pai, const talvex::dfe::Campo& c) {
    return talvex::dfe::decimalDe(leitura_abrasf::texto(pai, c), c.tagTexto());
}

inline int inteiro(No pai, const talvex::dfe::Campo& c) {
    const QString t = leitura_abrasf::texto(pai, c);
    return t.isEmpty() ? 0 : int(talvex::dfe::inteiroDe(t, c.tagTexto()));
}

inline QDateTime instante(No pai, const talvex::dfe::Campo& c) {
    const QString t = leitura_abrasf::texto(pai, c);
    return t.isEmpty() ? QDateTime() : talvex::dfe::instanteDe(t, c.tagTexto());
}

inline QString semAmp(QString s) {
    return s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace talvex::nfse::leitura_abrasf
