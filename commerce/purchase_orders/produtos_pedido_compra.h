#pragma once

#include "commerce/purchase_orders/cons_pedido_compra.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class TDBConnection;
class TDBQuery;

namespace talvex::commerce {

// What the order desk's "P&rodutos" hands its report: the desk's filters (its "Produto:" choice is not
// applied), the two report boxes and the captions of the filters as the desk shows them.
struct OpcoesProdutosPedidoCompra {
    FiltrosPedidoCompra Filtros;
    bool SoAbertos = false;         // "Somente Produtos Em Aberto/Parcial": only items still to be delivered
    bool Analitico = true;          // "Analítico" (one line per item) or "Sintético" (one line per product)
    QString DataInicial, DataFinal; // the date boxes as typed, mask included
    QString Status;                 // the chosen status button's text
    QString Ordenacao;              // the "Ordenação:" text
    QString CentroCusto, PlanoConta; // the chosen names, empty when none
};

// The queries of the ordered and remaining products by supplier: the suppliers of the matching orders with
// their order-level sums, the grand item totals, and per supplier its product or item lines and item totals.
// Item sums are "totalQtde", "totalItem", "totalQtdeRestante", "totalValorRestante", "totalQtdeComprado",
// "totalValorComprado"; received = ordered less still to come.
class ProdutosPedidoCompraDados {
public:
    explicit ProdutosPedidoCompraDados(TDBConnection& conexao);
    ~ProdutosPedidoCompraDados();

    const OpcoesProdutosPedidoCompra& Opcoes() const { return m_opcoes; }
    // The suppliers ("CODFORN", "RAZAOSOC", "totaldesc", "totalpedido", by name) and the grand totals.
    void Abrir(const OpcoesProdutosPedidoCompra& opcoes);
    // The lines of the form chosen and the item totals of one supplier.
    void AbrirFornecedor(int codForn);

    TDBQuery& ZQAgrupCli() { return *m_fornecedores; }
    TDBQuery& ZQSomaGeral() { return *m_somaGeral; }
    // "CODPROD", "DESCRICAO", "UNIDADE" and the item sums per product.
    TDBQuery& ZQItemSintetico() { return *m_sintetico; }
    // "CODPROD", "DESCRICAO", "UNIDADE", "ITEMPED_QTDE", "ITEMPED_PRECO", "ESTOQUEPARCIAL", "CODPEDIDO".
    TDBQuery& ZQItemAnalitico() { return *m_analitico; }
    TDBQuery& ZQSomacomissao() { return *m_somaFornecedor; }

private:
    // The item sources and conditions (the open-items condition with SoAbertos), values into `par`.
    QString origemItens(QVariantMap& par) const;
    OpcoesProdutosPedidoCompra m_opcoes;
    std::unique_ptr<TDBQuery> m_fornecedores, m_somaGeral, m_sintetico, m_analitico, m_somaFornecedor;
};

} // namespace talvex::commerce
