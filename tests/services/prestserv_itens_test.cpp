// The order's header rules, its rows and the two import dialogs' data.
#include "servicos_fixture.h"

#include "services/importa_servicos.h"
#include "services/services_exceptions.h"

namespace talvex::test {
namespace {

using talvex::services::ImportaOrcamentoDados;
using talvex::services::ImportaServicosDados;
using talvex::services::TotalGeralOS;

// Amounts are compared as Currency, which holds four decimals exactly. A literal such as 0.135 has
// no exact double, but as 0.1350 it is a true tie for the rounding checks below.
Currency c(double v) {
    return Currency(v);
}

// A percentage surcharge is added first and the sum is then taken to cents: 0.25 + 10% is 0.275,
// which gives 0.28. Rounding the surcharge alone would give 0.02 and a total of 0.27. The discount
// comes off afterwards and the result is not rounded again, so 10.05 less 0.001 stays 10.049.
TEST(TotalGeralOS, SurchargeByPercentageOrValueLessTheDiscount) {
    struct Caso {
        // The order is subtotal, surcharge percentage, surcharge value, discount and expected
        // total. The surcharge value counts when the percentage is 0, as in 100 + 3 - 5 = 98.
        double sub, acrP, acr, desc, total;
    };
    for (const Caso& k : {Caso{100, 10, 0, 5, 105}, Caso{100, 0, 3, 5, 98}, Caso{33.33, 10, 0, 0, 36.66},
                          Caso{0.25, 10, 0, 0, 0.28}, Caso{10.05, 0, 0, 0.001, 10.049}})
        EXPECT_EQ(TotalGeralOS(c(k.sub), c(k.acrP), c(k.acr), c(k.desc)), c(k.total))
            << k.sub << ' ' << k.acrP;
    // 0.125 and 0.135 to cents: ties go to the even cent.
    EXPECT_EQ(talvex::services::ArredondaCentavos(c(0.125)), c(0.12));
    EXPECT_EQ(talvex::services::ArredondaCentavos(c(0.135)), c(0.14));
    // The tie rule holds below zero too: -0.125 goes to the even cent -0.12, not down to -0.13.
    EXPECT_EQ(talvex::services::ArredondaCentavos(c(-0.125)), c(-0.12));
}

class CabecalhoTest : public ServicosTest {};

TEST_F(CabecalhoTest, ADiscountPercentageKeepsFourDecimals) {
    auto& o = nova();
    cab("TOTALVENDA").SetAsCurrency(c(99.99));
    cab("DESCONTO").SetAsCurrency(c(10));
    // Turns the percentage in DESCONTO into the amount in DESCVALOR. 10% of 99.99 is kept as
    // 9.999, not rounded to 10.00.
    o.SairDescontoPercentual();
    EXPECT_EQ(cab("DESCVALOR").AsCurrency(), c(9.999));
    cab("ACRESCIMO_P").SetAsCurrency(c(10));
    o.SairAcrescimoPercentual();
    EXPECT_EQ(cab("ACRESCIMO").AsCurrency(), c(9.999));
    // The sum must not be taken to cents before the discount here: 109.99 - 9.999 would give
    // 99.991.
    EXPECT_EQ(o.TotalGeral(), c(99.99)); // 109.989 - 9.999
    o.Cancelar();
}

TEST_F(CabecalhoTest, CustomerChecksKeepABlockedCustomerAndPutBackTheInstalmentsOne) {
    auto& o = nova();
    cab("CODCLI").SetAsInteger(2);
    // The answer is set before the call that raises the dialog, and the message is read back after
    // it.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.SairCliente());
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Cliente bloqueado! Observações: DEVE DUAS PARCELAS"));
    // A blocked customer makes the check fail but stays in the field, unlike the instalment case
    // below, where the field is changed back.
    EXPECT_EQ(cab("CODCLI").AsInteger(), 2);
    // Customer 1 passes the check and is also the one on the instalment inserted next, so 1 is the
    // value that must return once customer 3 is refused.
    cab("CODCLI").SetAsInteger(1);
    EXPECT_TRUE(o.SairCliente());
    // The row goes in through the order's own connection, so it belongs to the same session as the
    // order being edited.
    o.Conexao().ExecSQL(QStringLiteral(R"(insert into "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VALOR") )"
                                       R"(values (:c, 1, 1, 10))"),
                        {{QStringLiteral("c"), o.CodServ()}});
    o.VinculaCodServ(o.CodServ());
    cab("CODCLI").SetAsInteger(3);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.SairCliente());
    EXPECT_TRUE(dialogos->Messages().last().startsWith(
        QStringLiteral("Excluir todas as parcelas antes de alterar o cliente!\r")));
    EXPECT_EQ(cab("CODCLI").AsInteger(), 1);
    o.Cancelar();
}

TEST_F(CabecalhoTest, APlateFillsCustomerVehicleAndRequesterFromItsLatestOrder) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEICULO", "SOLICITANTE") VALUES )"
                       R"((5, 3, 2, 'PEDRO'), (6, 1, 3, 'JOAO FILHO'))"));
    auto& o = nova();
    // A requester is filled in beforehand so that the null below proves the search clears the
    // field, rather than finding it empty from the start.
    cab("SOLICITANTE").SetAsString(QStringLiteral("ALGUEM"));
    // The plate is typed in lower case and still finds its vehicle.
    EXPECT_TRUE(o.SairPlaca(QStringLiteral("abc1d23")));
    EXPECT_EQ(cab("CODCLI").AsInteger(), 1);
    EXPECT_EQ(cab("CODVEICULO").AsInteger(), 1);
    EXPECT_TRUE(cab("SOLICITANTE").IsNull()) << "a vehicle without orders has no requester";
    EXPECT_EQ(o.ZQCadVeiculo().RecordCount(), 2) << "the customer's vehicles while editing";
    // Two active owners: No goes on with the plate's latest order.
    dialogos->Answer(mrNo);
    QString pedida;
    // With No, the callback is not run and the search fills the order from order 6, the later of
    // the two inserted above: vehicle 3 and its requester.
    EXPECT_TRUE(o.SairPlaca(QStringLiteral("XYZ9K88"), [&](const QString& p) { pedida = p; }));
    EXPECT_TRUE(pedida.isEmpty());
    EXPECT_EQ(cab("CODVEICULO").AsInteger(), 3);
    EXPECT_EQ(cab("SOLICITANTE").AsString(), QStringLiteral("JOAO FILHO"));
    dialogos->Answer(mrYes);
    // With Yes, the callback receives the plate and the search returns false, leaving the choice
    // of owner to the caller.
    EXPECT_FALSE(o.SairPlaca(QStringLiteral("XYZ9K88"), [&](const QString& p) { pedida = p; }));
    EXPECT_EQ(pedida, QStringLiteral("XYZ9K88"));
    // A plate that finds nothing returns false and leaves the vehicle null, so no vehicle from an
    // earlier search stays on the order.
    EXPECT_FALSE(o.SairPlaca(QStringLiteral("AAA0A00")));
    EXPECT_TRUE(cab("CODVEICULO").IsNull());
    o.Cancelar();
}

