#pragma once

#include "platform/base/currency.h"

#include <QString>

// Amounts of money in Portuguese words ("mil e quinhentos reais e cinquenta centavos"), for receipts,
// promissory notes and cheques. The currency names are settings so that other currencies can be written.
class TRUVeExtenso {
public:
    Currency Valor;
    QString StrMoeda = QStringLiteral("real");
    QString StrMoedas = QStringLiteral("reais");
    QString StrCentavo = QStringLiteral("centavo");
    QString StrCentavos = QStringLiteral("centavos");

    // The amount in words, rounded to cents. Raises ERUVeException for a negative amount or one of a
    // thousand trillion or more.
    QString Texto() const;

    static QString ValorPorExtenso(Currency valor);
    // The words of a whole number from 0 to 999,999,999,999,999 ("zero" for 0).
    static QString NumeroPorExtenso(qint64 numero);
};
