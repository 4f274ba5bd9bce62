// Quote items: prices by regime, the per-box toggle, the fiscal columns and the totals.
#include "orcamento_fixture.h"

#include "commerce/quotes/orcamento_listas.h"

namespace talvex::test {
namespace {

// Adds nothing to the fixture but a suite name. SetUp leaves the options off, so each test turns
// on those it is about.
class OrcamentoPrecosTest : public OrcamentoTest {};

TEST_F(OrcamentoPrecosTest, WithoutOptionsAnItemTakesTheCashPriceByCodeOrBarcode) {
    novo(1);
    adicionar(42);
    // Without options the register's three decimals are kept in the price, while VALOR_VISTA below
    // is rounded to two.
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 10.125);
    EXPECT_DOUBLE_EQ(item("ITEMVEN_QTDE").AsFloat(), 1);
    EXPECT_EQ(item("UN").AsString(), QStringLiteral("PC"));
    EXPECT_EQ(item("STPEDIDO").AsString(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(item("DESCRICAO").AsString(), QStringLiteral("CAFE TORRADO"));
    EXPECT_DOUBLE_EQ(item("VALOR_VISTA").AsFloat(), 10.12); // half to even
    EXPECT_EQ(item("TIPO_VENDA").AsString(), QStringLiteral("Venda"));
    // The barcode is passed with the same search kind as the code, so AdicionaProduto has to try
    // both.
    ASSERT_TRUE(orc->AdicionaProduto(QStringLiteral("7891000000042"), QStringLiteral("codigo"),
                                     TAddProduto::adProduto));
    EXPECT_EQ(item("CODPROD").AsInteger(), 42);
    // The item just added was not posted; cancelling it lets the next attempts start without a row
    // in editing.
    orc->CancelarItem();

    dialogos->Answer(mrOk);
    // A failed search returns false after one message, which uses up the answer queued above.
    EXPECT_FALSE(
        orc->AdicionaProduto(QStringLiteral("999"), QStringLiteral("codigo"), TAddProduto::adProduto));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Produto não encontrado!"));
    // A quote without seller takes no items.
    cab("CODVEND").Clear();
    dialogos->Answer(mrOk);
    EXPECT_FALSE(
        orc->AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), TAddProduto::adProduto));
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Selecione o cliente e vendedor antes de continuar!"));
}

TEST_F(OrcamentoPrecosTest, ResaleOrConsumptionPricesByTheCustomersStateAndTheUnit) {
    opcao("OPCAO_REVENDA_CONSUMO");
    // Product 42 is expected at 10.125 rounded to 10.12 and 12.5 by the box in São Paulo, and at
    // 10.5 and 60 from the columns ending in _RJ for the customer in Rio.
    struct Caso {
        int cliente;
        double unidade, caixa;
    };
    // São Paulo uses the unsuffixed columns; the box price is the product register's term price column.
    for (const Caso& c : {Caso{1, 10.12, 12.5}, Caso{2, 10.5, 60}}) {
        SCOPED_TRACE(c.cliente);
        novo(c.cliente);
        // The kind of order must be chosen first.
        dialogos->Answer(mrOk);
        // With REV_CONS still empty the quote must refuse a new item, as there would be no telling
        // which price applies.
        EXPECT_FALSE(orc->IncluirItem());
        cab("REV_CONS").SetAsString(QStringLiteral("&REVENDA"));
        cab("NF_C_S").SetAsBoolean(true);
        adicionar(42);
        EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), c.unidade);
        // The price without ST follows the price, then loses the product's IVA share when posted.
        EXPECT_NEAR(item("VALOR_PED").AsFloat(), c.unidade * 0.8, 1e-4);
        // The toggle changes unit, CALC_VOL and price together. Switching back has to bring the
        // unit and price of the register again and not a value worked back from the box.
        ASSERT_TRUE(orc->AlternarItemPorCX());
        EXPECT_EQ(item("UN").AsString(), QStringLiteral("CX"));
        EXPECT_TRUE(item("CALC_VOL").AsBoolean());
        EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), c.caixa);
        ASSERT_TRUE(orc->AlternarItemPorCX());
        EXPECT_EQ(item("UN").AsString(), QStringLiteral("PC"));
        EXPECT_FALSE(item("CALC_VOL").AsBoolean());
        EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), c.unidade);
        orc->Cancelar();
    }
}

