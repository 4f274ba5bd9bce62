/*
 * Checks the item side of a purchase at two levels. The first three tests call the pure
 * calculation functions with fixed numbers; the rest drive CompraDados against a test database,
 * where the same arithmetic shows up in dataset fields. An item goes in through AdicionaProduto,
 * is changed through the Definir methods or its fields and is kept by PostarItem, which also
 * brings the purchase's totals and unit costs up to date. The database is built once for the
 * suite, so product changes outlive a test unless it undoes them. Edits end in Salvar or Cancelar.
 */
#include "commerce/purchases/compra_calculos.h"
#include "tests/commerce/compra_fixture.h"

#include "platform/base/convert_error.h"
#include "platform/db/db_error.h"
#include "registers/etiquetas_produto.h"

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_itens_test {

using talvex::commerce::CalculaCustoMedio;
using talvex::commerce::CalcularItemCompra;
using talvex::commerce::CompraDados;
using talvex::commerce::DescontoPercentual;
using talvex::commerce::DescontoValor;
using talvex::commerce::ValoresItemCompra;
using talvex::test::CompraTest;

namespace {

// The unit cost is the item total plus its freight share and its taxes, divided by the quantity.
// In the worked example the share is 50 x 200 / 1000 = 10, so (200 + 10 + 10) / 10 = 22.00. With a
// products total of 0 the share drops out and (200 + 10) / 10 = 21.00 remains.
TEST(CompraCalculosTest, UnitCostSharesFreightAndSpreadsTaxes) {
    struct Caso {
        const char* nome;
        double frete, qtde, unitario, total, produtos, ipi, st, esperado;
    } casos[] = {
        {"the worked example", 50, 10, 20, 200, 1000, 10, 0, 22.00},
        {"no freight: price and taxes over the quantity", 0, 4, 2.5, 10, 80, 1, 3, 3.50},
        {"no products total yet: no freight share", 50, 10, 20, 200, 0, 10, 0, 21.00},
        {"half-cent ties go to even", 0, 1, 1.125, 1.125, 1.125, 0, 0, 1.12},
        {"a quantity of 0 keeps the price", 50, 0, 20, 0, 1000, 0, 0, 20.00},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(CalculaCustoMedio(c.frete, c.qtde, c.unitario, c.total, c.produtos, c.ipi, c.st),
                         c.esperado)
            << c.nome;
}

// One item record is filled in step by step and calculated again after each step, so the 33.33 %
// base reduction is still in force when the IPI and ST rates are added.
TEST(CompraCalculosTest, ItemTaxesWithAndWithoutBaseReduction) {
    ValoresItemCompra i;
    i.Qtde = 3;
    i.Preco = 33.33; // 99.99
    i.PercentICMS = 18;
    const auto sem = CalcularItemCompra(i);
    EXPECT_DOUBLE_EQ(sem.SomaTotal, 99.99);
    EXPECT_DOUBLE_EQ(sem.BaseICMS, 99.99);
    EXPECT_DOUBLE_EQ(sem.ValorICMS, 18.00); // 17.9982
    i.PercentRedICMS = 33.33;
    const auto com = CalcularItemCompra(i);
    EXPECT_DOUBLE_EQ(com.BaseICMS, 66.66);  // 66.663333
    EXPECT_DOUBLE_EQ(com.ValorICMS, 12.00); // 11.9988
    i.PercentIPI = 10;
    i.PercentST = 5;
    const auto impostos = CalcularItemCompra(i);
    // IPI and ST are taken from the full 99.99, not from the reduced ICMS base: 9.999 rounds to
    // 10.00 and 4.9995 to 5.00. The reduced 66.66 would give 6.67 and 3.33.
    EXPECT_DOUBLE_EQ(impostos.ValorIPI, 10.00);
    // This is a cost per unit: 33.33 plus 10 % IPI, with the quantity of 3 left out.
    EXPECT_DOUBLE_EQ(impostos.ValorCustoIPI, 36.66); // 36.663
    EXPECT_DOUBLE_EQ(impostos.ValorST, 5.00);
}

TEST(CompraCalculosTest, DiscountBoxes) {
    const auto p = DescontoPercentual(10, 1234.56);
    EXPECT_DOUBLE_EQ(p.Valor, 123.46);
    EXPECT_DOUBLE_EQ(p.Total, 1111.10);
    // The percentage is how far the discounted total falls below the products total, not the
    // discount over the products. Here 1050 - 100 = 950, which is 95 % of 1000, so the result is 5
    // and not 10; the 50 by which the total exceeds the products absorbs half of the discount.
    const auto v = DescontoValor(100, 1050, 1000);
    EXPECT_DOUBLE_EQ(v.Total, 950.00);
    EXPECT_DOUBLE_EQ(v.Percentual, 5.00);
    // No products total to take a percentage from: none, and no division.
    const auto semProdutos = DescontoValor(10, 60, 0);
    EXPECT_DOUBLE_EQ(semProdutos.Percentual, 0);
    EXPECT_DOUBLE_EQ(semProdutos.Total, 50);
    const auto zero = DescontoPercentual(0, 80);
    EXPECT_DOUBLE_EQ(zero.Valor, 0);
    EXPECT_DOUBLE_EQ(zero.Total, 80);
}

class CompraItensTest : public CompraTest {
protected:
    // Products 42 and 43 carry the prices and IPI rates on which the totals below rest. Products
    // 123456789 and 1234 are made to collide: the barcode of 1234 begins with the nine digits that
    // are the other's code, which lets the search order be tested.
    static void SetUpTestSuite() {
        criarBanco(QStringLiteral("compra-itens"));
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "VALOR" = 20, "ALIQIPI" = 5, "COD_BARRA" = '7891000100103', )"
            R"("NUMCFOP" = NULL, "ST" = '000' WHERE "CODPROD" = 42)"));
        s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "VALOR" = 100, "ALIQIPI" = 0, "NUMCFOP" = '1.403' )"
                                  R"(WHERE "CODPROD" = 43)"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "COD_BARRA", "VALOR") VALUES )"
                           R"((123456789, 'NOVE DIGITOS', NULL, 1), (1234, 'BARRAS', '1234567890123', 2))"));
    }
    // The fixture keeps the object and the caller gets a reference to it with a new purchase
    // already open, so each test has to end that edit itself.
    CompraDados& nova() {
        auto& d = abrir();
        d.Incluir();
        return d;
    }
    static double valor(TDBQuery& q, const char* c) {
        return q.FieldByName(QString::fromLatin1(c)).AsFloat();
    }
    // 10 x 20.00 with IPI 5 % (10.00) and 8 x 100.00: products 1,000.00.
    static void itens(CompraDados& d) {
        // No price is typed, so the unit prices of 20 and 100 come from the product's VALOR. A
        // failed ASSERT here leaves this helper only; the calling test runs on and fails at its
        // own checks.
        ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
        d.DefinirQuantidade(QStringLiteral("10"));
        d.PostarItem();
        ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigo")));
        d.DefinirQuantidade(QStringLiteral("8"));
        d.PostarItem();
    }
    // Moves the dataset's cursor and leaves it on the first item of that product. The -1 for a
    // missing item can't be mistaken for one of the expected costs.
    static double custoDe(CompraDados& d, int prod) {
        TDBQuery& i = d.ZTItemCompra();
        for (i.First(); !i.Eof(); i.Next())
            if (i.FieldByName(QStringLiteral("CODPROD")).AsInteger() == prod)
                return valor(i, "CUSTO_MEDIO");
        return -1;
    }
};

