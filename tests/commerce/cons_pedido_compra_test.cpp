/*
 * Runs the purchase-order search on a seeded database and checks which orders it lists, in what
 * sequence and with what total. The rows are stored once for the suite; each database test then
 * builds its own search object over the fixture's transaction, sets filters, searches, and rolls
 * back at the end. The colour test needs no database, since the status, the expected day and
 * today's date are all passed in.
 */
#include "commerce/purchase_orders/cons_pedido_compra.h"
#include "tests/commerce/compra_fixture.h"

#include <functional>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace cons_pedido_compra_test {

using talvex::commerce::ConsPedidoCompraDados;
using talvex::commerce::CorDoPedido;
using talvex::commerce::FiltrosPedidoCompra;
using talvex::test::CompraTest;

namespace {

class ConsPedidoCompraTest : public CompraTest {
protected:
    // Both database tests read these rows, so a test must leave them as they are. Order -8 is open
    // and issued today, yet no expected list holds it and no total includes its 1: the search has
    // to pass over it.
    static void SetUpTestSuite() {
        criarBanco(QStringLiteral("cons-pedido-compra"));
        // 1: ALFA by ANA, open, due today; 2: BETA without a buyer, partly received, a quotation with cost
        // centre and account; 3: ALFA by a buyer no longer registered, finished.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "PEDIDO_COMPRA" ("CODPEDIDO", "DATA", "DATA_PRAZO_ENTREGA", "CODFORN", "CODCOMP", )"
            R"("STATUS", "COTACAO", "CODCENTROCUSTO", "CODPLANOCONTA", "TOTAL") VALUES )"
            R"((1, CURRENT_DATE - 1, CURRENT_DATE, 1, 7, 'EM ABERTO', false, NULL, NULL, 100), )"
            R"((2, CURRENT_DATE - 2, CURRENT_DATE + 5, 2, NULL, 'PARCIAL', true, 3, 4, 200), )"
            R"((3, CURRENT_DATE - 3, CURRENT_DATE - 10, 1, 99, 'FINALIZADO', NULL, NULL, NULL, 300), )"
            R"((-8, CURRENT_DATE, CURRENT_DATE, 1, 7, 'EM ABERTO', false, NULL, NULL, 1))"));
        // Order 1 has product 42 in two items, which shows whether the product filter would list
        // the order twice or count its 100 twice. Order 3 has no items and must still be listed.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMPEDIDO_COMPRA" ("CODPEDIDO", "N_ITEM", "CODPROD", "ITEMPED_QTDE", "ITEMPED_PRECO", )"
            R"("ESTOQUEPARCIAL") VALUES (1, 1, 42, 5, 10, 5), (1, 2, 42, 5, 10, 5), (2, 1, 43, 10, 20, 4))"));
    }
};

