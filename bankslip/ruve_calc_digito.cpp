#include "bankslip/ruve_calc_digito.h"

#include "bankslip/bankslip_exceptions.h"

void TRUVeCalcDigito::CalculoPadrao() {
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = TRUVeCalcDigFormula::frModulo11;
}

void TRUVeCalcDigito::Calcular() {
    Calcular(Documento, QStringView());
}

void TRUVeCalcDigito::Calcular(QStringView first, QStringView second) {
    m_somaDigitos = 0;
    m_digitoFinal = 0;
    m_moduloFinal = 0;

    unsigned notDigit = 0;
    for (const QChar ch : first)
        notDigit |= unsigned(unsigned(ch.unicode()) - u'0' > 9);
    for (const QChar ch : second)
        notDigit |= unsigned(unsigned(ch.unicode()) - u'0' > 9);
    if (notDigit)
        throw ERUVeBoleto(
            QStringLiteral("Cálculo de dígito verificador: \"%1\" contém caractere não numérico")
                .arg(first.toString() + second.toString()));

    const bool ascending = MultiplicadorInicial <= MultiplicadorFinal;
    int weight = (MultiplicadorAtual >= MultiplicadorInicial && MultiplicadorAtual <= MultiplicadorFinal)
                     ? MultiplicadorAtual
                     : MultiplicadorInicial;
    int sum = 0;
    if (FormulaDigito != TRUVeCalcDigFormula::frModulo10 && MultiplicadorInicial == 2 &&
        MultiplicadorFinal == 7) {
        // Weights 2 to 7 from the right, as several banks weigh their numbers: six digits a step.
        int place = weight - 2;
        const auto weighCycle = [&](QStringView part) {
            const char16_t* p = part.utf16();
            qsizetype i = part.size();
            for (; i > 0 && place != 0; place = place == 5 ? 0 : place + 1)
                sum += (p[--i] - u'0') * (place + 2);
            for (; i >= 6; i -= 6)
                sum += (p[i - 1] - u'0') * 2 + (p[i - 2] - u'0') * 3 + (p[i - 3] - u'0') * 4 +
                       (p[i - 4] - u'0') * 5 + (p[i - 5] - u'0') * 6 + (p[i - 6] - u'0') * 7;
            for (; i > 0; place = place == 5 ? 0 : place + 1)
                sum += (p[--i] - u'0') * (place + 2);
        };
        weighCycle(second);
        weighCycle(first);
        return finish(sum);
    }
    // From the rightmost digit: the second part first, then the first.
    const auto weigh = [&](QStringView part) {
        for (qsizetype i = part.size() - 1; i >= 0; --i) {
            int product = (part[i].unicode() - '0') * weight;
            if (FormulaDigito == TRUVeCalcDigFormula::frModulo10 && product > 9)
                product = product / 10 + product % 10;
            sum += product;
            if (ascending) {
                if (++weight > MultiplicadorFinal)
                    weight = MultiplicadorInicial;
            } else if (--weight < MultiplicadorFinal) {
                weight = MultiplicadorInicial;
            }
        }
    };
    weigh(second);
    weigh(first);
    finish(sum);
}

void TRUVeCalcDigito::finish(int sum) {
    m_somaDigitos = sum;

    switch (FormulaDigito) {
    case TRUVeCalcDigFormula::frModulo11:
        m_moduloFinal = sum % 11;
        m_digitoFinal = m_moduloFinal <= 1 ? 0 : 11 - m_moduloFinal;
        break;
    case TRUVeCalcDigFormula::frModulo10PIS:
        m_moduloFinal = sum % 11;
        m_digitoFinal = 11 - m_moduloFinal;
        if (m_digitoFinal >= 10)
            m_digitoFinal = 0;
        break;
    case TRUVeCalcDigFormula::frModulo10:
        m_moduloFinal = sum % 10;
        m_digitoFinal = 10 - m_moduloFinal;
        if (m_digitoFinal == 10)
            m_digitoFinal = 0;
        break;
    }
}

int somaPonderada(QStringView ANumero, int APrimeiro, int AUltimo) {
    int soma = 0, peso = APrimeiro;
    const int passo = AUltimo > APrimeiro ? 1 : -1;
    for (qsizetype i = ANumero.size() - 1; i >= 0; --i) {
        soma += ANumero.at(i).digitValue() * peso;
        peso = peso == AUltimo ? APrimeiro : peso + passo;
    }
    return soma;
}

QString DigitoModulo11P(QStringView ANumero) {
    const int resto = somaPonderada(ANumero, 2, 7) % 11;
    return resto == 1 ? QStringLiteral("P") : QString::number(resto == 0 ? 0 : 11 - resto);
}

QString modulo10PesosDoisUm(QStringView texto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        const QChar c = texto.at(i);
        if (c.isDigit()) {
            const int p = c.digitValue() * peso;
            soma += p / 10 + p % 10;
        }
        peso = peso == 2 ? 1 : 2;
    }
    const int r = soma % 10;
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString DigitoModulo11ZeroUm(QStringView ANumero) {
    TRUVeCalcDigito calc;
    calc.Calcular(ANumero, QStringView());
    const int resto = calc.ModuloFinal();
    return resto == 0 ? QStringLiteral("1") : resto == 1 ? QStringLiteral("0") : QString::number(11 - resto);
}