// The filter "codigo" tries the whole text as a barcode before falling back to a product code cut
// to nine digits. So 1234567890123 finds product 1234 although 123456789 exists too, while
// 123456789012, which is no barcode, finds 123456789. The filter "codigoID" accepts product codes
// alone, with leading zeros allowed.
TEST_F(CompraItensTest, AddingAProductByItsCodesAndTheMessages) {
    auto& d = nova();
    d.ZTCompras().FieldByName(QStringLiteral("NUMCFOP")).SetAsString(QStringLiteral("1.102"));
    struct Caso {
        const char *texto, *filtro;
        int produto; // 0: not found
    } casos[] = {
        {"42", "codigo", 42},
        {"7891000100103", "codigo", 42},       // the barcode, all of it
        {"1234567890123", "codigo", 1234},     // a barcode whose first 9 digits are no code
        {"123456789012", "codigo", 123456789}, // more than 9 digits: the code of the first 9
        {"00042", "codigoID", 42},
        {"7891000100103", "codigoID", 0},
        {"999", "codigo", 0},
        {"x' or '1'='1", "codigo", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // A fresh dialog script per case keeps the messages apart, so the failing cases can
        // require exactly one message.
        ScopedScriptedDialogs caixas;
        if (!c.produto)
            caixas->Answer(mrOk);
        EXPECT_EQ(d.AdicionaProduto(QString::fromLatin1(c.texto), QString::fromLatin1(c.filtro)),
                  c.produto != 0);
        if (c.produto) {
            EXPECT_EQ(d.ZTItemCompra().FieldByName(QStringLiteral("CODPROD")).AsInteger(), c.produto);
            // The found product has opened an item; cancelling it lets the next case start without
            // one pending.
            d.CancelarItem();
        } else {
            EXPECT_EQ(caixas->Messages(), QStringList{QStringLiteral("Produto não encontrado!")});
        }
    }
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo")));
    TDBQuery& i = d.ZTItemCompra();
    EXPECT_EQ(campo(i, "DESC_ITEM"), QStringLiteral("CAFE TORRADO"));
    EXPECT_EQ(campo(i, "NUMCFOP"), QStringLiteral("1.102"))
        << "the purchase's CFOP when the product has none";
    EXPECT_EQ(campo(i, "SIT_TRIB"), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(valor(i, "PERCENTIPI"), 5);
    EXPECT_DOUBLE_EQ(valor(i, "ITEMCOM_QTDE"), 1);
    EXPECT_TRUE(i.FieldByName(QStringLiteral("ATUALIZA_CUSTO")).AsBoolean());
    EXPECT_TRUE(i.FieldByName(QStringLiteral("ESTOQUE_BALANCO")).AsBoolean());
    // Typed numbers in the pt_BR form; a text that is not one is refused, not 0.
    d.DefinirQuantidade(QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(valor(i, "ITEMCOM_QTDE"), 1234.5);
    // The two setters refuse input differently: a quantity that is no number raises, while a price
    // of 0 shows a message and returns false.
    EXPECT_THROW(d.DefinirQuantidade(QStringLiteral("dez")), EConvertError);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(d.DefinirPreco(QStringLiteral("0")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o Valor Unitário!"));
    d.Cancelar();
}

TEST_F(CompraItensTest, TheDescriptionSearchIgnoresAccentsAndInactiveProducts) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "PROD_INATIVO") VALUES )"
                              R"((60, 'CAFÉ ESPECIAL', false), (61, 'CAFE VELHO', true))"));
    auto& d = nova();
    struct Caso {
        const char* texto;
        QList<int> esperado;
    } casos[] = {
        {"CAFE", {42, 44, 60}}, {"café", {42, 44, 60}}, {"ESPEC", {60}}, {"' or ''='", {}}, {"", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        d.PesquisarDescricao(QString::fromUtf8(c.texto));
        QList<int> r;
        TDBQuery& p = d.ZQProdutos();
        // A text that gives no search may leave the query closed, and walking a closed dataset
        // would be an error. Both lists are sorted because the order of the hits is not under
        // test.
        if (p.Active())
            for (p.First(); !p.Eof(); p.Next())
                r << p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
        std::sort(r.begin(), r.end());
        QList<int> esperado = c.esperado;
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(r, esperado);
        // The text is kept exactly as typed, accents and quotes included, even when nothing is
        // found.
        EXPECT_EQ(d.descricao_filtro, QString::fromUtf8(c.texto));
    }
    d.Cancelar();
    // The database is shared by the suite, and these two descriptions would otherwise stay there
    // for later tests.
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADPROD" WHERE "CODPROD" IN (60, 61))"));
}

