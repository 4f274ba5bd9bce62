#pragma once

#include "registers/etiquetas_produto.h"

namespace talvex::reports {

// The product register's printouts on the program's data module: each call creates its printout, previews
// it and frees it.
class ImpressosProdutoRelatorios : public talvex::registers::IImpressosProduto {
public:
    void EtiquetasFolha(int layout, TDataSet& lote) override;
    void RelatorioProdutos(const talvex::registers::OpcoesRelatorioProduto& opcoes,
                           TDataSet& produtos) override;
    void RelatorioPrecosPorUF(const talvex::registers::OpcoesPrecosPorUF& opcoes,
                              TDataSet& produtos) override;
    void TabelaPrecos(bool semST, bool prazo, TDataSet& produtos) override;
};

} // namespace talvex::reports
