#include "bankslip/ruve_calc_digito.h"

#include "bankslip/bankslip_exceptions.h"

void TRUVeCalcDigito::CalculoPadrao() {
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = TRUVeCalcDigFormula::frModulo11;
}

void TRUVeCalcDigito::Calcular() {
    m_somaDigitos = 0;
    m_digitoFinal = 0;
    m_moduloFinal = 0;

    for (const QChar ch : Documento) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw ERUVeBoleto(
                QStringLiteral("Cálculo de dígito verificador: \"%1\" contém caractere não numérico")
                    .arg(Documento));
    }

    const bool ascending = MultiplicadorInicial <= MultiplicadorFinal;
    int weight = (MultiplicadorAtual >= MultiplicadorInicial && MultiplicadorAtual <= MultiplicadorFinal)
                     ? MultiplicadorAtual
                     : MultiplicadorInicial;
    int sum = 0;
    for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
        int product = (Documento.at(i).unicode() - '0') * weight;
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
