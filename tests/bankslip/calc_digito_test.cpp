/*
 * Pins down the check-digit arithmetic with tables of texts and their expected sums, remainders
 * and digits. TRUVeCalcDigito is set up through its fields, run by Calcular and read back through
 * its result methods, while the free functions take a text and return the result at once. The
 * tables also show where the rules part: in the digit given for low remainders, and in whether a
 * character that is not a digit is refused, passed over or counted.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_calc_digito.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

struct DigitoCase {
    const char* name;
    const char* documento;
    // atual is the weight of the rightmost digit; with 0 the cycle starts at inicial. The name
    // final is allowed here because C++ reserves that word only in certain places.
    int inicial, final, atual;
    TRUVeCalcDigFormula formula;
    int soma, modulo, digito;
};

constexpr auto kMod11 = TRUVeCalcDigFormula::frModulo11;
constexpr auto kPIS = TRUVeCalcDigFormula::frModulo10PIS;
constexpr auto kMod10 = TRUVeCalcDigFormula::frModulo10;

// With modulo 11 and PIS the digit is 11 minus the remainder, and 0 when that gives 10 or 11. PIS
// also divides by 11, despite its name: 13 leaves 2 and gives 9. Modulo 10 adds the digits of each
// product, so 8 * 2 = 16 counts 7 and the digit is 3. A start inside the cycle runs on from there:
// "98765" from 4 takes 4, 5, 6, 7 and 2, in all 166.
const DigitoCase kDigitoCases[] = {
    {"barcode of 43 digits", "0019373700000001000500940144816060680935031", 2, 9, 0, kMod11, 712, 8, 3},
    {"modulo 10 field", "001905009", 1, 2, 2, kMod10, 25, 5, 5},
    {"empty modulo 11", "", 2, 9, 0, kMod11, 0, 0, 0},
    {"empty PIS", "", 2, 9, 0, kPIS, 0, 0, 0},
    {"empty modulo 10", "", 1, 2, 2, kMod10, 0, 0, 0},
    {"remainder 1 gives 0", "06", 2, 9, 0, kMod11, 12, 1, 0},
    {"PIS remainder 1 gives 0", "06", 2, 9, 0, kPIS, 12, 1, 0},
    {"PIS remainder 2", "15", 2, 9, 0, kPIS, 13, 2, 9},
    {"equal weights", "1111", 3, 3, 0, kMod11, 12, 1, 0},
    // Rightmost 9, then 8 ... 2, then 9 again; the current weight does not apply downwards.
    {"descending cycle", "1000000001", 9, 2, 5, kMod11, 17, 6, 5},
    {"current weight outside the cycle", "11", 1, 2, 7, kMod10, 3, 3, 7},
    {"product 10 counts 1", "5", 1, 2, 2, kMod10, 1, 1, 9},
    {"product 16 counts 7", "8", 1, 2, 2, kMod10, 7, 7, 3},
    // Weights 2 to 7: a wallet and nosso número, more than two cycles, a start inside the cycle and at its
    // end.
    {"weights 2 to 7", "0900000000001", 2, 7, 0, kMod11, 65, 10, 1},
    {"weights 2 to 7, all places", "0912345678901", 2, 7, 0, kMod11, 275, 0, 0},
    {"weights 2 to 7 from the middle", "9876543210987654321", 2, 7, 5, kMod11, 426, 8, 3},
    {"weights 2 to 7 from the last", "1234567", 2, 7, 7, kMod11, 126, 5, 6},
    {"PIS weights 2 to 7", "98765", 2, 7, 4, kPIS, 166, 1, 0},
};

TEST(CalcDigitoTest, WeightedSumsRemaindersAndDigits) {
    // One object serves all rows, so Calcular must start each sum afresh and not add to the
    // previous one.
    TRUVeCalcDigito calc;
    for (const auto& c : kDigitoCases) {
        calc.Documento = QString::fromLatin1(c.documento);
        calc.MultiplicadorInicial = c.inicial;
        calc.MultiplicadorFinal = c.final;
        calc.MultiplicadorAtual = c.atual;
        calc.FormulaDigito = c.formula;
        calc.Calcular();
        EXPECT_EQ(calc.SomaDigitos(), c.soma) << c.name;
        EXPECT_EQ(calc.ModuloFinal(), c.modulo) << c.name;
        EXPECT_EQ(calc.DigitoFinal(), c.digito) << c.name;
    }
}

// Two parts weigh as their joined text, wherever the cut falls inside a cycle.
TEST(CalcDigitoTest, TwoPartsWeighAsTheirJoinedText) {
    // Twenty digits pass through more than two full cycles of either length.
    const QString documento = QStringLiteral("09876543210987654321");
    for (const auto& [inicial, final] : {std::pair{2, 7}, std::pair{2, 9}})
        for (int atual : {0, 4})
            for (qsizetype cut = 0; cut <= documento.size(); ++cut) {
                TRUVeCalcDigito joined, parts;
                for (TRUVeCalcDigito* c : {&joined, &parts}) {
                    c->MultiplicadorInicial = inicial;
                    c->MultiplicadorFinal = final;
                    c->MultiplicadorAtual = atual;
                }
                joined.Documento = documento;
                joined.Calcular();
                // The left part must go on with the weight that follows the right part's last one.
                // With weights 2 to 7, start 0 and four digits on the right, those take 2 to 5 and
                // the left part begins at 6.
                parts.Calcular(QStringView(documento).left(cut), QStringView(documento).mid(cut));
                EXPECT_EQ(parts.SomaDigitos(), joined.SomaDigitos()) << inicial << final << atual << cut;
                EXPECT_EQ(parts.DigitoFinal(), joined.DigitoFinal()) << inicial << final << atual << cut;
            }
}

TEST(CalcDigitoTest, StandardSettingIsRestoredWithoutTouchingTheDocument) {
    TRUVeCalcDigito calc;
    calc.Documento = QStringLiteral("001905009");
    // All four settings differ from the standard ones, so a setting that is not restored shows up.
    calc.MultiplicadorInicial = 1;
    calc.MultiplicadorFinal = 2;
    calc.MultiplicadorAtual = 2;
    calc.FormulaDigito = TRUVeCalcDigFormula::frModulo10;
    calc.CalculoPadrao();
    EXPECT_EQ(calc.MultiplicadorInicial, 2);
    EXPECT_EQ(calc.MultiplicadorFinal, 9);
    EXPECT_EQ(calc.MultiplicadorAtual, 0);
    EXPECT_EQ(calc.FormulaDigito, TRUVeCalcDigFormula::frModulo11);
    EXPECT_EQ(calc.Documento, QStringLiteral("001905009"));
}

TEST(CalcDigitoTest, NonDigitIsRefusedRatherThanWeighed) {
    TRUVeCalcDigito calc;
    calc.Documento = QStringLiteral("0123-4");
    try {
        calc.Calcular();
        FAIL() << "a hyphen was weighed";
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("0123-4"))) << e.Message().toStdString();
    }
    // The digit 4 stands to the right of the hyphen, yet no partial sum may remain after the
    // refusal.
    EXPECT_EQ(calc.SomaDigitos(), 0);
}

TEST(CalcDigitoTest, ModuloTenTwoOneAddsProductDigitsAndLetsOtherCharactersKeepTheirWeight) {
    // Weights alternate 2 and 1 from the right. "13" gives 7 and digit 3, while "1-3" gives 8 and
    // digit 2, because the hyphen uses up a weight instead of being dropped.
    const struct {
        const char* texto;
        const char* digito;
    } casos[] = {
        {"123", "0"}, // 6 + 2 + 2
        {"91", "9"},  // 2 + 9
        {"19", "0"},  // 18 counts as 9, + 1
        {"13", "3"},  // 6 + 1
        {"1-3", "2"}, // 6 + 2: the dash takes the weight 1
        {"1 3", "2"}, // a blank likewise
        {"", "0"},    // nothing to weigh
    };
    for (const auto& c : casos)
        EXPECT_EQ(modulo10PesosDoisUm(QString::fromLatin1(c.texto)), QLatin1String(c.digito)) << c.texto;
}

TEST(CalcDigitoTest, ModuloElevenZeroOneSwapsTheDigitsOfTheLowRemainders) {
    // Unlike Calcular, which gives 0 for remainders 0 and 1, this rule gives 1 for remainder 0 and
    // 0 for remainder 1. Remainder 10 also gives 1, so two remainders share that digit.
    const struct {
        const char* texto;
        const char* digito;
    } casos[] = {
        {"0", "1"},         // no remainder
        {"6", "0"},         // 12: remainder 1
        {"5", "1"},         // 10: remainder 10, 11 - 10
        {"1", "9"},         // 2
        {"123456789", "7"}, // 202: the weight goes back to 2 after 9
    };
    for (const auto& c : casos)
        EXPECT_EQ(DigitoModulo11ZeroUm(QString::fromLatin1(c.texto)), QLatin1String(c.digito)) << c.texto;
    // Here a hyphen is refused, whereas the modulo 10 function above lets it pass.
    EXPECT_THROW(DigitoModulo11ZeroUm(u"12-3"), ERUVeBoleto);
}

TEST(CalcDigitoTest, WeightedSumCyclesEitherWayFromTheRightmostDigit) {
    // The result is the bare sum, without remainder or digit. A first weight above the last one
    // makes the cycle run downwards. The sums are written from the rightmost digit, except for
    // "12", which is written from the left: 1 * 3 + 2 * 2 = 7.
    const struct {
        const char* texto;
        int primeiro, ultimo, soma;
    } casos[] = {
        {"1111111111", 2, 9, 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 2 + 3}, // back to 2 after 9
        {"1111111111", 9, 2, 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 9 + 8}, // down, back to 9 after 2
        {"1111111", 2, 7, 2 + 3 + 4 + 5 + 6 + 7 + 2},
        {"12", 2, 13, 1 * 3 + 2 * 2},
        {"1a1", 2, 9, 2 - 3 + 4}, // a letter counts as -1 and takes its weight
        {"", 2, 9, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(somaPonderada(QString::fromLatin1(c.texto), c.primeiro, c.ultimo), c.soma)
            << c.texto << " " << c.primeiro << ".." << c.ultimo;
}

} // namespace