// The freight share depends on the products total, which changes with every item. With the freight
// typed first, item 42 is alone at 200 and would carry the whole 50; posting item 43 has to bring
// its share down to 50 x 200 / 1000 = 10. Hence (200 + 10 + 10) / 10 = 22.00 and (800 + 40) / 8 =
// 105.00 in both orders.
TEST_F(CompraItensTest, FreightTypedBeforeOrAfterTheItemsGivesTheSameUnitCost) {
    for (bool freteAntes : {true, false}) {
        SCOPED_TRACE(freteAntes ? "freight first" : "freight last");
        auto& d = nova();
        if (freteAntes)
            d.DefinirValorCabecalho(QStringLiteral("VALORFRETE"), QStringLiteral("50,00"));
        itens(d);
        if (!freteAntes)
            d.DefinirValorCabecalho(QStringLiteral("VALORFRETE"), QStringLiteral("50,00"));
        EXPECT_DOUBLE_EQ(custoDe(d, 42), 22.00);
        EXPECT_DOUBLE_EQ(custoDe(d, 43), 105.00);
        TDBQuery& c = d.ZTCompras();
        EXPECT_DOUBLE_EQ(valor(c, "SUBTOTAL"), 1000);
        EXPECT_DOUBLE_EQ(valor(c, "IPI"), 10);
        // Products 1000, IPI 10 and freight 50.
        EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), 1060);
        d.Cancelar();
    }
}

