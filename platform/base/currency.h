#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

// Fixed-point money as the desktop programs keep it: a signed 64-bit count of ten-thousandths.
// Conversions from floating point round to the nearest ten-thousandth with ties to even, as the x87 unit does
// under its default rounding mode. A value outside the range (about ±922 337 203 685 477.5807), infinity or
// NaN, and a sum, product or quotient that leaves the range, raise EConvertError: never a wrapped amount.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    Currency(double value);      // NOLINT(google-explicit-constructor): reads like the original arithmetic
    Currency(long double value); // NOLINT
    constexpr Currency(int value) : m_raw(qint64(value) * Scale) {} // NOLINT
    constexpr Currency(qint64 value) = delete;

    static constexpr Currency fromRaw(qint64 raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    long double toLongDouble() const { return (long double)m_raw / Scale; }
    operator double() const { return toDouble(); } // NOLINT

    // Plain text with a dot and as many decimals as needed (at most four): "12.5", "-0.0001", "3".
    QString toString() const;

    Currency operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    Currency& operator+=(Currency o) {
        m_raw = checkedAdd(m_raw, o.m_raw);
        return *this;
    }
    Currency& operator-=(Currency o) {
        m_raw = checkedSub(m_raw, o.m_raw);
        return *this;
    }
    friend Currency operator+(Currency a, Currency b) { return fromRaw(checkedAdd(a.m_raw, b.m_raw)); }
    friend Currency operator-(Currency a, Currency b) { return fromRaw(checkedSub(a.m_raw, b.m_raw)); }
    // Products and quotients are rounded back to four decimals with ties to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, int b) {
        qint64 r = 0;
        if (__builtin_mul_overflow(a.m_raw, qint64(b), &r))
            outOfRange();
        return fromRaw(r);
    }

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }

private:
    [[noreturn]] static void outOfRange();
    static qint64 checkedAdd(qint64 a, qint64 b) {
        qint64 r = 0;
        if (__builtin_add_overflow(a, b, &r))
            outOfRange();
        return r;
    }
    static qint64 checkedSub(qint64 a, qint64 b) {
        qint64 r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            outOfRange();
        return r;
    }

    qint64 m_raw = 0;
};
