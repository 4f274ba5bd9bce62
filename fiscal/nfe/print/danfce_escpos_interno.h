#pragma once

// Small helpers the ESC/POS receipt's source files share.

#include "components/ruve_pos_printer.h"
#include "fiscal/nfe/print/danfce_texto.h"

#include <QString>
#include <QStringList>

namespace talvex::nfce::escpos {

// Outside text made safe to put among the receipt's tags.
inline QString esc(const QString& t) {
    return TRUVePosPrinter::EscaparTags(t);
}

// Every line break its own line.
inline QStringList normalizarLinhas(const QStringList& linhas) {
    QString t = linhas.join(QStringLiteral("\r\n"));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

inline int contarLinhas(const QString& t) {
    return int(normalizarLinhas({t}).size());
}

// A CNPJ (more than 11 characters) or a CPF with its punctuation.
inline QString documentoFormatado(const QString& doc) {
    const QString d = doc.trimmed();
    return d.size() > 11 ? formatarCNPJ(d) : formatarCPF(d);
}

} // namespace talvex::nfce::escpos
