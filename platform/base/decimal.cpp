/*
 * Parses, converts and prints decimals held as a 128-bit count of ten-billionths. Text is split at
 * the point and built digit by digit into that count, and writing reverses the path with integer
 * arithmetic, so neither way passes through a double. Converters registered when the program loads
 * let QVariant turn the type into a double or a string.
 */
#include "platform/base/decimal.h"

#include <QMetaType>
#include <cmath>

namespace {

constexpr __int128 potencia(int n) {
    __int128 r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

constexpr __int128 kEscala = potencia(DecimalExato::Casas);
// Twenty-six digits before the point keep the ten-billionths well within the 128 bits.
constexpr int kDigitosInteiros = 26;

bool digitos(QStringView s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The conversions QVariant uses when a field of a document holds one (the general writing rules).
const bool kConversoes = [] {
    QMetaType::registerConverter<DecimalExato, double>([](const DecimalExato& d) { return double(d); });
    QMetaType::registerConverter<DecimalExato, QString>(
        [](const DecimalExato& d) { return d.texto(DecimalExato::Casas); });
    return true;
}();

} // namespace

// Infinity and NaN leave the amount at zero; no error is raised.
DecimalExato::DecimalExato(double v) {
    if (!std::isfinite(v))
        return;
    FValor = static_cast<__int128>(std::round(v * double(kEscala)));
}

bool DecimalExato::inteiro() const {
    return FValor % kEscala == 0;
}

DecimalExato::operator double() const {
    // Whole part and fraction apart, so that the whole part loses nothing it can keep.
    const __int128 inteira = FValor / kEscala;
    // Division truncates toward zero, so both parts carry the sign: -1.5 splits into -1 and -0.5,
    // and their sum is right.
    const __int128 fracao = FValor % kEscala;
    return double(inteira) + double(fracao) / double(kEscala);
}

std::optional<DecimalExato> DecimalExato::dePartes(bool negativo, QStringView inteira, QStringView fracao) {
    if ((inteira.isEmpty() && fracao.isEmpty()) || !digitos(inteira) || !digitos(fracao))
        return std::nullopt;
    // Leading zeros are dropped first so that they don't count toward the digit limit.
    while (inteira.size() > 1 && inteira.front() == QLatin1Char('0'))
        inteira = inteira.mid(1);
    if (inteira.size() > kDigitosInteiros)
        return std::nullopt;
    __int128 v = 0;
    for (QChar c : inteira)
        v = v * 10 + (c.unicode() - '0');
    // Missing places are filled with zeros: "1.5" becomes 15000000000.
    for (int i = 0; i < Casas; ++i)
        v = v * 10 + (i < fracao.size() ? fracao[i].unicode() - '0' : 0);
    // The eleventh place alone decides the rounding. It acts on the magnitude, before the sign is
    // applied, which makes it half away from zero: "-0.00000000005" becomes -1 ten-billionth.
    if (fracao.size() > Casas && fracao[Casas].unicode() >= '5')
        ++v;
    DecimalExato d;
    d.FValor = negativo ? -v : v;
    return d;
}

// Only the first point splits the text, so a second one lands in the fraction and is refused as a
// non-digit, as is a plus sign. "5." and ".5" are accepted, "." is not.
std::optional<DecimalExato> DecimalExato::deTexto(QStringView texto) {
    QStringView s = texto.trimmed();
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo)
        s = s.mid(1);
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    return dePartes(negativo, ponto < 0 ? s : s.left(ponto), ponto < 0 ? QStringView() : s.mid(ponto + 1));
}

int DecimalExato::escrever(char* buf, int casas, char separador) const {
    casas = casas < 0 ? 0 : casas > Casas ? Casas : casas;
    const auto divisor = static_cast<unsigned __int128>(potencia(Casas - casas));
    const bool negativo = FValor < 0;
    const auto absoluto =
        negativo ? static_cast<unsigned __int128>(-FValor) : static_cast<unsigned __int128>(FValor);
    unsigned __int128 q = absoluto / divisor;
    // With two places 2.345 leaves q = 234 and a remainder of exactly half the divisor, so it
    // becomes 235, written "2.35".
    if ((absoluto % divisor) * 2 >= divisor)
        ++q;
    char invertido[48];
    int n = 0;
    // A minus only before a number that is not zero once rounded.
    const bool sinal = negativo && q != 0;
    // Digits come out last first. The loop runs until there are casas + 1 of them, so 0.05 with
    // two places yields 5, 0, 0 and reads "0.05", with a zero before the point.
    do {
        invertido[n++] = char('0' + int(q % 10));
        q /= 10;
    } while (q != 0 || n <= casas);
    int k = 0;
    if (sinal)
        buf[k++] = '-';
    for (int i = n - 1; i >= 0; --i) {
        buf[k++] = invertido[i];
        if (i == casas && casas > 0)
            buf[k++] = separador;
    }
    return k;
}

// The buffer has no terminating zero, so the returned length must be used.
QString DecimalExato::texto(int casas, QChar separador) const {
    char buf[48];
    const int n = escrever(buf, casas, char(separador.unicode()));
    return QString::fromLatin1(buf, n);
}
