/*
 * Checks how TRUVeExtenso writes amounts and whole numbers out in Portuguese words. A table covers
 * the static call with its default currency; a second test sets other currency names on an object,
 * then tries rounding and both ends of the accepted range.
 */
#include "platform/base/eruve_exception.h"
#include "components/ruve_extenso.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

// The cases pin the joining rules. The last group takes "e" when it is below 100 or a round
// hundred (1001, 1100), but not in 1234. "Mil" stands without "um", and "de" comes before the
// currency only when nothing follows the millions or higher groups.
TEST(Extenso, AmountsAcrossTheMagnitudes) {
    struct Case {
        double valor;
        const char* texto;
    };
    const Case cases[] = {
        {0, "zero reais"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1, "um real"},
        {1.01, "um real e um centavo"},
        {2, "dois reais"},
        {15, "quinze reais"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {110.10, "cento e dez reais e dez centavos"},
        {999, "novecentos e noventa e nove reais"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {2000, "dois mil reais"},
        {16017, "dezesseis mil e dezessete reais"},
        {999999.99,
         "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000000, "um milhão de reais"},
        {1000001, "um milhão e um reais"},
        {1001000, "um milhão e mil reais"},
        {1200000, "um milhão e duzentos mil reais"},
        {2500000.25, "dois milhões e quinhentos mil reais e vinte e cinco centavos"},
        {1000000000, "um bilhão de reais"},
        {3000000000000.0, "três trilhões de reais"},
        {14300000000.0, "quatorze bilhões e trezentos milhões de reais"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRUVeExtenso::ValorPorExtenso(Currency(c.valor)), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(Extenso, CurrencyNamesRoundingAndRange) {
    TRUVeExtenso e;
    e.StrMoeda = "dólar";
    e.StrMoedas = "dólares";
    // Currency keeps four decimals, so 1.999 arrives unrounded and Texto has to round to cents
    // before it splits off the whole part.
    e.Valor = Currency(1.999); // rounds to two reais, not one real and 99.9 cents
    EXPECT_EQ(e.Texto(), QStringLiteral("dois dólares"));
    e.Valor = Currency(1);
    // The same object now gives the singular, so the words follow the current Valor.
    EXPECT_EQ(e.Texto(), QStringLiteral("um dólar"));

    EXPECT_THROW(TRUVeExtenso::ValorPorExtenso(Currency(-0.01)), ERUVeException);
    // This is one more than the largest number accepted, 999 trillion and so on, which is spelled
    // out below.
    EXPECT_THROW(TRUVeExtenso::NumeroPorExtenso(Q_INT64_C(1000000000000000)), ERUVeException);
    EXPECT_EQ(TRUVeExtenso::NumeroPorExtenso(Q_INT64_C(999999999999999)),
              QStringLiteral("novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões "
                             "novecentos e noventa e nove milhões novecentos e noventa e nove mil "
                             "novecentos e noventa e nove"));
}
