/*
 * Does decimal arithmetic on a 128-bit integer m_valor and a count of decimals m_casas, the value
 * being m_valor / 10^m_casas. Text, doubles and Currency amounts are brought into that pair, the
 * operators work on it, and toCurrency or toString takes it out again. Sums, products and
 * quotients lose their trailing zeros in normalizado, which keeps the integers short and leaves
 * room for the next product. Rounding takes halves away from zero, and a scaling or sum that does
 * not fit throws EConvertError.
 */
#include "sales/venda_totais.h"

#include "platform/base/convert_error.h"

#include <cmath>
#include <cstdlib>

namespace talvex::sales {

namespace {

using I128 = __int128;

// The most decimals a value keeps after a product; far below the cent, and room for 10^18 units.
constexpr int kCasasMax = 20;

// [[noreturn]] lets operator/ end on this call with no return after it.
[[noreturn]] void foraDoAlcance() {
    throw EConvertError(QStringLiteral("Valor decimal fora do intervalo permitido"));
}

// 10^38 is the largest power a signed 128-bit integer holds, so n above 38 throws.
I128 potencia10(int n) {
    I128 p = 1;
    for (int i = 0; i < n; ++i)
        if (__builtin_mul_overflow(p, I128(10), &p))
            foraDoAlcance();
    return p;
}

bool multiplicar(I128 a, I128 b, I128& r) {
    return !__builtin_mul_overflow(a, b, &r);
}

// a / d with halves away from zero.
I128 dividirArredondando(I128 a, I128 d) {
    I128 q = a / d;
    const I128 resto = a % d;
    const I128 r2 = resto < 0 ? -resto : resto;
    const I128 dd = d < 0 ? -d : d;
    // Comparing with dd - r2 avoids doubling r2, which could overflow. The sign comes from the
    // operands because q may be 0: -7 / 10 gives q = 0 and r2 = 7 >= 3, so the result is -1.
    if (r2 >= dd - r2)
        q += ((a < 0) != (d < 0)) ? -1 : 1;
    return q;
}

} // namespace

Decimal::Decimal(Currency value) : m_valor(value.raw()), m_casas(4) {
    // Raw 125000 stands for 12.5000 and ends as m_valor 125 with m_casas 1.
    while (m_casas > 0 && m_valor % 10 == 0) {
        m_valor /= 10;
        --m_casas;
    }
}

Decimal Decimal::fromString(const QString& text) {
    const QString t = text.trimmed();
    const auto invalido = [&] {
        return EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
    };
    int i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negativo = t[i++] == u'-';
    Decimal d;
    int digitos = 0;
    bool ponto = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (c.isDigit() && c.unicode() < 128) {
            I128 v = 0;
            if (!multiplicar(d.m_valor, 10, v) || __builtin_add_overflow(v, I128(c.unicode() - '0'), &v))
                foraDoAlcance();
            d.m_valor = v;
            ++digitos;
            if (ponto)
                ++d.m_casas;
        } else if ((c == u'.' || c == u',') && !ponto) {
            ponto = true;
        } else {
            // A second separator stops the scan too, so "1.234,5" is refused by the end-of-text
            // check below.
            break;
        }
    }
    if (digitos == 0)
        throw invalido();
    int expoente = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        expoente = t.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(expoente) > 60)
            throw invalido();
        i = int(t.size());
    }
    if (i != t.size())
        throw invalido();
    if (negativo)
        d.m_valor = -d.m_valor;
    // The exponent moves the decimal point: "1.5e3" has m_valor 15 and m_casas 1 - 3 = -2, which
    // the next step turns into 1500 with no decimals.
    d.m_casas -= expoente;
    if (d.m_casas < 0) {
        I128 v = 0;
        if (!multiplicar(d.m_valor, potencia10(-d.m_casas), v))
            foraDoAlcance();
        d.m_valor = v;
        d.m_casas = 0;
    }
    if (d.m_casas > kCasasMax * 2)
        d = d.arredondado(kCasasMax * 2);
    return d.normalizado();
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        foraDoAlcance();
    // Fifteen significant digits hide the binary tail: 0.1 + 0.2 becomes "0.3".
    return fromString(QString::number(value, 'g', 15));
}

Decimal Decimal::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        Decimal d;
        d.m_valor = value.toLongLong();
        return d;
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default: {
        const QString t = value.toString();
        // Blank text counts as 0 here, while fromString would refuse it.
        return t.trimmed().isEmpty() ? Decimal() : fromString(t);
    }
    }
}

