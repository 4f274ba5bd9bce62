// The purchase-order desk's list printout and the purchase search's list printout, over the lists the
// screens' data classes open.
#include "commerce/purchase_orders/cons_pedido_compra.h"
#include "commerce/purchase_orders/impressos_compra.h"
#include "commerce/purchases/cons_compra.h"
#include "compra_impresso_fixture.h"
#include "reports/purchases/rel_cons_compra.h"
#include "reports/purchases/rel_cons_pedido_compra.h"

using talvex::commerce::ConsCompraDados;
using talvex::commerce::ConsPedidoCompraDados;
using talvex::commerce::OpcoesRelatorioCompras;
using namespace talvex::reports;

namespace {

// The tests open the lists through the screens' data classes, or by hand, and pass them to these
// helpers, which build a new report for each printout.
class RelListasCompraTest : public comptest::CompraImpressoTest {
protected:
    // The list comes already filtered; the status given here has to be passed again for the
    // heading and should be the one used in the search.
    QStringList pedidos(TDataSet& lista, int status) {
        TfrmRelConsPedido_Compra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(lista, status), QStringLiteral("pedidos.pdf")));
    }
    // The options set the heading and whether items are printed; which purchases appear was
    // settled when the list was opened.
    QStringList compras(TDataSet& lista, const OpcoesRelatorioCompras& o) {
        TfrmRelConsCompra rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return orctest::linhas(pdf(rel, rel.Montar(lista, o), QStringLiteral("compras.pdf")));
    }
    static std::string todas(const QStringList& l) { return l.join(u'\n').toStdString(); }
};

TEST_F(RelListasCompraTest, TheOrderListPrintsTheDesksRowsWithTheStatusLineOfItsChoice) {
    ConsPedidoCompraDados desk(*dm->ZConnectionDB);
    // Only the choices that stand for a single status (3, 4 and 5) name it in the heading. The
    // others print no status line at all, which also moves the column heads up by one line.
    const struct {
        int status;
        QString linha; // empty: none
    } casos[] = {
        {0, QString()},
        {1, QString()}, // "Parcial + Em &Aberto"
        {2, QString()},
        {3, QStringLiteral("Status: EM ABERTO")},
        {4, QStringLiteral("Status: PARCIAL")},
        {5, QStringLiteral("Status: FINALIZADO")},
        {6, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        // The same desk serves all cases, so its filters are cleared before each search.
        desk.Filtros = {};
        desk.Filtros.Status = c.status;
        desk.Pesquisar();
        const QStringList l = pedidos(desk.ZQuery1(), c.status);
        // Guards the direct indexing of the first lines below; a shorter list would be read out of
        // bounds.
        ASSERT_GE(l.size(), 3) << todas(l);
        EXPECT_EQ(l[0], QStringLiteral("* * * RELATÓRIO DE PEDIDOS DE COMPRAS * * *"));
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("Emissão: "))) << l[1].toStdString();
        EXPECT_EQ(orctest::comecando(l, QStringLiteral("Status:")),
                  c.linha.isEmpty() ? QStringList() : QStringList{c.linha});
        // The column heads come right after the status line when there is one, at index 3, and
        // otherwise right after the issue line, at index 2.
        EXPECT_EQ(l.value(c.linha.isEmpty() ? 2 : 3),
                  QStringLiteral("Data Emissão N° Ped. Fornecedor Telefones Contato"));
    }
    desk.Filtros = {};
    desk.Filtros.Status = 4;
    desk.Pesquisar();
    const QStringList parcial = pedidos(desk.ZQuery1(), 4);
    // The supplier's three telephones share one column, followed by the contact.
    EXPECT_TRUE(
        parcial.contains(QStringLiteral("10/04/2026 45 FERRAGENS BETA LTDA (41) 3333-1000 (41) 3333-1001 "
                                        "(41) 98888-0000 CARLOS")))
        << todas(parcial);
}

TEST_F(RelListasCompraTest, AnOrderListedTwicePrintsTwice) {
    // A list that joins the items of a product, as older desks did: order 46 holds the product twice.
    TDBQuery lista(dm->ZConnectionDB.get());
    // The join gives one row per matching item, and sorting by order number puts both rows of
    // order 46 next to each other. A report that grouped or skipped equal order numbers would lose
    // the second one.
    lista.SQL.SetText(QStringLiteral(
        R"(select p.*, f."RAZAOSOC", f."TEL", f."TEL2", f."TEL3", f."CONTATO" from "PEDIDO_COMPRA" p )"
        R"(join "CADFORN" f on f."CODFORN" = p."CODFORN" join "ITEMPEDIDO_COMPRA" i on i."CODPEDIDO" = )"
        R"(p."CODPEDIDO" where i."CODPROD" = 10 order by p."CODPEDIDO")"));
    lista.Open();
    const QStringList l = pedidos(lista, 0);
    EXPECT_EQ(
        orctest::comecando(l, QStringLiteral("11/04/2026 46 ALFA PARAFUSOS (11) 4000-2000 BRUNA")).size(), 2)
        << todas(l);
    // Order 45 has product 10 in one item only, so it checks that rows are not doubled by the
    // report itself.
    EXPECT_EQ(orctest::comecando(l, QStringLiteral("10/04/2026 45 ")).size(), 1) << todas(l);
    EXPECT_EQ(l.last(), QStringLiteral("Pag.: 1 -1"));
}

