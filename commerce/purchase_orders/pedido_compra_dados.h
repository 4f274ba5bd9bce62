#pragma once

#include "platform/base/currency.h"

#include <QList>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

// The statuses of orders and their items.
inline const QString kPedidoEmAberto = QStringLiteral("EM ABERTO");
inline const QString kPedidoParcial = QStringLiteral("PARCIAL");
inline const QString kPedidoFinalizado = QStringLiteral("FINALIZADO");

// The order total: goods and IPI less the discount, with the freight only when the supplier charges it
// ("CIF").
Currency TotalDoPedido(Currency subtotal, Currency ipi, Currency descValor, Currency frete,
                       const QString& tipoFrete);
// The status of an item from what was ordered and what is still to come.
QString StatusDoItemPedido(double pedido, double restante);
// What the purchases did to the orders: each item of the orders given has left what was ordered less what
// every purchase item linked to it (its order, product and item number) received, never below 0; items
// and orders take the status that follows. Saving a purchase again changes nothing; after a purchase is
// deleted the same rule gives its quantities back. In the caller's transaction.
void AtualizarSaldoPedidoCompra(TDBConnection& conexao, const QList<int>& pedidos);

// The purchase order behind TfrmPedidoCompra: the order, its items, the lists it picks from and its rules.
// An edit ("Incluir" or "Alterar" up to "Salvar") is one transaction of a connection of its own, so no other
// screen's commit or rollback takes part in it. A new order's items wait under a negative temporary key that
// no real order and no other workstation's draft can have; the first save gives the next number under the
// lock of the counters and moves them to it.
class PedidoCompraDados {
public:
    PedidoCompraDados(TDBConnection& base, const QString& usuario = QString());
    ~PedidoCompraDados();
    PedidoCompraDados(const PedidoCompraDados&) = delete;
    PedidoCompraDados& operator=(const PedidoCompraDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    TDBQuery& ZTPedido() { return *m_pedido; }
    TDBQuery& ZTItens() { return *m_itens; }
    TDBQuery& ZQFornecedores() { return *m_fornecedores; }
    TDBQuery& ZQCompradores() { return *m_compradores; }
    TDBQuery& ZQFormaPagto() { return *m_formaPagto; }
    TDBQuery& ZQDepto() { return *m_depto; }
    TDBQuery& ZQCentroCusto() { return *m_centroCusto; }
    TDBQuery& ZQPlanoConta() { return *m_planoConta; }
    TDataSource& FontePedido() { return *m_fontePedido; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteFornecedores() { return *m_fonteFornecedores; }
    TDataSource& FonteCompradores() { return *m_fonteCompradores; }
    TDataSource& FonteFormaPagto() { return *m_fonteFormaPagto; }
    TDataSource& FonteDepto() { return *m_fonteDepto; }
    TDataSource& FonteCentroCusto() { return *m_fonteCentroCusto; }
    TDataSource& FontePlanoConta() { return *m_fontePlanoConta; }

    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }
    int CodPedido() const;

    // Reads the orders again and moves to `codPedido` (0: the last one), with its items; nothing while
    // editing.
    void Posicionar(int codPedido);
    // The navigator: -2 first, -1 prior, 1 next, 2 last.
    void Navegar(int passo);
    // "Consulta N° Pedido:": only the digits count; none does nothing. False and "Pedido não encontrado!"
    // for a number that is not an order.
    bool ConsultaNumero(const QString& texto);

    // "Incluir": a new order under a temporary key, dated today, "EM ABERTO".
    void Incluir();
    bool Alterar();
    // "Salvar": a pending item first, the totals from the items, the number for a new order, the commit.
    // A failed write keeps the edit open and raises.
    bool Salvar();
    // Abandons the edit: this order's work since "Incluir" or "Alterar", and only that, is rolled back.
    void Cancelar();
    // "Excluir": asks, then deletes the order with every item (delivered or not) and commits.
    bool Excluir();
    // Closing the screen: while editing asks "Tem certeza que deseja sair sem salvar as alterações desta
    // condição?"; yes abandons the edit. False when the operator keeps it.
    bool PodeFechar();

    // Items (only while editing). A new item takes the order's highest "N_ITEM" + 1.
    bool IncluirItem();
    // Edits the current item; an item "PARCIAL" is refused with its message.
    bool EditarItem();
    // The product of the item being typed, with its cost price, IPI rate and description.
    void DefinirProduto(int codProd);
    // Stores the item being typed. An item without a product shows "Nenhum item foi selecionado, operação
    // cancelada!" and is dropped; a second item under one number shows "Produto já incluso!" and is dropped;
    // any other failure raises and the item stays in edit. A new item has its whole quantity to come; an
    // edited one keeps what was received.
    bool PostarItem();
    void CancelarItem();
    void ExcluirItem();

    // The header totals from the stored items and the typed discount and freight.
    void AtualizarTotais();
    // "Desc. (%):" and "Desc. (R$):" left, "Valor Frete:" left and the freight type chosen (pt_BR numbers).
    void DefinirDescontoPercentual(const QString& texto);
    void DefinirDescontoValor(const QString& texto);
    void DefinirFrete(const QString& texto);
    void DefinirTipoFrete(const QString& tipo);

private:
    void abrirListas();
    void abrirPedidos(int codPedido);
    void abrirItens(int codPedido);
    void encerrarEdicao();
    void statusDoPedido();
    Currency valor(const char* coluna) const;

    QString m_usuario;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_pedido, m_itens, m_fornecedores, m_compradores, m_formaPagto, m_depto,
        m_centroCusto, m_planoConta;
    std::unique_ptr<TDataSource> m_fontePedido, m_fonteItens, m_fonteFornecedores, m_fonteCompradores,
        m_fonteFormaPagto, m_fonteDepto, m_fonteCentroCusto, m_fontePlanoConta;
    bool m_editando = false, m_incluindo = false;
    // What the item being edited had received before the edit.
    double m_recebidoDoItem = 0;
};

} // namespace talvex::commerce