// Both ties are needed: 2.5 becomes 2 and 3.5 becomes 4. Rounding up would pass the second and
// fail the first, and cutting the decimals would do the opposite.
TEST_F(OrcamentoPrecosTest, BoxQuantitiesAreWholeAndAProductNotSoldByTheBoxAsksFirst) {
    novo(1);
    adicionar(42, QStringLiteral("2,5"));
    // Here the quantity was entered before the switch to boxes, so the toggle itself has to round
    // it.
    ASSERT_TRUE(orc->AlternarItemPorCX());
    EXPECT_DOUBLE_EQ(item("ITEMVEN_QTDE").AsFloat(), 2); // half to even
    orc->AlterarItem();
    // Now the item is already sold by the box, and the rounding has to happen on a newly typed
    // quantity. The text uses a decimal comma.
    orc->DefinirQuantidade(QStringLiteral("3,5"));
    orc->PostarItem();
    EXPECT_DOUBLE_EQ(item("ITEMVEN_QTDE").AsFloat(), 4);

    // Product 43 has IMPORTA_VALOR_2_3 false where 42 has it true, so this toggle asks. Answering
    // no must leave the row in KG.
    adicionar(43);
    dialogos->Answer(mrNo);
    EXPECT_FALSE(orc->AlternarItemPorCX());
    EXPECT_EQ(item("UN").AsString(), QStringLiteral("KG"));
    dialogos->Answer(mrYes);
    EXPECT_TRUE(orc->AlternarItemPorCX());
    EXPECT_EQ(item("UN").AsString(), QStringLiteral("CX"));
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Item não liberado para venda por CX? Continuar mesmo assim"));
}

TEST_F(OrcamentoPrecosTest, ARowTypedInTheGridTakesItsNewProduct) {
    novo(1);
    adicionar(42);
    orc->AlterarItem();
    // Just the code is changed, as in a grid cell; price and description still belong to product
    // 42 until ConferirLinhaDigitada fetches the new one.
    item("CODPROD").SetAsInteger(44);
    orc->ConferirLinhaDigitada();
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 20);
    orc->PostarItem();
    EXPECT_EQ(item("DESCRICAO").AsString(), QStringLiteral("CAFE SOLUVEL"));
    // The accent and the small letters typed must not matter: both CAFE products are found.
    orc->PesquisarDescricao(QStringLiteral("café"));
    EXPECT_EQ(orc->ZQProd().RecordCount(), 2);
    orc->Cancelar();

    // Under the fiscal layout the row is typed by its reference.
    opcao("OPCAO_ORCAMENTO_FISCAL");
    // A new quote is opened after the option is turned on, so that it works under the fiscal
    // layout from its start.
    novo(1);
    ASSERT_TRUE(
        orc->AdicionaProduto(QStringLiteral("REF42"), QStringLiteral("codigo"), TAddProduto::adProduto));
    orc->PostarItem();
    orc->AlterarItem();
    item("REFERENCIA_ITEM").SetAsString(QStringLiteral("REF43"));
    orc->ConferirLinhaDigitada();
    // Product 43 has the fiscal code 5.405 in the register, so the check below shows that the
    // product changed while the row's 5.102 was left alone.
    EXPECT_EQ(item("CODPROD").AsInteger(), 43);
    EXPECT_EQ(item("NUMCFOP").AsString(), QStringLiteral("5.102")); // the row's own code stays
}

TEST_F(OrcamentoPrecosTest, PaymentFormDecidesBetweenCashAndTermPrices) {
    opcao("OPCAO_PRECO_POR_FORMA_PAGTO");
    // The form is a variant so that a quote without a payment form can be one of the cases.
    struct Caso {
        QVariant forma;
        int produto;
        double preco;
    };
    // Form 3 takes the term price, 12.5 for product 42. Product 43 has a term price of 0 and falls
    // back to 5. A quote without a form, or with the unknown form 99, gets the cash price.
    for (const Caso& c : {Caso{1, 42, 10.12}, Caso{2, 42, 10.12}, Caso{3, 42, 12.5}, Caso{3, 43, 5},
                          Caso{QVariant(), 42, 10.12}, Caso{99, 42, 10.12}}) {
        SCOPED_TRACE(
            QStringLiteral("forma %1 produto %2").arg(c.forma.toString()).arg(c.produto).toStdString());
        novo(1);
        // Set before the product is added, because the price is chosen at that moment.
        cab("CODFORMAPAGTO").SetValue(c.forma);
        adicionar(c.produto);
        EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), c.preco);
        orc->Cancelar();
    }
}

