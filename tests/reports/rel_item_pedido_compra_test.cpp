// The ordered and remaining products by supplier, on the queries the order desk's data class builds.
#include "commerce/purchase_orders/produtos_pedido_compra.h"
#include "compra_impresso_fixture.h"
#include "reports/purchases/rel_item_pedido_compra.h"

using talvex::commerce::OpcoesProdutosPedidoCompra;
using namespace talvex::reports;

namespace {

// The tests go the whole way from the desk's options through the data class and the report to the
// text of the PDF, so a wrong figure may come from the query or from the layout.
class RelItemPedidoCompraTest : public comptest::CompraImpressoTest {
protected:
    // The data must be opened before Montar receives it, and it stays alive until the PDF has been
    // read. Each call uses the same file name, so a test that wants to keep a page must do so
    // before calling again.
    QStringList texto(const OpcoesProdutosPedidoCompra& o) {
        talvex::commerce::ProdutosPedidoCompraDados dados(*dm->ZConnectionDB);
        dados.Abrir(o);
        TfrmRelItemPedidoCompra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(dados), QStringLiteral("produtos.pdf")));
    }
    // A base set of options with o.Filtros left at its defaults; tests change only what they are
    // about.
    static OpcoesProdutosPedidoCompra opcoes(bool analitico, bool soAbertos = false) {
        OpcoesProdutosPedidoCompra o;
        o.Analitico = analitico;
        o.SoAbertos = soAbertos;
        o.DataInicial = QStringLiteral("01/04/2026");
        // An untouched date mask, which the heading prints as it stands.
        o.DataFinal = QStringLiteral("__/__/____");
        o.Status = QStringLiteral("Todos");
        o.Ordenacao = QStringLiteral("Data de Emissão");
        return o;
    }
    // The lines of a supplier's block: from its name to the next line that starts with a supplier's name.
    static QStringList bloco(const QStringList& l, const QString& fornecedor, int linhas) {
        // The block is cut by count: it starts at the first line equal to the supplier's name and
        // takes the given number of lines. The caller has to count the name and the column heads
        // too. An unknown supplier gives an empty list.
        const int i = l.indexOf(fornecedor);
        return i < 0 ? QStringList() : l.mid(i, linhas);
    }
    static std::string todas(const QStringList& l) { return l.join(u'\n').toStdString(); }
};

const QString kCabecaAnalitico =
    QStringLiteral("Cód. Prod. Descrição do Produto Nº Pedido Un. Qtde Valor Total "
                   "Qtde Rest. Valor Rest. Qtde Comprado Valor Comprado");
// The same columns without the order number, since a synthetic line may add up several orders.
const QString kCabecaSintetico =
    QStringLiteral("Cód. Prod. Descrição do Produto Un. Qtde Valor Total Qtde Rest. "
                   "Valor Rest. Qtde Comprado Valor Comprado");

