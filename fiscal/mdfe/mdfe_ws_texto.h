#pragma once

// Small text pieces the MDF-e operations share: the end of a log line, a time in the log, the namespace
// attribute of the messages, and the whole first element of a name in a text.

#include "fiscal/mdfe/mdfe_model.h"

#include <QDateTime>
#include <QString>

namespace RUVeMDFeWebServices::texto {

inline QString fimLinha() {
    return QStringLiteral(" \r\n");
}

inline QString dataLog(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

inline QString nsAtributo() {
    return QStringLiteral("xmlns=\"") + QLatin1String(RUVeMDFe::kNamespaceMDFe) + QLatin1Char('"');
}

// The first element of that name, tags included; empty when the text has none.
inline QString elemento(const QString& xml, const QString& tag) {
    const qsizetype ini = xml.indexOf(QLatin1Char('<') + tag);
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf(fecha, ini);
    return fim < 0 ? QString() : xml.mid(ini, fim + fecha.size() - ini);
}

// The content of the first element of that name, between its tags; empty when the text has none.
inline QString conteudo(const QString& xml, const QString& tag) {
    const qsizetype abre = xml.indexOf(QLatin1Char('<') + tag);
    if (abre < 0)
        return QString();
    const qsizetype inicio = xml.indexOf(QLatin1Char('>'), abre);
    const qsizetype fim = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), inicio);
    return inicio < 0 || fim < 0 ? QString() : xml.mid(inicio + 1, fim - inicio - 1);
}

} // namespace RUVeMDFeWebServices::texto
