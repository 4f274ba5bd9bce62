/*
 * Converts, multiplies, divides and prints money held as a count of ten-thousandths. Results
 * computed in floating point pass through one rounding step that checks the range before the count
 * is stored.
 */
#include "platform/base/currency.h"

#include "platform/base/convert_error.h"

#include <cmath>

namespace {

// Here v is already scaled, so it is divided back for the message to show the amount itself.
[[noreturn]] void refuse(long double v) {
    throw EConvertError(QStringLiteral("Valor %1 fora do intervalo aceito para valores monetários")
                            .arg(QString::number(double(v / Currency::Scale), 'g', 17)));
}

qint64 roundHalfEven(long double v) {
    // nearbyintl follows the current rounding mode, which is round-to-nearest-even unless someone changed it.
    const long double r = std::nearbyintl(v);
    // The conversion to an integer is undefined outside [-2^63, 2^63); NaN fails both comparisons.
    constexpr long double limit = 9223372036854775808.0L;
    // The upper bound is strict because 2^63 is one more than the largest qint64.
    if (!(r >= -limit && r < limit))
        refuse(v);
    return qint64(r);
}

} // namespace

void Currency::outOfRange() {
    throw EConvertError(QStringLiteral("Resultado fora do intervalo aceito para valores monetários"));
}

Currency::Currency(double value) : m_raw(roundHalfEven((long double)value * Scale)) {}

Currency::Currency(long double value) : m_raw(roundHalfEven(value * Scale)) {}

// A raw count of 125000 splits into 12 and 5000, giving "12.5". Padding to four digits keeps the
// leading zeros: -1 gives "-0.0001".
QString Currency::toString() const {
    const qint64 absRaw = m_raw < 0 ? -m_raw : m_raw;
    QString s = QString::number(absRaw / Scale);
    qint64 frac = absRaw % Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

// Both counts carry the scale, so one factor is divided out: 1.5 * 2.25 is 15000 * 22500 / 10000 =
// 33750, or 3.375.
Currency operator*(Currency a, Currency b) {
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw * (long double)b.m_raw / Currency::Scale));
}

// The dividend is scaled again because the two scales cancel out: 1 / 3 gives 3333, or 0.3333. A
// zero divisor yields infinity or NaN, which the range check refuses.
Currency operator/(Currency a, Currency b) {
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw * Currency::Scale / (long double)b.m_raw));
}
