#pragma once

#include <QString>
#include <QStringView>

enum class TRUVeCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

// Weighted-sum check digit: FEBRABAN modulo 11 (weights 2 to 9 from the right) by default, modulo 10 with the
// weights 1 to 2 starting at 2. Callers set Documento and the cycle, call Calcular and read the results.
class TRUVeCalcDigito {
public:
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    // Weight of the rightmost digit when it lies inside the cycle.
    int MultiplicadorAtual = 0;
    TRUVeCalcDigFormula FormulaDigito = TRUVeCalcDigFormula::frModulo11;
    QString Documento;

    int DigitoFinal() const { return m_digitoFinal; }
    int SomaDigitos() const { return m_somaDigitos; }
    int ModuloFinal() const { return m_moduloFinal; }

    void CalculoPadrao();
    // A character that is not a decimal digit raises ERUVeBoleto: weighing its character code would give a
    // digit the bank rejects.
    void Calcular();
    // The same over the digits of `first` followed by those of `second`, without making the text of both;
    // Documento is left as it is.
    void Calcular(QStringView first, QStringView second);

private:
    // The digit and remainder of the weighted sum, as the formula says.
    void finish(int sum);

    int m_digitoFinal = 0;
    int m_somaDigitos = 0;
    int m_moduloFinal = 0;
};

// The sum of the number's digits weighted from the rightmost one: `APrimeiro` there, a step a digit towards
// `AUltimo`, then from `APrimeiro` again. A character that is not a digit counts as -1.
int somaPonderada(QStringView ANumero, int APrimeiro, int AUltimo);

// The title-number digit of the banks that weigh it as Bradesco does: modulus 11 of the number with the
// weights 2 to 7 from the right, "P" for a remainder of 1 and "0" for none. A character that is not a digit
// weighs as -1.
QString DigitoModulo11P(QStringView ANumero);

// The modulus-10 digit with weights 2, 1 from the right, the digits of each product added ("0" for a sum
// that is a multiple of 10); a character that is not a digit adds nothing but takes its weight.
QString modulo10PesosDoisUm(QStringView texto);

// Modulus 11 of the number with the weights 2 to 9 from the right, "1" for no remainder and "0" for a
// remainder of 1, as the banks that never give a digit of 10 or 11 write it. A character that is not a digit
// raises ERUVeBoleto.
QString DigitoModulo11ZeroUm(QStringView ANumero);
