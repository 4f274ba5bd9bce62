/*
 * Searches purchase orders by a set of optional filters and shows the items of the current one.
 * OrigemPedidosCompra turns the filters into a "from ... where" text and its parameters; Pesquisar
 * puts either the columns or a sum in front of it, so list and total follow the same conditions.
 * The items are then opened for the row the list stands on. SoPedidoDoItem goes the other way,
 * from an item back to its order.
 */
#include "commerce/purchase_orders/cons_pedido_compra.h"

#include "commerce/dados_comuns.h"
#include "commerce/purchase_orders/pedido_compra_dados.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::commerce {

QColor CorDoPedido(const QString& status, const QDate& prazoEntrega, const QDate& hoje) {
    const QString s = status.trimmed();
    if (s == kPedidoFinalizado)
        return QColor(Qt::darkGreen);
    if (s == kPedidoParcial)
        return QColor(Qt::red);
    // An open order turns blue on the delivery date itself: due on the 10th, it is black on the
    // 9th and blue from the 10th. Without a valid date it stays black.
    if (s == kPedidoEmAberto && prazoEntrega.isValid() && prazoEntrega <= hoje)
        return QColor(Qt::blue);
    return QColor(Qt::black);
}

ConsPedidoCompraDados::ConsPedidoCompraDados(TDBConnection& conexao) : m_conexao(conexao) {
    m_pedidos = std::make_unique<TDBQuery>(&conexao);
    m_itens = std::make_unique<TDBQuery>(&conexao);
    m_pedidos->ReadOnly = true;
    m_itens->ReadOnly = true;
    // Set before the first opening, since the handler belongs to the open event and AbrirItens
    // reopens this query for each search.
    m_itens->AfterOpen = comum::duasCasas({QStringLiteral("ITEMPED_PRECO")});
    m_fontePedidos = std::make_unique<TDataSource>(m_pedidos.get());
    m_fonteItens = std::make_unique<TDataSource>(m_itens.get());
}

ConsPedidoCompraDados::~ConsPedidoCompraDados() = default;

int ConsPedidoCompraDados::CodPedidoAtual() const {
    // 0 means no current order; searches list numbers above 0, so AbrirItens called with it
    // matches none of the listed orders.
    return m_pedidos->Active() && !m_pedidos->IsEmpty()
               ? m_pedidos->FieldByName(QStringLiteral("CODPEDIDO")).AsInteger()
               : 0;
}

// The order list's columns and sources (an order without a registered buyer or supplier is listed too).
constexpr const char* kColunasPedidos =
    R"(select p.*, f."RAZAOSOC", f."NOMEFANT", f."TEL", f."TEL2", f."TEL3", f."CONTATO", v."NOME")";
constexpr const char* kOrigemPedidos =
    R"( from "PEDIDO_COMPRA" p left join "CADFORN" f on f."CODFORN" = p."CODFORN" )"
    R"(left join "CADVEND" v on v."CODVEND" = p."CODCOMP" )";

