#include "platform/base/rounding.h"

#include <cmath>

namespace {

// Integer powers by repeated multiplication, reciprocal for negative exponents, as IntPower does.
long double intPower(long double base, int exponent) {
    long double r = 1.0L;
    for (int i = 0, n = exponent < 0 ? -exponent : exponent; i < n; ++i)
        r *= base;
    return exponent < 0 ? 1.0L / r : r;
}

// The unit's default rounding mode is to nearest with ties to even.
long double roundEven(long double v) {
    return std::nearbyintl(v);
}

long double truncAway(long double v) {
    return std::truncl(v < 0 ? v - 0.5L : v + 0.5L);
}

// Decimal positions are reached by multiplying with the exact power of ten (10^2, not the inexact 0.01), so
// that a value exactly on a tie stays on it.
long double scaled(long double value, int digit) {
    return digit < 0 ? value * intPower(10.0L, -digit) : value / intPower(10.0L, digit);
}

long double unscaled(long double value, int digit) {
    return digit < 0 ? value / intPower(10.0L, -digit) : value * intPower(10.0L, digit);
}

} // namespace

long double RoundTo(long double value, int digit) {
    return unscaled(roundEven(scaled(value, digit)), digit);
}

double RoundTo(double value, int digit) {
    return double(RoundTo((long double)value, digit));
}

long double SimpleRoundTo(long double value, int digit) {
    return unscaled(truncAway(scaled(value, digit)), digit);
}

double SimpleRoundTo(double value, int digit) {
    return double(SimpleRoundTo((long double)value, digit));
}

double RoundHalfEven(long double value, int decimals) {
    return double(RoundTo(value, -decimals));
}

double RoundHalfAwayFromZero(long double value, int decimals) {
    return double(SimpleRoundTo(value, -decimals));
}
