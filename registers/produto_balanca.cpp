/*
 * Turns the rows of the product search into the items of a scale load: the load list is emptied,
 * then one item is added per row, page after page until no more can be loaded.
 */
#include "registers/produto_balanca.h"

#include "components/ruve_carga_bal.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "registers/produto_dados.h"

namespace talvex::registers {

void AdicionarItemBalanca(TRUVeCargaBal& carga, const TDataSet& produtos, int linha) {
    TRUVeCargaBalItemCollectionItem& i = carga.Produtos.New();
    i.Codigo = produtos.ValueAt(linha, QStringLiteral("CODPROD")).toInt();
    i.Descricao = produtos.ValueAt(linha, QStringLiteral("DESCRICAO")).toString();
    i.ValorVenda = produtos.ValueAt(linha, QStringLiteral("VALORF")).toDouble();
    i.Tipo = produtos.ValueAt(linha, QStringLiteral("UNIDADE")).toString() == QLatin1String("KG")
                 ? TRUVeCargaBalTipoVenda::tpvPeso
                 : TRUVeCargaBalTipoVenda::tpvUnidade;
    i.Validade = produtos.ValueAt(linha, QStringLiteral("VALIDADE")).toInt();
    i.ModeloEtiqueta = 1;
    i.Setor.Codigo = 1;
    i.Setor.Descricao = QStringLiteral("Padrão");
}

void PreencherCargaBalanca(TRUVeCargaBal& carga, ProdutoDados& dados) {
    carga.Produtos.Clear();
    TDBQuery& p = dados.Produto();
    if (!p.Active())
        return;
    int linha = 0;
    // linha keeps its value from page to page: with 50 rows loaded it stops at 50, and the rows of
    // the next page start there, so no row is added twice.
    do {
        for (; linha < p.RecordCount(); ++linha)
            AdicionarItemBalanca(carga, p, linha);
    } while (dados.CarregarMais());
}

} // namespace talvex::registers