// The text ends before any "order by", so callers can add their own or aggregate over it.
// "juncoes" must end in a space, because "where" follows directly. Values travel in "par", which
// has an entry just for the clauses added.
QString OrigemPedidosCompra(const FiltrosPedidoCompra& f, QVariantMap& par, bool comProduto,
                            const QString& juncoes) {
    QString onde = QLatin1String(kOrigemPedidos) + juncoes + QStringLiteral(R"(where p."CODPEDIDO" > 0 )");
    const auto contem = [](const QString& t) { return QLatin1Char('%') + t.trimmed() + QLatin1Char('%'); };
    // Blank text adds no clause, and " aco " searches for "%aco%" in either case. Once this filter
    // is set, orders without a registered supplier drop out, because a null name matches no
    // pattern.
    if (!f.Fornecedor.trimmed().isEmpty()) {
        onde += QStringLiteral(R"(and upper(f."RAZAOSOC") like upper(:forn) )");
        par.insert(QStringLiteral("forn"), contem(f.Fornecedor));
    }
    if (!f.Comprador.trimmed().isEmpty()) {
        onde += QStringLiteral(R"(and upper(v."NOME") like upper(:comp) )");
        par.insert(QStringLiteral("comp"), contem(f.Comprador));
    }
    // Indexed by the filter's number: 3 is "EM ABERTO", 6 is "FINALIZADO PARCIAL". The first two
    // entries are null because 0 means no filter and 1 covers two statuses; numbers outside the
    // range add no clause and never reach the array.
    static const char* const status[] = {nullptr,   nullptr,      "CANCELADO",         "EM ABERTO",
                                         "PARCIAL", "FINALIZADO", "FINALIZADO PARCIAL"};
    if (f.Status == 1) {
        onde += QStringLiteral(R"(and p."STATUS" in ('PARCIAL', 'EM ABERTO') )");
    } else if (f.Status >= 2 && f.Status <= 6) {
        onde += QStringLiteral(R"(and p."STATUS" = :status )");
        par.insert(QStringLiteral("status"), QString::fromLatin1(status[f.Status]));
    }
    // The chosen ordering also decides which date the period applies to: 1 filters by delivery
    // deadline, the others by the order's date.
    const QString data =
        f.Ordenacao == 1 ? QStringLiteral(R"(p."DATA_PRAZO_ENTREGA")") : QStringLiteral(R"(p."DATA")");
    if (f.DataInicial.isValid()) {
        onde += QStringLiteral("and %1 >= :ini ").arg(data);
        par.insert(QStringLiteral("ini"), f.DataInicial);
    }
    if (f.DataFinal.isValid()) {
        onde += QStringLiteral("and %1 <= :fim ").arg(data);
        par.insert(QStringLiteral("fim"), f.DataFinal);
    }
    if (f.CodCentroCusto > 0) {
        onde += QStringLiteral(R"(and p."CODCENTROCUSTO" = :cc )");
        par.insert(QStringLiteral("cc"), f.CodCentroCusto);
    }
    if (f.CodPlanoConta > 0) {
        onde += QStringLiteral(R"(and p."CODPLANOCONTA" = :pc )");
        par.insert(QStringLiteral("pc"), f.CodPlanoConta);
    }
    // A join on the items would repeat the order and inflate the sum in Pesquisar: an order of 100
    // with two matching items would count as 200.
    if (comProduto && f.CodProd > 0) {
        // Once per order, however many of its items hold the product.
        onde += QStringLiteral(R"(and exists (select 1 from "ITEMPEDIDO_COMPRA" i where i."CODPEDIDO" = )"
                               R"(p."CODPEDIDO" and i."CODPROD" = :prod) )");
        par.insert(QStringLiteral("prod"), f.CodProd);
    }
    if (f.SoCotacao != FiltrosPedidoCompra::Cotacao::Qualquer) {
        // An order whose COTACAO is null counts as no quotation, so it is found when quotations
        // are excluded.
        onde += QStringLiteral(R"(and coalesce(p."COTACAO", false) = :cot )");
        par.insert(QStringLiteral("cot"), f.SoCotacao == FiltrosPedidoCompra::Cotacao::Sim);
    }
    return onde;
}

void ConsPedidoCompraDados::Pesquisar() {
    const FiltrosPedidoCompra& f = Filtros;
    QVariantMap par;
    const QString onde = OrigemPedidosCompra(f, par, true);
    QString ordem;
    // The order number comes last as a tie-break, so orders with equal dates and supplier keep a
    // steady sequence between searches.
    if (f.Ordenacao == 1)
        ordem = QStringLiteral(R"(p."DATA_PRAZO_ENTREGA" desc, f."RAZAOSOC", p."CODPEDIDO")");
    else if (f.Ordenacao == 2)
        ordem = QStringLiteral(R"(f."RAZAOSOC", p."DATA" desc, p."CODPEDIDO")");
    else
        ordem = QStringLiteral(R"(p."DATA" desc, f."RAZAOSOC", p."CODPEDIDO")");
    comum::abrir(*m_pedidos, QLatin1String(kColunasPedidos) + onde + QStringLiteral("order by ") + ordem,
                 par);
    // Summed by the server over the same conditions as the list; coalesce makes an empty result 0
    // instead of null.
    const QVariant soma =
        m_conexao.ExecSQLScalar(QStringLiteral(R"(select coalesce(sum(p."TOTAL"), 0))") + onde, par);
    m_total = Currency(soma.toDouble());
    AbrirItens();
}

// Reduces the list to the order of the current item. The open items and the total of the last
// search stay as they are.
void ConsPedidoCompraDados::SoPedidoDoItem() {
    if (!m_itens->Active() || m_itens->IsEmpty())
        return;
    comum::abrir(*m_pedidos,
                 QLatin1String(kColunasPedidos) + QLatin1String(kOrigemPedidos) +
                     QStringLiteral(R"(where p."CODPEDIDO" = :c order by p."CODPEDIDO")"),
                 {{QStringLiteral("c"), m_itens->FieldByName(QStringLiteral("CODPEDIDO")).AsInteger()}});
}

// The left join keeps items whose product is no longer registered, with a null description. N_ITEM
// settles the sequence of items that share a description.
void ConsPedidoCompraDados::AbrirItens() {
    comum::abrir(
        *m_itens,
        QStringLiteral(
            R"(select i.*, p."DESCRICAO" from "ITEMPEDIDO_COMPRA" i left join "CADPROD" p )"
            R"(on p."CODPROD" = i."CODPROD" where i."CODPEDIDO" = :c order by p."DESCRICAO", i."N_ITEM")"),
        {{QStringLiteral("c"), CodPedidoAtual()}});
}

} // namespace talvex::commerce
