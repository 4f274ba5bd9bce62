/*
 * Turns the typed text of one part of a split payment into a Currency. ValorParteIntegrado takes
 * the part's messages from nomes and lets ValorDigitado read the amount; text that yields no
 * amount is refused or counted as zero, and text that does must still pass a strict pattern.
 */
#include "finance/integrado.h"

#include "finance/finance_exceptions.h"
#include "finance/quitar_receber.h"

#include <QRegularExpression>

namespace talvex::finance {

namespace {

struct NomeParte {
    const char* vazio;
    const char* nome;
};

NomeParte nomes(TParteIntegrado p) {
    switch (p) {
    case TParteIntegrado::piDinheiro:
        return {"Informe o valor em Dinheiro!", "Dinheiro"};
    case TParteIntegrado::piCheque:
        return {"Informe o valor em Cheque!", "Cheque"};
    case TParteIntegrado::piCartaoCredito:
        return {"Informe o valor em Cartão Crédito!", "Cartão Crédito"};
    case TParteIntegrado::piCartaoDebito:
        break;
    }
    return {"Informe o valor em Cartão Débito!", "Cartão Débito"};
}

} // namespace

Currency ValorParteIntegrado(TParteIntegrado parte, const QString& texto, bool obrigatorio) {
    const NomeParte n = nomes(parte);
    const std::optional<Currency> valor = ValorDigitado(texto);
    const QString naoNumero = QStringLiteral("O valor em %1 não é um número. Digite, por exemplo, 30,00.")
                                  .arg(QString::fromUtf8(n.nome));
    if (!valor) {
        if (obrigatorio)
            throw EFinanceiro(QString::fromUtf8(n.vazio));
        // Only blanks count as zero; "abc" is reported even for an optional part.
        if (!texto.trimmed().isEmpty())
            throw EFinanceiro(naoNumero);
        return {};
    }
    // Digits with the thousands dots and one decimal comma, as the amounts are shown.
    static const QRegularExpression numero(
        QStringLiteral(R"(^\s*(R\$\s*)?([0-9]{1,3}(\.[0-9]{3})+|[0-9]+)(,[0-9]*)?\s*$)"));
    // The raw text is tested, not the amount already read: "R$ 1.234,56" and "30" pass, while
    // "1.5", "-30" and "12a" are refused.
    if (!numero.match(texto).hasMatch())
        throw EFinanceiro(naoNumero);
    return *valor;
}

} // namespace talvex::finance
