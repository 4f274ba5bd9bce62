#pragma once

#include <QString>
#include <memory>

class TDBQuery;
class TDataSource;

namespace talvex::commerce {

class CompraDados;

// "Importar Pedido de Compra": the orders still to be received (open or partly received) of a supplier or a
// number, and the import of one into the purchase being edited. The import works in the purchase's own
// transaction, so the save keeps it and abandoning the purchase drops it.
class ImportaPedidoDados {
public:
    explicit ImportaPedidoDados(CompraDados& compra);
    ~ImportaPedidoDados();
    ImportaPedidoDados(const ImportaPedidoDados&) = delete;
    ImportaPedidoDados& operator=(const ImportaPedidoDados&) = delete;

    TDBQuery& ZQPedidos() { return *m_pedidos; }
    TDBQuery& ZQItens() { return *m_itens; }
    TDataSource& FontePedidos() { return *m_fontePedidos; }
    TDataSource& FonteItens() { return *m_fonteItens; }

    // Every order still to be received, by issue date, and the items of the first.
    void Abrir();
    // "Razão Social do Fornecedor": the orders of the suppliers whose name holds the text; false and "Pedido
    // não encontrado!" when none.
    bool PesquisarFornecedor(const QString& texto);
    // "N° do Pedido": that order and its items; an empty text empties both lists, a number that is no
    // order still to be received is "Pedido não encontrado!".
    bool PesquisarNumero(const QString& texto);
    // The items of the order the list is on.
    void AbrirItens();

    // "  &Importar Dados...": the purchase takes the order's supplier, buyer and (when set) carrier, payment
    // and classification, and one item per order item with something left, for what is left, under the
    // order item's number. False and its message when there is no order to copy or it was already imported
    // into this purchase.
    bool Importar();

private:
    CompraDados& m_compra;
    std::unique_ptr<TDBQuery> m_pedidos, m_itens;
    std::unique_ptr<TDataSource> m_fontePedidos, m_fonteItens;
};

} // namespace talvex::commerce