TEST_F(ConsPedidoCompraTest, FiltersListEachOrderOnceWithItsTotal) {
    // The rows are dated by the server's CURRENT_DATE and the filters by this machine's clock, so
    // the date cases need both to be on the same day.
    const QDate hoje = QDate::currentDate();
    using C = FiltrosPedidoCompra::Cotacao;
    struct Caso {
        const char* nome;
        std::function<void(FiltrosPedidoCompra&)> filtro;
        QList<int> pedidos;
        double total;
    } casos[] = {
        {"nothing chosen: every order, newest first, buyer or not", [](auto&) {}, {1, 2, 3}, 600},
        {"open and partly received", [](auto& f) { f.Status = 1; }, {1, 2}, 300},
        {"cancelled", [](auto& f) { f.Status = 2; }, {}, 0},
        {"open", [](auto& f) { f.Status = 3; }, {1}, 100},
        {"partly received", [](auto& f) { f.Status = 4; }, {2}, 200},
        {"finished", [](auto& f) { f.Status = 5; }, {3}, 300},
        {"partly finished", [](auto& f) { f.Status = 6; }, {}, 0},
        {"supplier name", [](auto& f) { f.Fornecedor = QStringLiteral("beta"); }, {2}, 200},
        {"buyer name", [](auto& f) { f.Comprador = QStringLiteral("an"); }, {1}, 100},
        {"issued from", [&](auto& f) { f.DataInicial = hoje.addDays(-2); }, {1, 2}, 300},
        {"issued up to", [&](auto& f) { f.DataFinal = hoje.addDays(-2); }, {2, 3}, 500},
        {"expected from, by expected day",
         [&](auto& f) {
             // Ordenacao 1 makes the starting date apply to the expected day instead of the issue
             // day. From today on, order 1 (today) and order 2 (today + 5) stay and order 3 (ten
             // days ago) goes; the later day comes first, hence 2, 1. By issue day none of the
             // three would match.
             f.Ordenacao = 1;
             f.DataInicial = hoje;
         },
         {2, 1},
         300},
        {"by supplier name", [](auto& f) { f.Ordenacao = 2; }, {1, 3, 2}, 600},
        {"cost centre", [](auto& f) { f.CodCentroCusto = 3; }, {2}, 200},
        {"account", [](auto& f) { f.CodPlanoConta = 4; }, {2}, 200},
        {"a product in two items of one order", [](auto& f) { f.CodProd = 42; }, {1}, 100},
        {"quotations", [](auto& f) { f.SoCotacao = C::Sim; }, {2}, 200},
        {"not quotations", [](auto& f) { f.SoCotacao = C::Nao; }, {1, 3}, 400},
        {"a hostile text is only text",
         [](auto& f) { f.Fornecedor = QStringLiteral("x' or '1'='1"); },
         {},
         0},
    };
    ConsPedidoCompraDados desk(modulo->trabalho());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One search object serves the whole table, so without this reset a case would inherit the
        // filters of the one before it.
        desk.Filtros = {};
        c.filtro(desk.Filtros);
        desk.Pesquisar();
        QList<int> listados;
        for (TDBQuery& q = desk.ZQuery1(); !q.Eof(); q.Next())
            listados << q.FieldByName(QStringLiteral("CODPEDIDO")).AsInteger();
        EXPECT_EQ(listados, c.pedidos);
        EXPECT_DOUBLE_EQ(desk.ValorTotal().toDouble(), c.total);
    }
    // The items of the current order come with it.
    desk.Filtros = {};
    desk.Pesquisar();
    // The search leaves its first row current, here order 1, and loads that order's two items
    // without a call to AbrirItens.
    EXPECT_EQ(desk.CodPedidoAtual(), 1);
    EXPECT_EQ(desk.ZQProd().RecordCount(), 2);
    EXPECT_EQ(desk.ZQProd().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("CAFE TORRADO"));
    modulo->trabalho().Rollback();
}

// A click on an item leaves only its order in the list; the total stays the search's.
TEST_F(ConsPedidoCompraTest, AnItemNarrowsTheListToItsOrder) {
    ConsPedidoCompraDados desk(modulo->trabalho());
    desk.Pesquisar();
    ASSERT_TRUE(desk.ZQuery1().Locate(QStringLiteral("CODPEDIDO"), 2));
    // Locate has moved from order 1 to order 2, so the items are opened again before the list is
    // narrowed to the order they belong to.
    desk.AbrirItens();
    desk.SoPedidoDoItem();
    EXPECT_EQ(desk.ZQuery1().RecordCount(), 1);
    EXPECT_EQ(desk.CodPedidoAtual(), 2);
    EXPECT_EQ(desk.ZQuery1().FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
              QStringLiteral("BETA COMERCIO"));
    // Still 100 + 200 + 300, although the one order left in the list is worth 200.
    EXPECT_DOUBLE_EQ(desk.ValorTotal().toDouble(), 600);
    modulo->trabalho().Rollback();
}

// Status is decided before the day: FINALIZADO is green though three days late, and PARCIAL is red
// with three days to go. An open order turns blue from its expected day on and is black before it.
// A null QDate compares as earlier than a valid day, so the last row makes sure that a missing day
// is not taken for an overdue one.
TEST(CorDoPedidoTest, StatusAndExpectedDayGiveTheColour) {
    const QDate hoje(2026, 6, 10);
    struct Caso {
        const char* status;
        QDate prazo;
        QColor cor;
    } casos[] = {
        {"FINALIZADO", hoje.addDays(-3), QColor(Qt::darkGreen)},
        {"PARCIAL", hoje.addDays(3), QColor(Qt::red)},
        {"EM ABERTO", hoje.addDays(1), QColor(Qt::black)},
        {"EM ABERTO", hoje, QColor(Qt::blue)},
        {"EM ABERTO", hoje.addDays(-1), QColor(Qt::blue)},
        {"EM ABERTO", QDate(), QColor(Qt::black)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CorDoPedido(QString::fromLatin1(c.status), c.prazo, hoje), c.cor)
            << c.status << " " << c.prazo.toString().toStdString();
}

} // namespace

} // namespace cons_pedido_compra_test
