/*
 * Reads a price list's percentage and rescales the item prices from one percentage to another,
 * relying on the caller to remember which one they already carry.
 */
#include "commerce/quotes/orcamento_listas.h"

#include "commerce/dados_comuns.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"

namespace talvex::commerce {

double PercentualListaVenda(TDBConnection& conexao, const QString& lista) {
    QString coluna;
    if (lista == QLatin1String("V2"))
        coluna = QStringLiteral("PERCENT_VENDA2");
    else if (lista == QLatin1String("V3"))
        coluna = QStringLiteral("PERCENT_VENDA3");
    else
        return 0;
    // The column name comes from two fixed literals because an identifier cannot be bound; without
    // a row the scalar is null and gives 0.
    const QVariant v = conexao.ExecSQLScalar(
        QStringLiteral(R"(select COALESCE("%1", 0) from "PARAM_NF" order by "CODPARAM" limit 1)")
            .arg(coluna));
    return v.isNull() ? 0 : v.toDouble();
}

bool AplicarListaVenda(TDataSet& itens, double aplicado, double percentual) {
    if (percentual == aplicado || !itens.Active())
        return false;
    // With aplicado 10 and percentual 20, a price of 110 is multiplied by 1.2 / 1.1 and becomes
    // 120.
    const long double fator =
        (1 + static_cast<long double>(percentual) / 100) / (1 + static_cast<long double>(aplicado) / 100);
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        TField& preco = comum::campo(itens, "ITEMVEN_PRECO");
        // Four decimals, as the older screen keeps its money.
        preco.SetAsFloat(RoundTo(comum::numero(preco) * fator, -4));
        itens.Post();
    }
    return true;
}

} // namespace talvex::commerce
