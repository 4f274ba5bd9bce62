#pragma once

// The family's message pieces and the reading of its answers: elements by local name in any namespace,
// their texts and dates.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/dfe/xml_writer.h"

#include <QDateTime>
#include <QVariant>

namespace talvex::nfse::providers::abrasf2 {

using No = const TRUVeXmlNode*;

// An element of a message with its prefix; the content is XML already.
inline QString el(const QString& prefixo, const QString& nome, const QString& conteudo) {
    return QLatin1Char('<') + prefixo + nome + QLatin1Char('>') + conteudo + QStringLiteral("</") + prefixo +
           nome + QLatin1Char('>');
}

inline No filho(No n, const char* nome) {
    return n ? n->Childrens().FindAnyNs(QString::fromLatin1(nome)) : nullptr;
}

// The first child of those names that is present.
inline No filho(No n, const char* nome, const char* alternativo) {
    No r = filho(n, nome);
    return r ? r : filho(n, alternativo);
}

inline QString texto(No n) {
    return n ? n->Content().trimmed() : QString();
}

inline QString texto(No n, const char* nome) {
    return texto(filho(n, nome));
}

// A date of the answer in the provider's type: a date-time keeps its offset, a date alone starts its day.
// Null when absent or empty; a text that is no date raises, naming the element.
inline QDateTime data(No n, const char* nome, TRUVeTipoCampo tipo) {
    const No c = filho(n, nome);
    const QString t = texto(c);
    if (t.isEmpty())
        return QDateTime();
    if (tipo == TRUVeTipoCampo::tcDatHor || tipo == TRUVeTipoCampo::tcDatHorCFe)
        return talvex::dfe::instanteDe(t, QString::fromLatin1(nome));
    const QVariant v = ObterConteudoTag(c, tipo);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.toDateTime();
}

// A date that counts as given: valid and after the zero of the model.
inline bool positiva(const QDateTime& d) {
    return d.isValid() && d.date() > QDate(1899, 12, 30);
}

} // namespace talvex::nfse::providers::abrasf2
