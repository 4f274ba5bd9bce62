#pragma once

// What both quote screens show alike.

#include "platform/ui/db_model.h"

#include <QList>

namespace talvex::commerce::telas_orcamento {

// The columns of the product list that floats over the items while a description is searched; each screen
// keeps its own widths of the code and the cost.
inline QList<TDBGridColumn> ColunasBuscaProduto(int larguraCodigo, int larguraCusto) {
    return {{QStringLiteral("CODPROD"), QStringLiteral("Código"), larguraCodigo},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 40},
            {QStringLiteral("VALORF"), QStringLiteral("Valor Venda Vista"), 12},
            {QStringLiteral("VALORFV"), QStringLiteral("Valor Venda Prazo"), 12},
            {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 8},
            {QStringLiteral("ST"), QStringLiteral("CSOSN"), 6},
            {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP"), 6},
            {QStringLiteral("NCM"), QStringLiteral("NCM"), 9},
            {QStringLiteral("VALOR"), QStringLiteral("Valor Custo"), larguraCusto}};
}

} // namespace talvex::commerce::telas_orcamento
