#include "platform/base/currency.h"

#include <cmath>

namespace {

qint64 roundHalfEven(long double v) {
    // nearbyintl follows the current rounding mode, which is round-to-nearest-even unless someone changed it.
    return qint64(std::nearbyintl(v));
}

} // namespace

Currency::Currency(double value) : m_raw(roundHalfEven((long double)value * Scale)) {}

Currency::Currency(long double value) : m_raw(roundHalfEven(value * Scale)) {}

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

Currency operator*(Currency a, Currency b) {
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw * (long double)b.m_raw / Currency::Scale));
}

Currency operator/(Currency a, Currency b) {
    return Currency::fromRaw(roundHalfEven((long double)a.m_raw * Currency::Scale / (long double)b.m_raw));
}
