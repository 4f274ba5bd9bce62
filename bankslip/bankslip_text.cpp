/*
 * Brings numbers, amounts and letters into the forms that slip fields need: sized numbers, rounded
 * amounts, two-digit codes, capitals and a check digit. The functions keep no state between calls
 * apart from the constant tables of twoDigitCode. Rounding takes a half to the even neighbour in
 * two ways: roundABNT works on floating point with a tolerance, while currencyToCents works on
 * whole numbers and also serves roundABNTCurrency.
 */
#include "bankslip/bankslip_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace talvex::bankslip {

QString fitNumberToBankSize(const QString& value, int size) {
    // Digits of the bank's size are that form already: kept as they are, without a copy.
    if (size > 0 && value.size() == size && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
            // Compared by code unit so that only 0 to 9 count; digits of other scripts do not take
            // this shortcut.
            return c.unicode() >= '0' && c.unicode() <= '9';
        }))
        return value;
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    // Text that is no number, a number too large for 64 bits, zero and negatives come back exactly
    // as given, outer spaces included.
    if (!ok || number <= 0)
        return value;
    // A bank without a size for the field keeps the number unpadded rather than blanking it.
    if (size <= 0)
        return QString::number(number);
    return fitLeft(QString::number(number), size);
}

double roundABNT(long double value, int decimals) {
    // Binary fractions seldom hit a half exactly, so a remainder this close to 0.5 counts as one.
    // With two decimals 2.345 gives 234.5 and stays at 2.34, as 234 is even, while 2.355 gives
    // 235.5 and rises to 2.36. Working on the absolute value makes -2.355 mirror it as -2.36.
    constexpr long double tolerance = 0.00001L;
    const bool negative = value < 0;
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = std::fabs(value) * scale;
    long double whole = std::floor(scaled);
    const long double rest = scaled - whole;
    if (rest > 0.5L + tolerance)
        whole += 1;
    else if (std::fabs(rest - 0.5L) <= tolerance && std::fmod(whole, 2.0L) != 0)
        whole += 1;
    const long double result = whole / scale;
    return double(negative ? -result : result);
}

// The raw value counts ten-thousandths, so 100 of them make a cent. Raw 23450 gives 234 cents with
// 50 left and stays, as 234 is even; raw 23550 goes from 235 to 236. The sign is put back at the
// end.
qint64 currencyToCents(const Currency& value) {
    const qint64 raw = value.raw();
    const qint64 magnitude = raw < 0 ? -raw : raw;
    qint64 cents = magnitude / 100;
    const qint64 rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && cents % 2 != 0))
        ++cents;
    return raw < 0 ? -cents : cents;
}

Currency roundABNTCurrency(const Currency& value) {
    return Currency::fromRaw(currencyToCents(value) * 100);
}

QString twoDigitCode(int code) {
    // Texts over static memory: a copy given to every title read counts no reference.
    static const std::array<char16_t, 200> digits = [] {
        std::array<char16_t, 200> d{};
        for (int i = 0; i < 100; ++i) {
            d[std::size_t(2 * i)] = char16_t(u'0' + i / 10);
            d[std::size_t(2 * i + 1)] = char16_t(u'0' + i % 10);
        }
        return d;
    }();
    // Each text points into digits without copying it, so that array must be filled first and must
    // neither move nor change afterwards.
    static const std::array<QString, 100> codes = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i)
            t[std::size_t(i)] =
                QString::fromRawData(reinterpret_cast<const QChar*>(digits.data() + 2 * i), 2);
        return t;
    }();
    if (code >= 0 && code < 100)
        return codes[std::size_t(code)];
    // Outside 0 to 99 the result is not two digits wide by rule: 100 gives "100".
    return QString::number(code);
}

// Only a to z change, so accented letters stay as they are: "ção" becomes "çãO".
QString upperAsciiLetters(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// Weights 2 and 1 alternate from the right, and a product above 9 loses 9, which equals adding its
// two digits. For "1237": 14 becomes 5, then 3, 4 and 1 make 13, and the digit is 7. The last
// remainder turns a 10 into 0. The input must hold digits only, as digitValue gives -1 for
// anything else; an empty one yields "0".
QString modulus10Digit(QStringView number) {
    int soma = 0, peso = 2;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        const int p = number.at(i).digitValue() * peso;
        soma += p > 9 ? p - 9 : p;
        peso = peso == 2 ? 1 : 2;
    }
    return QString::number((10 - soma % 10) % 10);
}

} // namespace talvex::bankslip