TEST_F(OrcamentoPrecosTest, QuantityDiscountAndRepricingEveryItemOnANewForm) {
    opcao("OPCAO_PRECO_POR_FORMA_PAGTO");
    novo(1);
    cab("CODFORMAPAGTO").SetAsInteger(1);
    adicionar(42);
    adicionar(43, QStringLiteral("2"));
    // Adding left the cursor on the second item, and the quantity has to be changed on the first.
    orc->ZTItemVenda().First();
    ASSERT_TRUE(orc->AlterarItem());
    // Ten units reach the product's minimum for its 5% discount: 10.12 x 0.95 is 9.614, so 9.61.
    orc->DefinirQuantidade(QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 9.61); // 10.12 less 5%, half to even
    orc->PostarItem();

    dialogos->Answer(mrYes);
    // Repricing starts again from the register's term price and applies the quantity discount
    // anew: 12.5 x 0.95 is 11.875, so 11.88. Taking 5% off the old 9.61 would discount twice.
    orc->AlterarFormaPagto(3);
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Atenção: Atualizar valores de acordo com a forma de pagamento selecionada?"));
    orc->ZTItemVenda().First();
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 11.88); // 12.50 less 5%
    orc->ZTItemVenda().Next();
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 5); // no term price: kept
    // Ten at 11.88 plus two at 5 make 128.80, so the header's subtotal has to follow the repriced
    // items.
    EXPECT_DOUBLE_EQ(cab("SUBTOTAL").AsFloat(), 128.8);
}

TEST_F(OrcamentoPrecosTest, FiscalLayoutPricesByTheCustomersListAndSetsTheTaxColumns) {
    opcao("OPCAO_ORCAMENTO_FISCAL");
    // Indexed by the customer's SET_VALOR. Lists 0 and 1 both give VALORF, and 2 to 6 give VALORF2
    // to VALORF6. The first price keeps its third decimal under this layout.
    const double esperado[] = {10.125, 10.125, 11, 12, 13, 14, 15};
    for (int lista = 0; lista <= 6; ++lista) {
        SCOPED_TRACE(lista);
        // Written before the quote is opened, so the new quote meets the list number when it reads
        // the customer.
        s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "SET_VALOR" = %1 WHERE "CODCLI" = 1)").arg(lista));
        novo(1);
        ASSERT_TRUE(
            orc->AdicionaProduto(QStringLiteral("REF42"), QStringLiteral("codigo"), TAddProduto::adProduto));
        EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), esperado[lista]);
        // The final value is the same for the seven lists: it does not follow the customer's list.
        EXPECT_DOUBLE_EQ(item("VALOR_FINAL_ITEM").AsFloat(), 12.5);
        EXPECT_EQ(item("NUMCFOP").AsString(), QStringLiteral("5.102"));
        EXPECT_EQ(item("SIT_TRIB").AsString(), QStringLiteral("102"));
        // The product has a rate of 18, but the option to show ICMS on quotes is off, so the
        // column must stay at 0.
        EXPECT_DOUBLE_EQ(item("PERCENTICMS").AsFloat(), 0);
        orc->Cancelar();
    }
    // The sale barcode finds it too; another state's customer gets the interstate code.
    novo(2);
    ASSERT_TRUE(orc->AdicionaProduto(QStringLiteral("7891000000999"), QStringLiteral("codigo"),
                                     TAddProduto::adProduto));
    // The register holds 5.102. For a customer in Rio the leading 5 becomes 6 and the rest of the
    // code is kept.
    EXPECT_EQ(item("NUMCFOP").AsString(), QStringLiteral("6.102"));
    EXPECT_EQ(item("REFERENCIA_ITEM").AsString(), QStringLiteral("REF42"));
    orc->Cancelar();
    // A quote's own code replaces the product's; a consignment remittance is CST 400.
    novo(1);
    cab("NUMCFOP").SetAsString(QStringLiteral("5.910"));
    ASSERT_TRUE(
        orc->AdicionaProduto(QStringLiteral("REF43"), QStringLiteral("codigo"), TAddProduto::adProduto));
    // The register has 5.405 and tax code 500 for product 43, and both give way once the quote's
    // header names its own fiscal code.
    EXPECT_EQ(item("NUMCFOP").AsString(), QStringLiteral("5.910"));
    EXPECT_EQ(item("SIT_TRIB").AsString(), QStringLiteral("400"));
}