TEST_F(CompraItensTest, ItemNumbersFollowThePurchaseItself) {
    auto& d = nova();
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
        d.PostarItem();
    }
    TDBQuery& i = d.ZTItemCompra();
    i.First();
    i.Next();
    EXPECT_EQ(i.FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 2);
    // Removing the middle item leaves numbers 1 and 3. The next item must get 4: numbering by the
    // count of items would give 3 a second time, and closing the gap would renumber an existing
    // item.
    d.ExcluirItem();
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    d.PostarItem();
    QList<int> numeros;
    for (i.First(); !i.Eof(); i.Next())
        numeros << i.FieldByName(QStringLiteral("N_ITEM")).AsInteger();
    EXPECT_EQ(numeros, QList<int>({1, 3, 4}));
    d.Cancelar();
    // The next purchase starts again at 1.
    auto& outra = nova();
    ASSERT_TRUE(outra.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    outra.PostarItem();
    EXPECT_EQ(outra.ZTItemCompra().FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 1);
    // An item without a product is dropped.
    outra.IncluirItem();
    outra.PostarItem();
    EXPECT_EQ(outra.ZTItemCompra().RecordCount(), 1);
    outra.Cancelar();
}

// The grid's NCM is the product's, read with the items: on a typed item at once, after the save and on
// the purchase opened again; the item row itself stores no such column.
TEST_F(CompraItensTest, ItemsShowTheirProductsNCM) {
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "NCM" = '09012100' WHERE "CODPROD" = 42)"));
    // The destructor clears the NCM again even when a failed ASSERT returns from the test early.
    struct Volta {
        ~Volta() { s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "NCM" = NULL WHERE "CODPROD" = 42)")); }
    } volta;
    auto& d = nova();
    TDBQuery& i = d.ZTItemCompra();
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
    EXPECT_EQ(campo(i, "NCM"), QStringLiteral("09012100"));
    d.PostarItem();
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    d.PostarItem();
    d.ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
    d.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    ASSERT_TRUE(d.Salvar());
    ASSERT_TRUE(d.Alterar());
    QStringList ncm;
    for (i.First(); !i.Eof(); i.Next())
        ncm << campo(i, "CODPROD") + QLatin1Char('=') + campo(i, "NCM");
    // Product 43 has no NCM, so its entry ends at the equals sign: the item is still listed, with
    // an empty value.
    EXPECT_EQ(ncm, QStringList({QStringLiteral("42=09012100"), QStringLiteral("43=")}));
    // An edited item is written back without the product's columns.
    i.First();
    i.Edit();
    i.FieldByName(QStringLiteral("ITEMCOM_QTDE")).SetAsFloat(3);
    d.PostarItem();
    ASSERT_TRUE(d.Salvar());
    // 3 of product 42 after the edit plus the default 1 of product 43. The query has no purchase
    // filter, so it needs an ITEMCOMPRA table without rows from other purchases.
    EXPECT_EQ(ler(QStringLiteral(R"(select sum("ITEMCOM_QTDE") from "ITEMCOMPRA")")).toDouble(), 4);
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// An item the server refuses raises with the item still open; the purchase's edit goes on and saves.
TEST_F(CompraItensTest, ARefusedItemLeavesThePurchaseUsable) {
    auto& d = nova();
    itens(d);
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("44"), QStringLiteral("codigoID")));
    TDBQuery& i = d.ZTItemCompra();
    // numeric(18,4) leaves 14 digits before the decimal point and 1e15 needs 16, so the server
    // itself raises the error. In PostgreSQL a failed statement blocks the rest of its transaction
    // until a rollback, at least to a savepoint; the later post and save show that the edit got
    // past that.
    i.FieldByName(QStringLiteral("VALOR_VENDA")).SetAsFloat(1e15); // beyond numeric(18,4)
    EXPECT_THROW(d.PostarItem(), EDatabaseError);
    // The row is still in insert state with its values, so correcting the one field and posting
    // again is enough, and the count of 3 shows it was neither lost nor doubled.
    EXPECT_EQ(i.State(), TDataSetState::dsInsert);
    i.FieldByName(QStringLiteral("VALOR_VENDA")).SetAsFloat(12.5);
    d.PostarItem();
    EXPECT_EQ(i.RecordCount(), 3);
    d.ZTCompras().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
    d.ZTCompras().FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    ASSERT_TRUE(d.Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMCOMPRA")")).toInt(), 3);
}

