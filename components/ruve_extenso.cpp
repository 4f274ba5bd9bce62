/*
 * Writes whole numbers and amounts of money in Portuguese words. A number is cut into groups of
 * three digits, each nonzero group is worded on its own and given its scale name, and the groups
 * are joined from the highest to the lowest. Texto rounds the amount to cents, sends the whole
 * part and the cents separately through NumeroPorExtenso and appends the currency names.
 * ValorPorExtenso does the same with the default names.
 */
#include "components/ruve_extenso.h"

#include "platform/base/eruve_exception.h"

#include <QStringList>

namespace {

// Indexed by the number itself, 0 to 19. The empty first entry only keeps the positions aligned,
// since a zero is never looked up.
const char* const kUnits[] = {"",         "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                              "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                              "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit. The first two entries stay empty because 1 to 19 are taken whole from
// kUnits.
const char* const kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Scale {
    const char* one;
    const char* many;
};
// Index 0 is the units group; "mil" has no singular form of its own.
const Scale kScales[] = {
    {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// 1..999
QString group(int n) {
    // Exactly one hundred is "cem"; "cento" serves only with something after it, as in 101, "cento
    // e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << u(kHundreds[n / 100]);
    const int rest = n % 100;
    // Within a group all parts join with "e": 342 gives "trezentos", "quarenta" and "dois", so
    // "trezentos e quarenta e dois".
    if (rest >= 20) {
        parts << u(kTens[rest / 10]);
        if (rest % 10)
            parts << u(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << u(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

} // namespace

QString TRUVeExtenso::NumeroPorExtenso(qint64 numero) {
    if (numero < 0 || numero > Q_INT64_C(999999999999999))
        throw ERUVeException(QStringLiteral("Valor fora do intervalo permitido para escrita por extenso."));
    if (numero == 0)
        return QStringLiteral("zero");
    // The lowest group comes first: 1002500 becomes 500, 2, 1, 0, 0. The upper limit checked above
    // is what keeps five groups enough.
    int groups[5] = {};
    for (int i = 0; i < 5; ++i) {
        groups[i] = int(numero % 1000);
        numero /= 1000;
    }
    // The search stops inside the array because zero has already returned, so at least one group
    // is nonzero.
    int lowest = 0;
    while (groups[lowest] == 0)
        ++lowest;
    QString out;
    for (int i = 4; i >= 0; --i) {
        const int g = groups[i];
        if (g == 0)
            continue;
        QString words;
        if (i == 1 && g == 1)
            words = u(kScales[1].one); // "mil", never "um mil"
        else if (i == 0)
            words = group(g);
        else
            words = group(g) + QLatin1Char(' ') + u(g == 1 ? kScales[i].one : kScales[i].many);
        if (!out.isEmpty()) {
            // The last group joins with "e" when it is below a hundred or a round hundred ("mil e cem",
            // "dois mil e vinte"); other groups follow with a blank.
            const bool joinE = i == lowest && (g < 100 || g % 100 == 0);
            out += joinE ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        out += words;
    }
    return out;
}

QString TRUVeExtenso::ValorPorExtenso(Currency valor) {
    TRUVeExtenso e;
    e.Valor = valor;
    return e.Texto();
}

QString TRUVeExtenso::Texto() const {
    if (Valor.raw() < 0)
        throw ERUVeException(QStringLiteral("Valor negativo não pode ser escrito por extenso."));
    // Round half up to whole cents; the raw value is in ten-thousandths.
    const qint64 cents = (Valor.raw() + 50) / 100;
    // For 123.4567 the raw value 1234567 gives 12346 cents, that is 123 whole and 46 cents.
    const qint64 whole = cents / 100;
    const int cent = int(cents % 100);
    if (whole > Q_INT64_C(999999999999999))
        throw ERUVeException(QStringLiteral("Valor fora do intervalo permitido para escrita por extenso."));

    QString out;
    if (whole > 0) {
        out = NumeroPorExtenso(whole);
        // Round millions and above take "de": "um milhão de reais".
        const bool de = whole >= 1000000 && whole % 1000000 == 0;
        out += de ? QStringLiteral(" de ") : QStringLiteral(" ");
        out += whole == 1 ? StrMoeda : StrMoedas;
    }
    if (cent > 0) {
        // An amount below one whole unit is written with the cents alone: 0.50 is "cinquenta
        // centavos".
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += NumeroPorExtenso(cent) + QLatin1Char(' ') + (cent == 1 ? StrCentavo : StrCentavos);
    }
    // Reached also by amounts that round down to nothing, such as 0.0049.
    if (out.isEmpty())
        out = QStringLiteral("zero ") + StrMoedas;
    return out;
}