TEST_F(OrcamentoPrecosTest, TaxOptionsAreReadForTheQuotesIssuingCompany) {
    opcao("OPCAO_ORCAMENTO_FISCAL");
    // These two options go to company 2 while the session belongs to company 1, so a reading by
    // session would give the first case's result in all three.
    opcao("OPCAO_CST_POR_CFOP", 2);
    opcao("OPCAO_ICMS_NO_ORCAMENTO", 2);
    struct Caso {
        const char* emitente;
        const char* referencia;
        const char* cst;
        double icms;
    };
    // With the options on, tax code and rate come from the product: 5.102 gives 000 with 18, and
    // 5.405 gives 060 with 12. The first case leaves them off and keeps the register's 102 with a
    // rate of 0.
    for (const Caso& c : {Caso{kCnpjSP, "REF42", "102", 0}, Caso{kCnpjMG, "REF42", "000", 18},
                          Caso{kCnpjMG, "REF43", "060", 12}}) {
        SCOPED_TRACE(c.referencia);
        novo(1); // logged into the São Paulo company
        // The field holds the company's CNPJ here, and it must be filled before the product is
        // added, as the tax columns are set then.
        cab("NOME_EMPRESA").SetAsString(QLatin1String(c.emitente));
        ASSERT_TRUE(orc->AdicionaProduto(QLatin1String(c.referencia), QStringLiteral("codigo"),
                                         TAddProduto::adProduto));
        EXPECT_EQ(item("SIT_TRIB").AsString(), QLatin1String(c.cst));
        EXPECT_DOUBLE_EQ(item("PERCENTICMS").AsFloat(), c.icms);
        orc->Cancelar();
    }
}

TEST_F(OrcamentoPrecosTest, OnlySaleItemsCountInTheSubtotal) {
    novo(1);
    cab("DESCONTO").SetAsFloat(10);
    adicionar(44, QStringLiteral("2"));
    adicionar(44, QStringLiteral("1"));
    // Adding posts the item, so the row has to be opened again before its type can be changed.
    orc->AlterarItem();
    item("TIPO_VENDA").SetAsString(QStringLiteral("Bonificação"));
    orc->PostarItem();
    adicionar(44, QStringLiteral("3"));
    orc->AlterarItem();
    item("TIPO_VENDA").SetAsString(QStringLiteral("Troca"));
    orc->PostarItem();
    // Of the 2, 1 and 3 units at 20, only the first two units are a sale: 40, less 10% is 36.
    EXPECT_DOUBLE_EQ(cab("SUBTOTAL").AsFloat(), 40);
    EXPECT_DOUBLE_EQ(cab("DESCVALOR").AsFloat(), 4);
    EXPECT_DOUBLE_EQ(cab("TOTAL").AsFloat(), 36);
    EXPECT_EQ(item("N_ITEM").AsInteger(), 3);
    // Item totals round half away from zero.
    EXPECT_DOUBLE_EQ(talvex::commerce::OrcamentoDados::SomaTotal(1.5, 0.35), 0.53);
    // 2 x 1.0025 is 2.005 and 1.5 x 0.35 above is 0.525. Half to even would give 2.00 and 0.52.
    // Unit prices in these tests do round half to even, so the two rules must not be merged.
    EXPECT_DOUBLE_EQ(talvex::commerce::OrcamentoDados::SomaTotal(2, 1.0025), 2.01);
    // A freed number in the middle is given again.
    orc->ZTItemVenda().First();
    orc->ExcluirItem();
    adicionar(44);
    EXPECT_EQ(item("N_ITEM").AsInteger(), 3);
    ASSERT_TRUE(orc->Salvar());
    // With the first item deleted, the unit just added is the one sale left: 20 less 10% is 18.
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "TOTAL" from "ORC")")).toDouble(), 18);
}