TEST_F(RelItemPedidoCompraTest, AnalyticalLinesPerItemAndSyntheticOnePerProduct) {
    const QStringList a = texto(opcoes(true));
    // Has to come before the synthetic printout below, which uses the same file name.
    guardarPagina(QStringLiteral("produtos.pdf"), QStringLiteral("pedidos_produtos_impresso"));
    EXPECT_EQ(a.value(0), QStringLiteral("RELATÓRIO DE PRODUTOS - PEDIDOS DE COMPRAS"));
    EXPECT_TRUE(a.contains(QStringLiteral("Data Inicial: 01/04/2026 Data Final: __/__/____"))) << todas(a);
    EXPECT_TRUE(a.contains(QStringLiteral("Status: Todos Ordenação: Data de Emissão"))) << todas(a);
    // No cost centre was chosen in the options, so its line is left out instead of being printed
    // empty.
    EXPECT_TRUE(orctest::comecando(a, QStringLiteral("Centro de Custo:")).isEmpty());
    // BETA: ordered 10 with 4 to come at 2,50 (order 45) and 6 all received (order 47), plus a service.
    EXPECT_EQ(
        bloco(a, QStringLiteral("FERRAGENS BETA LTDA"), 6),
        (QStringList{
            QStringLiteral("FERRAGENS BETA LTDA"),
            kCabecaAnalitico,
            QStringLiteral("11 ARRUELA LISA 47 UN 2,00 R$ 6,50 0,00 R$ 0,00 2,00 R$ 6,50"),
            QStringLiteral("12 MÃO DE OBRA INSTALAÇÃO 45 UN 1,00 R$ 25,00 0,00 R$ 0,00 1,00 R$ 25,00"),
            QStringLiteral("10 PARAFUSO SEXTAVADO 10MM 45 CX 10,00 R$ 25,00 4,00 R$ 10,00 6,00 R$ 15,00"),
            QStringLiteral("10 PARAFUSO SEXTAVADO 10MM 47 CX 6,00 R$ 15,00 0,00 R$ 0,00 6,00 R$ 15,00"),
        }))
        << todas(a);
    // The item sums are 2 + 1 + 10 + 6 = 19 units worth 71,50, split into 4 still to come (10,00)
    // and 15 received (61,50). Valor Total is a separate figure: 83,75 is not the sum of the item
    // lines.
    EXPECT_TRUE(a.contains(QStringLiteral("Valor Desc.: R$ 1,50 Valor Total: R$ 83,75 19,00 R$ 71,50 4,00 "
                                          "R$ 10,00 15,00 R$ 61,50")))
        << todas(a);

    const QStringList s = texto(opcoes(false));
    // Product 10 now takes one line for orders 45 and 47: 10 + 6 = 16 units, 25,00 + 15,00 =
    // 40,00, 4 still to come and 6 + 6 = 12 received. The other two products have one order each
    // and keep their figures.
    EXPECT_EQ(bloco(s, QStringLiteral("FERRAGENS BETA LTDA"), 5),
              (QStringList{
                  QStringLiteral("FERRAGENS BETA LTDA"),
                  kCabecaSintetico,
                  QStringLiteral("11 ARRUELA LISA UN 2,00 R$ 6,50 0,00 R$ 0,00 2,00 R$ 6,50"),
                  QStringLiteral("12 MÃO DE OBRA INSTALAÇÃO UN 1,00 R$ 25,00 0,00 R$ 0,00 1,00 R$ 25,00"),
                  QStringLiteral("10 PARAFUSO SEXTAVADO 10MM CX 16,00 R$ 40,00 4,00 R$ 10,00 12,00 R$ 30,00"),
              }))
        << todas(s);
    // Grand totals: every item of every supplier; discounts and totals summed as the blocks printed.
    EXPECT_TRUE(s.contains(QStringLiteral("Valor Desc.: R$ 3,00 Valor Total: R$ 111,00 29,00 R$ 100,25 12,00 "
                                          "R$ 32,25 17,00 R$ 68,00")))
        << todas(s);
    // The page footer is the last line, so nothing prints after the grand totals.
    EXPECT_EQ(s.last(), QStringLiteral("Pag.: 1 -1"));
}