TEST_F(CompraItensTest, DiscountBoxesOnThePurchase) {
    auto& d = nova();
    itens(d); // total 1,010.00
    TDBQuery& c = d.ZTCompras();
    d.DefinirDescontoPercentual(QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(valor(c, "DESCVALOR"), 101.00);
    EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), 909.00);
    // A new discount replaces the earlier one instead of adding to it: 1010 - 50.50 = 959.50, not
    // 909 - 50.50. The percentage follows from that total against the products: 959.50 is 95.95 %
    // of 1000, which leaves 4.05.
    d.DefinirDescontoValor(QStringLiteral("50,50"));
    EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), 959.50);
    EXPECT_DOUBLE_EQ(valor(c, "DESCONTO"), 4.05);
    // A later item keeps the discount value in the total.
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    d.PostarItem();
    // One more unit of product 43 at 100 brings the total before discount to 1110; the 50.50 stays
    // as a fixed value and is not scaled to the larger purchase.
    EXPECT_DOUBLE_EQ(valor(c, "TOTAL"), 1059.50);
    d.Cancelar();
}

// Quantities are cut to whole labels, not rounded: 0.5 gives none and 2.7 gives two. The price on
// a label is the item's sale value, here 9.9, before the product's own 7.5.
TEST_F(CompraItensTest, LabelsForWholeUnitsOnThisWorkstationWithTheEditPending) {
    s_db->exec(
        QStringLiteral(R"(UPDATE "CADPROD" SET "VALORF" = 7.5, "VALORFV" = 7 WHERE "CODPROD" IN (42, 43))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "AUX_ETIQUETA" ("CODPROD", "ESTACAO") VALUES (99, 'OUTRA ESTACAO'))"));
    auto& d = nova();
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
    d.DefinirQuantidade(QStringLiteral("0,5"));
    d.PostarItem();
    ASSERT_TRUE(d.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID")));
    d.DefinirQuantidade(QStringLiteral("2,7"));
    d.ZTItemCompra().FieldByName(QStringLiteral("VALOR_VENDA")).SetAsFloat(9.9);
    d.PostarItem();
    const int cod = d.CodCompra();
    // The argument 3 puts three rows without a price, numbered 1 to 3, ahead of the product's
    // labels.
    EXPECT_EQ(d.GerarEtiquetas(QStringLiteral("3")), 1);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("CODPROD" || ':' || coalesce("VALORF"::text, '-'), ' ' )"
                           R"(order by "ID_ETIQUETA") from "AUX_ETIQUETA" where "ESTACAO" = '%1')")
                .arg(talvex::registers::EstacaoEtiquetas()))
            .toString(),
        QStringLiteral("1:- 2:- 3:- 43:9.9 43:9.9"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "AUX_ETIQUETA" where "ESTACAO" = 'OUTRA ESTACAO')"))
                  .toInt(),
              1)
        << "another workstation's batch was touched";
    // The label rows can already be read from outside the edit while the purchase can't, so the
    // labels are committed apart from the purchase's transaction.
    EXPECT_TRUE(d.Editando());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "COMPRAS" where "CODCOMPRA" = %1)").arg(cod)).toInt(), 0)
        << "the label run committed the purchase";
    // Without a sale value, the product's price.
    d.ZTItemCompra().Last();
    d.ZTItemCompra().Edit();
    d.ZTItemCompra().FieldByName(QStringLiteral("VALOR_VENDA")).SetAsFloat(0);
    d.PostarItem();
    d.GerarEtiquetas(QString());
    // Two rows in total: the second run replaced this workstation's earlier batch rather than
    // adding to it. With a sale value of 0 the price is VALORF, 7.5, and not VALORFV, 7.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("CODPROD" || ':' || "VALORF", ' ' order by "ID_ETIQUETA") )"
                           R"(from "AUX_ETIQUETA" where "ESTACAO" = '%1')")
                .arg(talvex::registers::EstacaoEtiquetas()))
            .toString(),
        QStringLiteral("43:7.5 43:7.5"));
    d.Cancelar();
}

} // namespace

} // namespace compra_itens_test
