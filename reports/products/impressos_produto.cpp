#include "reports/products/impressos_produto.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "reports/products/rel_etiqueta.h"

namespace talvex::reports {

using namespace talvex::registers;

namespace {

[[noreturn]] void ipNaoInstalado() {
    throw ERUVeException(QString::fromUtf8("Os relatórios de produtos não estão instalados nesta versão."));
}

} // namespace

void ImpressosProdutoRelatorios::EtiquetasFolha(int layout, TDataSet& lote) {
    TFrmProdutoEtiqueta rel(*dm);
    rel.Visualizar(rel.Montar(layout, lote), QStringLiteral("Etiquetas"));
}

void ImpressosProdutoRelatorios::RelatorioProdutos(const OpcoesRelatorioProduto&, TDataSet&) {
    ipNaoInstalado();
}

void ImpressosProdutoRelatorios::RelatorioPrecosPorUF(const OpcoesPrecosPorUF&, TDataSet&) {
    ipNaoInstalado();
}

void ImpressosProdutoRelatorios::TabelaPrecos(SecaoTabelaPrecos, TDataSet&) {
    ipNaoInstalado();
}

} // namespace talvex::reports