TEST_F(RelListasCompraTest, ThePurchaseListWithOrWithoutItemsAndItsTotal) {
    ConsCompraDados desk(*dm->ZConnectionDB);
    // Only a start date is set, and the list goes by the entry date. The heading does not learn
    // this from the desk: its texts are typed again in the options below and must be kept in step.
    desk.Filtros.DataInicial = QDate(2026, 5, 1);
    desk.Filtros.Ordem = talvex::commerce::OrdemConsCompra::DataEntrada;
    desk.Pesquisar();
    const QString compra501 = QStringLiteral("FERRAGENS BETA LTDA 501 10/05/2026 R$ 1.250,50 3344 R$ 10,00");
    // This purchase has no invoice number, so the text read back goes straight from the total to
    // the discount.
    const QString compra502 = QStringLiteral("ALFA PARAFUSOS 502 12/05/2026 R$ 30,00 R$ 0,00");

    // Filled by position: items shown, name of the date, start and end. The empty end date is left
    // out of the heading.
    OpcoesRelatorioCompras o{true, QStringLiteral("DATA DE ENTRADA"), QStringLiteral("01/05/2026"),
                             QString()};
    const QStringList com = compras(desk.Lista(), o);
    EXPECT_EQ(com.value(0), QStringLiteral("RELATÓRIO DE ENTRADAS"));
    EXPECT_TRUE(
        com.contains(QStringLiteral("Classificação p/ data de: DATA DE ENTRADA Data Inicial: 01/05/2026")))
        << todas(com);
    const int i501 = com.indexOf(compra501), i502 = com.indexOf(compra502);
    ASSERT_GE(i501, 0) << todas(com);
    ASSERT_GE(i502, 0) << todas(com);
    // The items' heads above the purchases'.
    const int cabecas =
        com.indexOf(QStringLiteral("Descrição do Produto Cód. Produto Qtde Valor Unit. Valor Total"));
    ASSERT_GE(cabecas, 0) << todas(com);
    EXPECT_EQ(com.value(cabecas + 1),
              QStringLiteral("Fornecedor C. Compra Emissão Valor Total Nº NFe Forn. Desconto"));
    // The items by description, under their purchase.
    EXPECT_EQ(com.mid(i501 + 1, 2),
              (QStringList{QStringLiteral("ARRUELA LISA 11 2,00 3,25 6,50"),
                           QStringLiteral("PARAFUSO SEXTAVADO 10MM 10 100,00 12,44 1244,00")}))
        << todas(com);
    // 1.250,50 + 30,00; the discount of 10,00 is printed but not taken off.
    EXPECT_TRUE(com.contains(QStringLiteral("Total Entradas: R$ 1.280,50"))) << todas(com);

    // The second printout uses the same open list without a new search. It must start again from
    // the first row, or purchases and total would be missing.
    o.DetalharProdutos = false;
    const QStringList sem = compras(desk.Lista(), o);
    EXPECT_FALSE(
        sem.contains(QStringLiteral("Descrição do Produto Cód. Produto Qtde Valor Unit. Valor Total")));
    EXPECT_TRUE(orctest::comecando(sem, QStringLiteral("ARRUELA")).isEmpty()) << todas(sem);
    EXPECT_TRUE(sem.contains(compra501) && sem.contains(compra502)) << todas(sem);
    EXPECT_TRUE(sem.contains(QStringLiteral("Total Entradas: R$ 1.280,50"))) << todas(sem);
}

TEST_F(RelListasCompraTest, AnEmptyPurchaseListPrintsItsHeadsAndZero) {
    ConsCompraDados desk(*dm->ZConnectionDB);
    // A start date later than the fixture's purchases, so the list opens without rows. The heads
    // must still print, and the total must be zero, not blank.
    desk.Filtros.DataInicial = QDate(2030, 1, 1);
    desk.Pesquisar();
    const QStringList l =
        compras(desk.Lista(), {false, QStringLiteral("DATA DE ENTRADA"), QString(), QString()});
    EXPECT_EQ(l.value(0), QStringLiteral("RELATÓRIO DE ENTRADAS"));
    EXPECT_TRUE(l.contains(QStringLiteral("Fornecedor C. Compra Emissão Valor Total Nº NFe Forn. Desconto")))
        << todas(l);
    EXPECT_TRUE(l.contains(QStringLiteral("Total Entradas: R$ 0,00"))) << todas(l);
}

// LinhaPeriodo is static and works on the options alone, so a plain TEST without a database is
// enough. Its parts are joined by four spaces, which show up as one in lines read back from a PDF.
// With both dates empty the whole line is empty, including the name of the date.
TEST(LinhaPeriodoCompras, EachDateOnlyWhenFilled) {
    const struct {
        QString inicio, fim, linha;
    } casos[] = {
        {QStringLiteral("01/05/2026"), QStringLiteral("31/05/2026"),
         QStringLiteral(
             "Classificação p/ data de: DATA DE ENTRADA    Data Inicial: 01/05/2026    Data Final: "
             "31/05/2026")},
        {QStringLiteral("01/05/2026"), QString(),
         QStringLiteral("Classificação p/ data de: DATA DE ENTRADA    Data Inicial: 01/05/2026")},
        {QString(), QStringLiteral("31/05/2026"),
         QStringLiteral("Classificação p/ data de: DATA DE ENTRADA    Data Final: 31/05/2026")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            TfrmRelConsCompra::LinhaPeriodo({false, QStringLiteral("DATA DE ENTRADA"), c.inicio, c.fim}),
            c.linha);
}

} // namespace