TEST_F(CabecalhoTest, SearchesKeepOnlyTheDigitsTyped) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "NFSE") VALUES (42, 1, '77'))"));
    auto& o = abrir();
    EXPECT_TRUE(o.PesquisarOS(QStringLiteral("4x2")));
    EXPECT_EQ(o.CodServ(), 42);
    // Without a digit there is nothing to search for: the call returns false, and no dialog answer
    // is prepared for it. A number that matches no order, such as 43, does raise a message.
    EXPECT_FALSE(o.PesquisarOS(QStringLiteral("abc")));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.PesquisarOS(QStringLiteral("43")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("OS não encontrada!"));
    EXPECT_TRUE(o.PesquisarNFSe(QStringLiteral("n 77")));
    EXPECT_EQ(o.CodServ(), 42);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.PesquisarNFSe(QStringLiteral("78")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("NFSe não encontrada!"));
}

class LinhasTest : public ServicosTest {};

TEST_F(LinhasTest, CodesPricesAndPercentagesOfTheRows) {
    auto& o = nova();
    // The letter is dropped from the typed code, so 12a3 is read as product 123.
    EXPECT_TRUE(o.LerCB(QStringLiteral("12a3"), false));
    EXPECT_EQ(o.ZTItemVenda().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 123);
    o.PostarItem(false);
    EXPECT_TRUE(o.LerCB(QStringLiteral("7891000000042"), false)) << "the barcode whole";
    EXPECT_EQ(o.ZTItemVenda().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 42);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.DefinirPreco(QStringLiteral("0"), false));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o Valor Unitário!"));
    // The price is typed with a decimal comma. It replaces the register's price on this row, which
    // the percentage steps below start from.
    EXPECT_TRUE(o.DefinirPreco(QStringLiteral("100,00"), false));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.LerCB(QStringLiteral("999"), false));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Produto não encontrado!"));
    o.ZTItemVenda().Last();
    // The refused code 999 must leave product 42 as the last row. The checks after this depend on
    // it, hence the assert.
    ASSERT_EQ(o.ZTItemVenda().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 42);
    o.AplicarPercentVenda(2);
    // The second call works on the price already raised, not on the register's: 100 becomes 110,
    // then 121.
    o.AplicarPercentVenda(2);
    o.ZTItemVenda().Last();
    EXPECT_EQ(o.ZTItemVenda().FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsCurrency(), c(121));
    EXPECT_EQ(cab("PERCENT_VENDA").AsString(), QStringLiteral("V2"));
    EXPECT_EQ(cab("TOTALVENDA").AsCurrency(), c(127.05)); // every row: 5 x 1.21 + 121
    // The term list reprices from the register.
    o.AlterarValorVistaPrazo(QStringLiteral("Valor Prazo"));
    // Both the typed price of 100 and the two increases are gone, since each row takes its term
    // price afresh.
    EXPECT_EQ(cab("TOTALVENDA").AsCurrency(), c(18)); // 6 + 12
    o.Cancelar();
}

