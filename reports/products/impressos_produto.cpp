/*
 * Answers the product register's print requests by building the matching printout on the data
 * module's connection, company row and ini file, and handing what Montar returns straight to
 * Visualizar. Each printout is a local object, so it is gone when the method returns. The layouts
 * read the caller's dataset row by row while printing, so it has to stay open until Visualizar is
 * done.
 */
#include "reports/products/impressos_produto.h"

#include "data/tdm.h"
#include "platform/db/query.h"
#include "reports/products/rel_etiqueta.h"
#include "reports/products/rel_produto.h"

namespace talvex::reports {

using namespace talvex::registers;

void ImpressosProdutoRelatorios::EtiquetasFolha(int layout, TDataSet& lote) {
    TFrmProdutoEtiqueta rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    rel.Visualizar(rel.Montar(layout, lote), QStringLiteral("Etiquetas"));
}

void ImpressosProdutoRelatorios::RelatorioProdutos(const OpcoesRelatorioProduto& opcoes, TDataSet& produtos) {
    TFrmReportProduto rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    rel.Visualizar(rel.Montar(opcoes, produtos), QStringLiteral("Relatório de Produtos"));
}

void ImpressosProdutoRelatorios::RelatorioPrecosPorUF(const OpcoesPrecosPorUF& opcoes, TDataSet& produtos) {
    TFrmReportProdutoL1 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    rel.Visualizar(rel.Montar(opcoes, produtos), QStringLiteral("Relatório de Produtos"));
}

// With semST and prazo both true, one preview shows two lists, one after the other.
void ImpressosProdutoRelatorios::TabelaPrecos(bool semST, bool prazo, TDataSet& produtos) {
    TFrmReportProdutoTabelaPrecos rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    rel.Visualizar(rel.Montar(semST, prazo, produtos), QStringLiteral("Relatório de Produtos"));
}

} // namespace talvex::reports
