/*
 * Turns amounts and dates into the texts the JSON bodies need, with integer arithmetic only. An
 * amount arrives as raw ten-thousandths, is brought to the wanted scale first, and only then is
 * laid out as digits. Rounding therefore happens once, before padding or the decimal point.
 */
#include "bankslip/webservices/boleto_ws_formatos.h"

namespace talvex::bankslip::ws {

namespace {

// raw / 10^n rounded half to even (raw is the amount in ten-thousandths).
qint64 arredondarPar(qint64 raw, int n) {
    qint64 div = 1;
    for (int i = 0; i < n; ++i)
        div *= 10;
    if (div == 1)
        return raw;
    const bool negativo = raw < 0;
    // Negated as unsigned, because -raw would overflow for the lowest qint64.
    const quint64 a = negativo ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 q = a / quint64(div);
    const quint64 r = a % quint64(div), metade = quint64(div) / 2;
    // With n = 2, raw 12350 leaves 123 and a tie, so odd 123 becomes 124; raw 12450 ties at even
    // 124 and stays.
    if (r > metade || (r == metade && (q & 1U)))
        ++q;
    return negativo ? -qint64(q) : qint64(q);
}

QString preenchido(qint64 v, int digitos) {
    if (v < 0)
        return QLatin1Char('-') + QString::number(-v).rightJustified(digitos - 1, QLatin1Char('0'));
    return QString::number(v).rightJustified(digitos, QLatin1Char('0'));
}

} // namespace

QString Centavos17(const Currency& valor) {
    return preenchido(arredondarPar(valor.raw(), 2), 17);
}

QString Taxa12(const Currency& valor) {
    return preenchido(valor.raw() * 10, 12);
}

QString DecimalPonto(const Currency& valor, int casas) {
    casas = qBound(0, casas, 8);
    qint64 v = arredondarPar(valor.raw(), qMax(0, 4 - casas));
    for (int i = 4; i < casas; ++i)
        v *= 10; // places past the fourth are zeros
    const bool negativo = v < 0;
    // Padding to casas + 1 digits guarantees one before the point: 0.05 with two places goes "5",
    // "005", "0.05".
    QString d = QString::number(negativo ? -v : v).rightJustified(casas + 1, QLatin1Char('0'));
    if (casas > 0)
        d.insert(d.size() - casas, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + d : d;
}

int DiasAte(const QDate& de, const QDate& ate) {
    return de.isValid() && ate.isValid() ? int(de.daysTo(ate)) : 0;
}

} // namespace talvex::bankslip::ws