// The first service row adds the header and its line to the NFS-e description; editing it adds nothing.
TEST_F(LinhasTest, ServiceRowsWriteTheInvoiceDescriptionOnce) {
    auto& o = nova();
    // The order number is part of the expected header text, so it is read before the row is
    // written.
    const int cod = o.CodServ();
    linha(50, QStringLiteral("2"), true);
    const QString esperado =
        QStringLiteral("O.S. Nº: %1\r\nQTDE      VLR UNIT.      VLR TOTAL      DESCRIÇÃO\r\n"
                       "2,00   80,00   160,00   MAO DE OBRA\r\n")
            .arg(cod);
    EXPECT_EQ(cab("DESC_SERVICOS").AsString(), esperado);
    o.ZTItemServ().First();
    o.ZTItemServ().Edit();
    o.DefinirQuantidade(QStringLiteral("3"), true);
    o.PostarItem(true);
    // The text keeps the quantity and value of the first posting, 2,00 and 160,00, while the
    // service total follows the edit to 3 x 80 = 240.
    EXPECT_EQ(cab("DESC_SERVICOS").AsString(), esperado);
    EXPECT_EQ(cab("TOTALSERV").AsCurrency(), c(240));
    o.Cancelar();
}

// An approved quote into an open order: group 0 becomes a service row, no group a product row, and its
// products leave stock once, at the save.
TEST_F(LinhasTest, TheQuoteImportMovesNoStockOfItsOwn) {
    // Quote 6 is still under negotiation and is there to be filtered out. Quote 5 has one service,
    // product 50, and two products, 42 and 44.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "CODFORMAPAGTO", "STATUS", "DATA", "PERCENT_VENDA", )"
        R"("VALOR_VISTA_PRAZO") VALUES (5, 3, 7, NULL, 'APROVADO', '2026-01-02', 'V3', 'Valor Prazo'), )"
        R"((6, 1, 7, NULL, 'EM NEGOCIAÇÃO', '2026-01-01', NULL, NULL);)"
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
        R"((5, 50, 'MAO DE OBRA', 1, 80), (5, 42, 'FILTRO DE OLEO', 3, 12.5), (5, 44, 'ESTOPA', 2, 1))"));
    auto& o = nova();
    // A row of product 42 is typed before the import, so the same product then comes from two
    // sources.
    linha(42, QStringLiteral("1"));
    ImportaOrcamentoDados dlg(o.Conexao());
    dlg.PesquisarNome(QString(), false);
    ASSERT_EQ(dlg.ZQOrc().RecordCount(), 1) << "approved quotes only";
    EXPECT_EQ(dlg.ZQItens().RecordCount(), 3);
    dlg.ZQItens().Locate(QStringLiteral("CODPROD"), 42);
    EXPECT_EQ(dlg.ZQItens().FieldByName(QStringLiteral("somatotal")).AsCurrency(), c(37.5));
    o.ImportarOrcamento(dlg.Selecionado());
    EXPECT_EQ(o.ZTItemServ().RecordCount(), 1);
    // The imported 42 gets a row of its own beside the typed one instead of adding to its
    // quantity; 44 makes the third.
    EXPECT_EQ(o.ZTItemVenda().RecordCount(), 3);
    EXPECT_EQ(cab("CODCLI").AsInteger(), 3);
    EXPECT_EQ(cab("PERCENT_VENDA").AsString(), QStringLiteral("V3"));
    // The typed row keeps its price of 10 although the quote brings its own price list; the
    // imported rows carry the quote's prices.
    EXPECT_EQ(cab("TOTALVENDA").AsCurrency(), c(49.5)); // 10 + 37.5 + 2
    EXPECT_TRUE(cab("DESC_SERVICOS")
                    .AsString()
                    .contains(QStringLiteral("DESCRIÇÃO\r\n1,00   80,00   80,00   MAO DE OBRA\r\n")));
    // The rows are already in the order here, yet the stock is unchanged: only the save below
    // moves it.
    EXPECT_EQ(estoque(42), 100);
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(estoque(42), 96) << "1 typed and 3 imported, each once";
    EXPECT_EQ(estoque(43), 92);
    EXPECT_FALSE(dlg.PesquisarNumero(QStringLiteral("x")));
    // True means that a number was searched for, not that a quote was found; the record count
    // tells that.
    EXPECT_TRUE(dlg.PesquisarNumero(QStringLiteral("6")));
    EXPECT_EQ(dlg.ZQOrc().RecordCount(), 0) << "a quote not approved";
}