TEST_F(OrcamentoPrecosTest, IcmsComparesTheCustomersStateWithTheIssuingCompanys) {
    // Both options belong to company 2, the one the quotes below are opened with.
    opcao("OPCAO_ORCAMENTO_FISCAL", 2);
    opcao("OPCAO_ICMS_NO_ORCAMENTO", 2);
    struct Caso {
        int cliente;
        double valor;
    };
    // A company in Minas Gerais: its own state pays the item's rate, São Paulo and Rio the interstate 12%.
    for (const Caso& c : {Caso{3, 18}, Caso{1, 12}, Caso{2, 12}}) {
        SCOPED_TRACE(c.cliente);
        novo(c.cliente, 2);
        ASSERT_TRUE(
            orc->AdicionaProduto(QStringLiteral("REF42"), QStringLiteral("codigo"), TAddProduto::adProduto));
        // One unit at 100 makes the ICMS amount equal to the rate, so 18 and 12 can be read
        // directly.
        item("ITEMVEN_PRECO").SetAsFloat(100);
        item("ITEMVEN_QTDE").SetAsFloat(1);
        orc->PostarItem();
        EXPECT_DOUBLE_EQ(orc->ValorICMS(orc->ZTItemVenda()), c.valor);
        orc->Cancelar();
    }
}

} // namespace
} // namespace talvex::test

namespace talvex::test {
namespace {

TEST_F(OrcamentoPrecosTest, OlderScreensPriceListsRaiseThePricesOnceAndReplaceEachOther) {
    // Emptying the table first leaves one row of parameters, so there is no doubt which
    // percentages are read.
    s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF"; INSERT INTO "PARAM_NF" ("PERCENT_VENDA2", )"
                              R"("PERCENT_VENDA3") VALUES (10, 20))"));
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA") VALUES (50); INSERT INTO "ITEMORC" ("CODVENDA", )"
        R"("N_ITEM", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (50, 1, 42, 1, 100))"));
    TDBConnection& c = modulo->trabalho();
    TDBQuery itens(&c);
    // The table and key names let the query write changed prices back to ITEMORC, one row at a
    // time by its ID.
    itens.UpdateTable = QStringLiteral("ITEMORC");
    itens.KeyFields = QStringLiteral("ID_ITEMORC");
    itens.SQL.SetText(QStringLiteral(R"(select * from "ITEMORC" where "CODVENDA" = 50)"));
    itens.Open();
    const double v2 = talvex::commerce::PercentualListaVenda(c, QStringLiteral("V2"));
    const double v3 = talvex::commerce::PercentualListaVenda(c, QStringLiteral("V3"));
    // A list without a percentage gives 0, which as a raise means the price as it stands.
    EXPECT_DOUBLE_EQ(talvex::commerce::PercentualListaVenda(c, QStringLiteral("V4")), 0);
    const auto preco = [&] { return itens.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat(); };
    // The second argument is the raise already in the prices, the third the one wanted. From 0 to
    // 10%, 100 becomes 110.
    ASSERT_TRUE(talvex::commerce::AplicarListaVenda(itens, 0, v2));
    EXPECT_DOUBLE_EQ(preco(), 110);
    // Asking for the raise already applied returns false and changes nothing, so choosing the same
    // list twice does not give 121.
    EXPECT_FALSE(talvex::commerce::AplicarListaVenda(itens, v2, v2));
    EXPECT_DOUBLE_EQ(preco(), 110);
    // The old raise is taken out before the new one goes in: 110 back to 100, then 20% more is
    // 120. Raising 110 directly would give 132.
    ASSERT_TRUE(talvex::commerce::AplicarListaVenda(itens, v2, v3));
    // Committed so that the price read next is the stored one and not a change pending in the
    // query.
    c.Commit();
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "ITEMVEN_PRECO" from "ITEMORC" where "CODVENDA" = 50)")).toDouble(),
        120);
}

} // namespace
} // namespace talvex::test
