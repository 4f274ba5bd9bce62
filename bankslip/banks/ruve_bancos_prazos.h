#pragma once

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_titulo.h"

#include <QDate>
#include <QString>

// What several banks' CNAB 400 details share about a title's terms, and how their refusals name the title.
namespace talvex::bankslip {

// The title as a refusal names it: its document number, or its nosso número when it has none.
inline QString tituloNaRecusa(TRUVeTitulo* t) {
    return t->NumeroDocumento.trimmed().isEmpty() ? t->NossoNumero() : t->NumeroDocumento.trimmed();
}

// Whole days from the due date to a date; none when the date is unset or not later.
inline qint64 diasAposVencimento(const QDate& vencimento, const QDate& data) {
    return data.isValid() && data > vencimento ? vencimento.daysTo(data) : 0;
}

// A term of two positions: a longer one would be read by the bank as another term.
inline void recusarPrazoLongo(TRUVeTitulo* t, qint64 dias, const char* prazo, const QString& banco) {
    if (dias > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: prazo de %2 de %3 dias não cabe no arquivo do %4 (até 99 dias).")
                .arg(tituloNaRecusa(t), QString::fromLatin1(prazo))
                .arg(dias)
                .arg(banco));
}

} // namespace talvex::bankslip
