/*
 * Turns typed text into Decimal values and writes Decimal values back with a fixed number of
 * decimals.
 */
#include "sales/venda_numeros.h"

#include "platform/base/convert_error.h"

namespace talvex::sales {

Decimal NumeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    // The comma decides what a dot means: "1.234,5" becomes 1234.5, while "1.234" has no comma and
    // its dot stays decimal.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    if (t.isEmpty())
        throw EConvertError(QStringLiteral("'' não é um valor numérico válido"));
    try {
        return Decimal::fromString(t);
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    }
}

QString ComCasas(const Decimal& valor, int casas) {
    QString s = valor.arredondado(casas).toString();
    int ponto = int(s.indexOf(u'.'));
    if (casas == 0)
        return ponto < 0 ? s : s.left(ponto);
    // A whole number gets its dot first: 3 with two decimals becomes "3.", then "3.00".
    if (ponto < 0) {
        s += u'.';
        ponto = int(s.size()) - 1;
    }
    while (s.size() - ponto - 1 < casas)
        s += u'0';
    return s;
}

} // namespace talvex::sales