// Seeds finished and open orders, and compositions with and without sub-items, then leaves sale 1
// in edit on a session of its own. The import writes into that open record, and each test posts
// and commits it.
class ImportaServicosTest : public ServicosTest {
protected:
    void SetUp() override {
        ServicosTest::SetUp();
        // Composition 901 makes product 60 from 61 and 62, while 902, for product 44, has no
        // sub-items. The orders differ in status and date so that the search can tell them apart:
        // 16 is open and 17 is 30 days old.
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "ITEMVENDA"; DELETE FROM "VENDAS"; DELETE FROM "CADPROD_COMP_SUB"; )"
            R"(DELETE FROM "CADPROD" WHERE "CODPROD" >= 60; DELETE FROM "CADPROD_COMP" WHERE "CODPROD_COMP" <> 900;)"
            // An older installation's register, whose NCM column still takes ten characters.
            R"(ALTER TABLE "CADPROD" ALTER COLUMN "NCM" TYPE varchar(10);)"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODSERV") VALUES (1, 77);)"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "NUMCFOP", "ST", "NCM", "UNIDADE") VALUES )"
            R"((60, 'KIT REVISAO', 50, '5.102', '102', '87089990', 'KT'), (61, 'OLEO 5W30', 30, '5.102', '500', )"
            R"('27101932', 'LT'), (62, 'ARRUELA', 0.1, '5.102', '102', '73182200', 'UN'), )"
            R"((63, 'PECA IMPORTADA', 9, '5.102', '102', '8421230000', 'UN');)"
            R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", "N_ITEM", "QTDE_UNIT") )"
            R"(VALUES (901, 60, NULL, 1, 2), (902, 44, NULL, 1, 1);)"
            R"(INSERT INTO "CADPROD_COMP_SUB" ("CODPROD_SUPR", "CODPROD_ACAB_SUB", "N_ITEM", "QTDE_UNIT") VALUES )"
            R"((901, 61, 1, 1.5), (901, 62, 2, 4);)"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODFORMAPAGTO", "STATUS", "DATAEMISSAO") VALUES )"
            R"((9, 1, 2, 'FINALIZADO', CURRENT_DATE), (15, 1, 2, 'FINALIZADO', CURRENT_DATE - 1), )"
            R"((16, 3, NULL, 'EM ABERTO', CURRENT_DATE), (17, 3, NULL, 'FINALIZADO', CURRENT_DATE - 30);)"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "CODPROD_COMP") )"
            R"(VALUES (9, 44, 3, 1.2345, NULL), (15, 60, 1, 50, 901), (15, 44, 1, 1, 902), (16, 42, 1, 10, NULL), )"
            R"((17, 42, 1, 10, NULL), (17, 43, 1, 2, NULL), (17, 63, 1, 9, NULL))"));
        conexao = modulo->outraSessao();
        venda = std::make_unique<TDBQuery>(conexao.get());
        venda->SQL.SetText(QStringLiteral(R"(select * from "VENDAS" where "CODVENDA" = 1)"));
        venda->Open();
        venda->Edit();
    }
    void TearDown() override {
        // The query was built on the raw connection pointer, so it must go before the connection
        // does.
        venda.reset();
        conexao.reset();
        ServicosTest::TearDown();
    }
    // Puts the sale's rows on one line in insertion order, as number:product x quantity @ price =
    // value. The coalesce is needed because joining a null composition code would make the whole
    // row's text null.
    QString linhas() {
        return ler(QStringLiteral(
                       R"(select string_agg("N_ITEM" || ':' || "CODPROD" || 'x' || trim_scale("ITEMVEN_QTDE") || '@' || )"
                       R"(trim_scale("ITEMVEN_PRECO") || '=' || "V_PROD" || coalesce('c' || "CODPROD_COMP", ''), ' ' )"
                       R"(order by "ID_ITEMVENDA") from "ITEMVENDA" where "CODVENDA" = 1)"))
            .toString();
    }
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> venda;
};