Decimal Decimal::normalizado() const {
    Decimal d = *this;
    while (d.m_casas > 0 && d.m_valor % 10 == 0) {
        d.m_valor /= 10;
        --d.m_casas;
    }
    if (d.m_valor == 0)
        d.m_casas = 0;
    return d;
}

Decimal Decimal::arredondado(int casas) const {
    // Does not pad with zeros; comCasas does that. Rounding 2.345 to two decimals divides 2345 by
    // 10 and gives 235, that is 2.35.
    if (casas >= m_casas)
        return *this;
    Decimal d;
    d.m_valor = dividirArredondando(m_valor, potencia10(m_casas - casas));
    d.m_casas = casas;
    return d.normalizado();
}

Currency Decimal::arredondado() const {
    return arredondado(2).toCurrency();
}

Currency Decimal::toCurrency() const {
    const Decimal d = arredondado(4);
    I128 raw = 0;
    // 2.5 is 25 with one decimal, so raw is 25 * 10^3 = 25000. The range test must come before the
    // cast, which would cut off the high bits.
    if (!multiplicar(d.m_valor, potencia10(4 - d.m_casas), raw) || raw > I128(INT64_MAX) ||
        raw < I128(INT64_MIN))
        foraDoAlcance();
    return Currency::fromRaw(qint64(raw));
}

QString Decimal::toString() const {
    I128 v = m_valor < 0 ? -m_valor : m_valor;
    QString digitos;
    do {
        digitos.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    // At least one digit must stand before the point: 5 with two decimals becomes "005", then
    // "0.05".
    while (digitos.size() <= m_casas)
        digitos.prepend(u'0');
    if (m_casas > 0)
        digitos.insert(digitos.size() - m_casas, u'.');
    return m_valor < 0 ? QLatin1Char('-') + digitos : digitos;
}

double Decimal::toDouble() const {
    return toString().toDouble();
}

Decimal Decimal::comCasas(int casas) const {
    if (casas <= m_casas)
        return arredondado(casas);
    // Left unnormalised so that operator+ gets two integers at the same scale: 1.5 + 2.25 is 150 +
    // 225.
    Decimal d;
    if (!multiplicar(m_valor, potencia10(casas - m_casas), d.m_valor))
        foraDoAlcance();
    d.m_casas = casas;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int casas = std::max(a.m_casas, b.m_casas);
    const Decimal x = a.comCasas(casas), y = b.comCasas(casas);
    Decimal r;
    if (__builtin_add_overflow(x.m_valor, y.m_valor, &r.m_valor))
        foraDoAlcance();
    r.m_casas = casas;
    return r.normalizado();
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_valor = -d.m_valor;
    return d;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal x = a, y = b;
    Decimal r;
    // Drops digits far below the cent from the longer factor until the product fits.
    while (!multiplicar(x.m_valor, y.m_valor, r.m_valor)) {
        // arredondado also strips zeros, so each pass lowers a decimal count by at least one and
        // the loop ends; two whole numbers that overflow throw at once.
        if (x.m_casas >= y.m_casas && x.m_casas > 0)
            x = x.arredondado(x.m_casas - 1);
        else if (y.m_casas > 0)
            y = y.arredondado(y.m_casas - 1);
        else
            foraDoAlcance();
    }
    r.m_casas = x.m_casas + y.m_casas;
    if (r.m_casas > kCasasMax)
        r = r.arredondado(kCasasMax);
    return r.normalizado();
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.m_valor == 0)
        throw EConvertError(QStringLiteral("Divisão por zero"));
    // a.v / 10^a.c / (b.v / 10^b.c) = (a.v * 10^(k)) / b.v / 10^(casas), k = casas + b.c - a.c.
    for (int casas = std::max(kCasasMax, a.m_casas); casas >= 0; --casas) {
        const int k = casas + b.m_casas - a.m_casas;
        I128 n = a.m_valor;
        I128 d = b.m_valor;
        bool cabe = true;
        if (k >= 0) {
            // The k <= 38 test runs first because potencia10 would throw and end the search
            // instead of letting fewer decimals be tried. 1 / 3 fits on the first pass: 10^20 / 3
            // gives twenty threes.
            cabe = k <= 38 && multiplicar(n, potencia10(k), n);
        } else {
            cabe = -k <= 38 && multiplicar(d, potencia10(-k), d);
        }
        if (!cabe)
            continue;
        Decimal r;
        r.m_valor = dividirArredondando(n, d);
        r.m_casas = casas;
        return r.normalizado();
    }
    foraDoAlcance();
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Scale does not matter, as 1.5 equals 1.50, but a comparison can throw when the subtraction
    // overflows.
    const Decimal d = a - b;
    return d.m_valor <=> I128(0);
}

} // namespace talvex::sales