TEST_F(RelItemPedidoCompraTest, OnlyOpenItemsLeaveADeliveredSupplierEmptyAndNoOrderSums) {
    // The second argument keeps only items with something still to come.
    OpcoesProdutosPedidoCompra o = opcoes(true, true);
    o.PlanoConta = QStringLiteral("MATERIAL DE CONSUMO"); // only the chosen one is named
    const QStringList l = texto(o);
    // comecando returns the lines that start with the given text, so comparing with a one-element
    // list also proves that the heading appears just once.
    EXPECT_EQ(orctest::comecando(l, QStringLiteral("Plano de Conta: ")),
              QStringList{QStringLiteral("Plano de Conta: MATERIAL DE CONSUMO")});
    EXPECT_TRUE(orctest::comecando(l, QStringLiteral("Centro de Custo:")).isEmpty()) << todas(l);
    // GAMA's only order was fully received: its name, the heads, and item sums of zero without discount or
    // total.
    EXPECT_EQ(bloco(l, QStringLiteral("GAMA ENTREGUE"), 3),
              (QStringList{QStringLiteral("GAMA ENTREGUE"), kCabecaAnalitico,
                           QStringLiteral("0,00 R$ 0,00 0,00 R$ 0,00 0,00 R$ 0,00")}))
        << todas(l);
    // mid(2) skips the name and the column heads. Order 47 and the other fully received items are
    // gone, but the item of order 45 still shows its full 10 units, not just the 4 remaining.
    EXPECT_EQ(bloco(l, QStringLiteral("FERRAGENS BETA LTDA"), 4).mid(2),
              (QStringList{QStringLiteral(
                               "10 PARAFUSO SEXTAVADO 10MM 45 CX 10,00 R$ 25,00 4,00 R$ 10,00 6,00 R$ 15,00"),
                           QStringLiteral("10,00 R$ 25,00 4,00 R$ 10,00 6,00 R$ 15,00")}))
        << todas(l);
    // Checked over the whole printout, so the grand totals leave out discount and total as well.
    EXPECT_TRUE(orctest::comecando(l, QStringLiteral("Valor Desc.:")).isEmpty()) << todas(l);
}

TEST_F(RelItemPedidoCompraTest, TheDesksFiltersAreBoundValues) {
    // Each case changes the options and lists the suppliers that must still print. The first one
    // shows that a quote in the text does no harm and that lower case and part of a name are
    // enough: d'água finds D'ÁGUA DISTRIBUIDORA. The second text is compared as a plain name,
    // matches none and prints no block; taken as part of the SQL, its condition could let other
    // suppliers through.
    const struct {
        const char* caso;
        std::function<void(OpcoesProdutosPedidoCompra&)> filtro;
        QStringList fornecedores;
    } casos[] = {
        {"a supplier text with a quote",
         [](auto& o) { o.Filtros.Fornecedor = QStringLiteral("d'água"); },
         {QStringLiteral("D'ÁGUA DISTRIBUIDORA")}},
        {"a hostile supplier text",
         [](auto& o) { o.Filtros.Fornecedor = QStringLiteral("x' or '1'='1"); },
         {}},
        {"issued up to a date",
         [](auto& o) { o.Filtros.DataFinal = QDate(2026, 4, 11); },
         {QStringLiteral("ALFA PARAFUSOS"), QStringLiteral("FERRAGENS BETA LTDA")}},
        {"finished orders",
         [](auto& o) { o.Filtros.Status = 5; },
         {QStringLiteral("FERRAGENS BETA LTDA"), QStringLiteral("GAMA ENTREGUE")}},
        {"the desk's product choice is not applied",
         [](auto& o) { o.Filtros.CodProd = 13; },
         {QStringLiteral("ALFA PARAFUSOS"), QStringLiteral("D'ÁGUA DISTRIBUIDORA"),
          QStringLiteral("FERRAGENS BETA LTDA"), QStringLiteral("GAMA ENTREGUE")}},
    };
    // Every supplier looked for, in alphabetical order. The found names are collected in this
    // order, so the expected lists above must follow it, and the order on paper is not tested
    // here.
    const QStringList todos{QStringLiteral("ALFA PARAFUSOS"), QStringLiteral("D'ÁGUA DISTRIBUIDORA"),
                            QStringLiteral("FERRAGENS BETA LTDA"), QStringLiteral("GAMA ENTREGUE")};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Starts from fresh options, so the filter of one case does not reach the next.
        OpcoesProdutosPedidoCompra o = opcoes(false);
        c.filtro(o);
        const QStringList l = texto(o);
        QStringList vistos;
        // contains compares whole lines, so a supplier counts only when its name stands alone on a
        // line, as at the top of a block.
        for (const QString& f : todos)
            if (l.contains(f))
                vistos << f;
        EXPECT_EQ(vistos, c.fornecedores) << todas(l);
    }
}

} // namespace
