/*
 * Decides from a column's name alone, in any letter case, whether a bound editor takes a negative
 * value and whether it holds a phone number.
 */
#include "platform/ui/regras_coluna.h"

#include <QRegularExpression>

namespace talvex::ui {

bool ColunaAceitaNegativo(const QString& coluna) {
    const QString c = coluna.toUpper();
    // Tested first, so these words win over the prefixes below: PERC_LUCRO may be negative, while
    // ESTOQUE_MIN misses this list and is refused by ESTOQUE_M. A name in neither list accepts
    // negatives.
    static const QRegularExpression comSinal(
        QStringLiteral("SALDO|MARGEM|LUCRO|DIFERENCA|AJUSTE|VARIACAO|^ESTOQUE(_ATUAL|_CONT)?$"));
    if (comSinal.match(c).hasMatch())
        return true;
    static const QRegularExpression semSinal(QStringLiteral(
        "^(VALOR|VLR|VL_|PRECO|CUSTO|QTDE|QTD|QUANT|PESO|LIMITE|SALARIO|INSALUBRIDADE|COMISSAO|DESCONTO|"
        "DESC_|ACRESCIMO|FRETE|SEGURO|TOTAL|SUBTOTAL|TAXA|ALIQ|PERC|JUROS|MULTA|MORA|TROCO|ENTRADA|"
        "ESTOQUE_M)|_(VALOR|PRECO|CUSTO|QTDE|QUANT|TOTAL)"));
    return !semSinal.match(c).hasMatch();
}

bool ColunaDeTelefone(const QString& coluna) {
    static const QRegularExpression telefone(
        QStringLiteral("^(TEL[0-9]*|TEL_.*|TELEFONE.*|FONE.*|CELULAR.*|FAX.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return telefone.match(coluna).hasMatch();
}

} // namespace talvex::ui
