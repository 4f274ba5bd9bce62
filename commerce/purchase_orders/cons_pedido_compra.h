#pragma once

#include "platform/base/currency.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

// The filters of the "Pedidos" desk.
struct FiltrosPedidoCompra {
    QString Fornecedor, Comprador;
    // "Status": 0 any, 1 "PARCIAL" or "EM ABERTO", 2 "CANCELADO", 3 "EM ABERTO", 4 "PARCIAL", 5
    // "FINALIZADO", 6 "FINALIZADO PARCIAL".
    int Status = 0;
    // "Ordenação:": 0 issue date, 1 expected delivery (the dates then filter it), 2 supplier name.
    int Ordenacao = 0;
    QDate DataInicial, DataFinal;
    int CodCentroCusto = 0, CodPlanoConta = 0, CodProd = 0;
    // "Cotação": checked, unchecked, or either (grey).
    enum class Cotacao { Sim, Nao, Qualquer } SoCotacao = Cotacao::Qualquer;
};

// The desk's sources and conditions: "from" the orders (p) with their supplier (f) and buyer (v), left
// joined, "where" the filters hold, each value bound into `par`. The product condition only when asked for;
// `juncoes` (ending in a blank) joins more tables before the conditions.
QString OrigemPedidosCompra(const FiltrosPedidoCompra& f, QVariantMap& par, bool comProduto,
                            const QString& juncoes = QString());

// The text colour of an order row: finished green, partly received red, open black until its expected
// delivery day and blue from that day on.
QColor CorDoPedido(const QString& status, const QDate& prazoEntrega, const QDate& hoje);

// The "Pedidos" desk: the orders of the filters with their supplier and buyer (an order without a buyer,
// or with one no longer registered, is listed too), the items of the current order and the list's total.
// An order with a chosen product in two items is listed and counted once.
class ConsPedidoCompraDados {
public:
    explicit ConsPedidoCompraDados(TDBConnection& conexao);
    ~ConsPedidoCompraDados();

    FiltrosPedidoCompra Filtros;
    void Pesquisar();
    // The items of the order the list is on.
    void AbrirItens();
    // A click on an item: the list holds only that item's order; the total stays the search's.
    void SoPedidoDoItem();
    Currency ValorTotal() const { return m_total; }
    int CodPedidoAtual() const;

    TDBQuery& ZQuery1() { return *m_pedidos; }
    TDBQuery& ZQProd() { return *m_itens; }
    TDataSource& FontePedidos() { return *m_fontePedidos; }
    TDataSource& FonteItens() { return *m_fonteItens; }

private:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_pedidos, m_itens;
    std::unique_ptr<TDataSource> m_fontePedidos, m_fonteItens;
    Currency m_total;
};

} // namespace talvex::commerce