// Finished orders 15 and 9 (9 listed first) into a sale: the group text, the header, each product row at its
// cents, a composition's sub-items under one row number and a composition without sub-items as it is.
TEST_F(ImportaServicosTest, FinishedOrdersBecomeTheSalesRows) {
    ImportaServicosDados d(*conexao);
    talvex::services::FiltroImportaServicos f;
    // Ten days back leaves out order 17, and order 16 falls out by its status.
    f.Inicial = QDate::currentDate().addDays(-10);
    d.Pesquisar(f);
    ASSERT_EQ(d.ZQServicos().RecordCount(), 2) << "the finished orders of the last 10 days";
    EXPECT_EQ(d.ZQServicos().FieldByName(QStringLiteral("CODSERV")).AsInteger(), 9) << "newest first";
    d.MostrarItens({9, 15});
    d.Importar({9, 15}, *venda, 1);
    venda->Post();
    conexao->Commit();
    // 3 x 1.2345 is 3.7035, stored as 3.70. Product 60 itself does not appear: its sub-items share
    // number 3, with quantities 1 x 2 x 1.5 = 3 and 1 x 2 x 4 = 8, at their register prices of 30
    // and 0.1.
    EXPECT_EQ(linhas(), QStringLiteral("1:44x3@1.2345=3.70 2:44x1@1=1.00c902 3:61x3@30=90.00c901 "
                                       "3:62x8@0.1=0.80c901"));
    // With two orders the sale keeps its own CODSERV of 77 and names them in the group text. A
    // null in any joined column would make the whole result null and fail the comparison.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select "COD_SAIDA_NF_GRUPO" || '|' || "DADOSADIC" || '|' || "CODSERV" || '|' || )"
                      R"("CODCLI" || '|' || "CODFORMAPAGTO" || '|' || "SOMENTE_NF" || "ESTOQUE_NF_GRUPO" )"
                      R"(from "VENDAS" where "CODVENDA" = 1)"))
                  .toString(),
              QStringLiteral("OS Nº: 9; 15|Referente a OS Nº: 9; 15|77|1|2|truetrue"));
}

TEST_F(ImportaServicosTest, OneOrderSetsTheSalesOrderAndAFailingRowLeavesNone) {
    ImportaServicosDados d(*conexao);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(d.PesquisarNumero(QStringLiteral("16")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("O.S. não encontrado!"));
    EXPECT_EQ(d.ZQItens().RecordCount(), 1) << "an open order's rows are shown, the order is not";
    EXPECT_TRUE(d.PesquisarNumero(QStringLiteral("17")));
    // The third row's product carries a ten-digit NCM the sale row cannot hold.
    try {
        d.Importar({17}, *venda, 1);
        ADD_FAILURE();
    } catch (const talvex::services::EServicos& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao importar o item 3 (produto 63")))
            << e.Message().toStdString();
    }
    // Counted on the importing session itself, which would see its own uncommitted rows. Zero
    // therefore means that the two rows before the failing one were undone, and that the session
    // still accepts statements after the error.
    EXPECT_EQ(conexao->ExecSQLScalar(QStringLiteral(R"(select count(*) from "ITEMVENDA")")).toInt(), 0);
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "NCM" = '84212300' WHERE "CODPROD" = 63)"));
    // The search is run again after the register's NCM is cut to eight digits, before the second
    // import. The sale is still in edit from SetUp, so no new Edit is needed.
    d.PesquisarNumero(QStringLiteral("17"));
    d.Importar({17}, *venda, 1);
    venda->Post();
    conexao->Commit();
    // A single order replaces the sale's CODSERV, 77 becoming 17, and leaves the group text empty
    // and the additional data without a number.
    EXPECT_EQ(
        ler(QStringLiteral(
                R"(select "CODSERV" || '|' || "DADOSADIC" || '|' || coalesce("COD_SAIDA_NF_GRUPO", '') )"
                R"(from "VENDAS" where "CODVENDA" = 1)"))
            .toString(),
        QStringLiteral("17|Referente a |"));
    QList<int> muitas;
    for (int i = 0; i < 51; ++i)
        muitas << i;
    // A list of 51 orders is refused with the same exception type that a failing row raises.
    EXPECT_THROW(d.Importar(muitas, *venda, 1), talvex::services::EServicos);
}

} // namespace
} // namespace talvex::test
