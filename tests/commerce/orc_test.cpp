// The older quote entry: the edit as one transaction of its own, customer, vehicle, checks, finishing,
// delete, and the items with their prices, price lists and totals.
#include "orc_fixture.h"

#include "commerce/quotes/modelo_dao_orc.h"

#include <QDateTime>
#include <functional>

namespace orc_test {

using talvex::commerce::OrcDados;
using talvex::test::OrcTest;

namespace {

// These tests share one database, made once for the suite, and count rows in whole tables. A test
// that adds rows to the registers therefore has to take them out again.
class OrcEntradaTest : public OrcTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("orc-entrada")); }
    // The name goes between double quotes, so it has to be written exactly as the table is, in
    // upper case.
    int contar(const char* tabela) {
        return ler(QStringLiteral(R"(select count(*) from "%1")").arg(QLatin1String(tabela))).toInt();
    }
};

// The number comes from the quote counter before anything is stored; abandoning the quote (by leaving the
// screen or by the host) leaves no row, and neither the save nor the abandon touches another tab's work on
// the program's work connection.
TEST_F(OrcEntradaTest, AnAbandonedNewQuoteLeavesNoRowAndTheEditIsItsOwnTransaction) {
    auto outra = modulo->outraSessao();
    // Drawing a value here moves the counter on, so the next quote must get the one after it. A
    // sequence is not set back by a rollback, which is why the abandoned number stays used.
    const int proximo = outra->ExecSQLScalar(QStringLiteral("select nextval('orc_sequence')")).toInt() + 1;
    outra->Commit();
    // Another tab's pending work on the work connection.
    TDBConnection& trabalho = modulo->trabalho();
    // This row is left uncommitted on purpose. It is the probe for whether the quote's commit or
    // rollback reaches the work connection.
    trabalho.ExecSQL(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (99, 'PENDENTE'))"));

    auto& o = novo(5);
    // The number is already there while the quote is unsaved, and is the one directly after the
    // value drawn above.
    EXPECT_EQ(o.CodVenda(), proximo);
    adicionar(QStringLiteral("124"));
    dialogos->Answer(mrNo);
    // `PodeFechar` asks when an edit is open. "No" returns false and the edit goes on; "Yes"
    // abandons the quote and returns true.
    EXPECT_FALSE(o.PodeFechar());
    EXPECT_TRUE(o.Editando());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(o.PodeFechar());
    EXPECT_EQ(contar("ORC"), 0);
    EXPECT_EQ(contar("ITEMORC"), 0);

    const int segundo = o.Incluir();
    EXPECT_EQ(segundo, proximo + 1) << "an abandoned number is not given again";
    // A quote started with `Incluir` gets its customer and seller here, because the save refuses a
    // quote without either of them.
    cab("CODCLI").SetAsInteger(5);
    cab("CODVEND").SetAsInteger(7);
    adicionar(QStringLiteral("124"));
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = %1)").arg(segundo)).toString(),
        QStringLiteral("EM NEGOCIAÇÃO"));
    EXPECT_EQ(contar("ITEMORC"), 1);
    // Read from outside the work connection, the pending row must not be visible. Had the save
    // committed that connection too, the count would be 1.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADVEND" where "CODVEND" = 99)")).toInt(), 0)
        << "the quote's commit is not the work connection's";
    // The work transaction is still open and still sees its own row, so the quote's earlier
    // abandon did not roll it back either.
    EXPECT_TRUE(trabalho.InTransaction());
    EXPECT_EQ(trabalho.ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADVEND" where "CODVEND" = 99)"))
                  .toInt(),
              1);
    // Drops the probe, so seller 99 does not stay in the database.
    trabalho.Rollback();

    // An altered quote abandoned keeps what was stored.
    ASSERT_TRUE(o.Alterar());
    // The item is removed in the open edit only. Cancelling rolls that back, and the stored item
    // is still counted.
    o.ExcluirItem();
    o.Cancelar();
    EXPECT_EQ(contar("ITEMORC"), 1);
}

TEST_F(OrcEntradaTest, NewQuoteTakesTheLoginsSellerTheCompanysPriceChoiceAndTodaysDate) {
    struct Caso {
        QString empresa;
        const char* esperado;
    };
    // Each case opens the entry with another price choice of the company and looks at what a new
    // quote starts with.
    for (const Caso& c :
         {Caso{QStringLiteral("Valor Vista"), "Valor Vista"},
          Caso{QStringLiteral("Valor Prazo"), "Valor Prazo"}, Caso{QString(), "Valor Prazo"}}) {
        SCOPED_TRACE(c.empresa.toStdString());
        // Seller 8 comes in with the opening and has to reappear in `CODVEND` of the new quote.
        auto& o = abrir(c.empresa, 8);
        o.Incluir();
        EXPECT_EQ(cab("VALOR_VISTA_PRAZO").AsString(), QLatin1String(c.esperado));
        EXPECT_EQ(cab("CODVEND").AsInteger(), 8);
        EXPECT_EQ(cab("DATA").AsDateTime().date(), QDate::currentDate());
        EXPECT_EQ(cab("AV").AsInteger(), 0);
        // Ends the edit, so the next case does not open on top of a quote that is still being
        // entered.
        o.Cancelar();
    }
}

TEST_F(OrcEntradaTest, CustomerGivesPaymentFormAndDiscountAndRegisteredOrTypedCustomersExcludeEachOther) {
    struct Caso {
        int cli;
        int forma; // 0: none
        double desconto;
    };
    auto& o = novo(1);
    // Customer 1 has payment form 1 and no discount, 5 has no form, and 6 has form 3 with 5
    // percent.
    for (const Caso& c : {Caso{1, 1, 0}, Caso{5, 0, 0}, Caso{6, 3, 5}}) {
        SCOPED_TRACE(c.cli);
        // The form is set beforehand, so customer 5 proves that leaving the field clears an old
        // form and does not merely leave it alone.
        cab("CODFORMAPAGTO").SetAsInteger(1);
        cab("CODCLI").SetAsInteger(c.cli);
        o.SairCliente();
        EXPECT_EQ(cab("CODFORMAPAGTO").IsNull(), c.forma == 0);
        if (c.forma)
            EXPECT_EQ(cab("CODFORMAPAGTO").AsInteger(), c.forma);
        EXPECT_DOUBLE_EQ(cab("DESCONTO").AsFloat(), c.desconto);
    }
    cab("NOME_ORC").SetAsString(QStringLiteral("JOÃO SEM CADASTRO"));
    cab("TEL_ORC").SetAsString(QStringLiteral("(11)98888-7777"));
    cab("PLACA_ORC").SetAsString(QStringLiteral("JKL2M34"));
    // Leaving the typed name turns the quote into one for an unregistered customer: the code 5 or
    // 6 chosen before is replaced by 0.
    o.SairNomeSemCadastro();
    EXPECT_EQ(cab("CODCLI").AsInteger(), 0);
    o.SairCliente();
    EXPECT_EQ(cab("NOME_ORC").AsString(), QStringLiteral("JOÃO SEM CADASTRO"))
        << "code 0 keeps the typed customer";
    ASSERT_TRUE(o.Salvar()) << "customer code 0 counts as given";
    // The plate typed for the unregistered customer is stored as the quote's plate as well, as
    // there is no vehicle record to take it from.
    EXPECT_EQ(ler(QStringLiteral(R"(select "PLACA_CLI" from "ORC")")).toString(), QStringLiteral("JKL2M34"));
    ASSERT_TRUE(o.Alterar());
    cab("CODCLI").SetAsInteger(5);
    // The other direction: a registered code empties the three typed fields, so a quote never
    // names two customers.
    o.SairCliente();
    for (const char* c : {"NOME_ORC", "TEL_ORC", "PLACA_ORC"})
        EXPECT_TRUE(cab(c).AsString().isEmpty()) << c;
    o.Cancelar();
}

TEST_F(OrcEntradaTest, ACustomerRegisteredSinceTheScreenOpenedIsFoundInThePeopleList) {
    // The entry is opened before the customer is inserted, so a list read at opening does not hold
    // code 30. It has to be found all the same.
    auto& o = abrir();
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF") VALUES )"
                              R"((30, 'AUTO PEÇAS NOVA', 'AUTO PECAS NOVA LTDA', '11.444.777/0001-61'))"));
    o.Incluir();
    cab("CODCLI").SetAsInteger(30);
    ASSERT_TRUE(o.PosicionarCliente());
    EXPECT_EQ(o.ZTCadCli().FieldByName(QStringLiteral("CPF")).AsString(),
              QStringLiteral("11.444.777/0001-61"));
    // Code 31 does not exist, so looking again must end in false and not in some other customer.
    cab("CODCLI").SetAsInteger(31);
    EXPECT_FALSE(o.PosicionarCliente());
    o.Cancelar();
    // The database is made once for the suite, so the customer is taken out again for the tests
    // that follow.
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADCLI" WHERE "CODCLI" = 30)"));
}

TEST_F(OrcEntradaTest, VehicleByPlateIsTheCustomersOwnAndTheSaveTakesItsPlate) {
    auto& o = novo(5);
    o.ConsultarVeiculo();
    EXPECT_EQ(o.ZQCadVeiculo().RecordCount(), 2) << "while editing, every vehicle of the customer";
    // The plate is found although it is typed in lower case. The search also narrows the list of
    // vehicles from the customer's two to the one found.
    EXPECT_TRUE(o.BuscarPlaca(QStringLiteral("xyz9k88")));
    EXPECT_EQ(cab("CODVEICULO").AsInteger(), 11);
    EXPECT_EQ(o.ZQCadVeiculo().RecordCount(), 1);
    // A failed search does more than return false: vehicle 11, set by the search before, is taken
    // out of the quote again.
    EXPECT_FALSE(o.BuscarPlaca(QStringLiteral("QWE4R56"))) << "another customer's vehicle";
    EXPECT_TRUE(cab("CODVEICULO").IsNull());
    // The text is compared as a plate, quote mark included, so it matches no vehicle.
    EXPECT_FALSE(o.BuscarPlaca(QStringLiteral("' or 1=1 --")));
    ASSERT_TRUE(o.BuscarPlaca(QStringLiteral("ABC1D23")));
    ASSERT_TRUE(o.Salvar());
    const int numero = o.CodVenda();
    // The plate was never entered in the quote itself. The save copies it from vehicle 10.
    EXPECT_EQ(ler(QStringLiteral(R"(select "PLACA_CLI" || '/' || "CODVEICULO" from "ORC")")).toString(),
              QStringLiteral("ABC1D23/10"));
    o.ConsultarVeiculo();
    ASSERT_EQ(o.ZQCadVeiculo().RecordCount(), 1) << "outside an edit, the quote's own vehicle";
    EXPECT_EQ(o.ZQCadVeiculo().FieldByName(QStringLiteral("MODELO")).AsString(), QStringLiteral("GOL 1.0"));

    // F2 empties the vehicle; the save then clears the plate too.
    ASSERT_TRUE(o.Alterar());
    o.LimparVeiculo();
    ASSERT_TRUE(o.Salvar());
    // Joining a null to a text gives null in SQL, so both columns are replaced first: an empty
    // plate and no vehicle read as "/0".
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select COALESCE("PLACA_CLI", '') || '/' || COALESCE("CODVEICULO", 0) from "ORC" )"
                      R"(where "CODVENDA" = %1)")
                      .arg(numero))
                  .toString(),
              QStringLiteral("/0"));
}

TEST_F(OrcEntradaTest, ChecksKeepTheEditAndSayWhatIsMissing) {
    auto& o = abrir();
    o.Incluir();
    dialogos->Answer(mrOk);
    // Customer and seller are both empty here, but a save reports one thing at a time and the
    // customer comes first. The seller is reported once the customer is given.
    EXPECT_FALSE(o.Salvar());
    cab("CODCLI").SetAsInteger(5);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Salvar());
    EXPECT_TRUE(o.Editando());
    // A day that does not exist, an empty date mask and a date written year first. All three are
    // refused with the same message.
    for (const char* data : {"31/02/2026", "  /  /    ", "2026-01-10"}) {
        dialogos->Answer(mrOk);
        EXPECT_FALSE(o.ConferirData(QString::fromLatin1(data))) << data;
    }
    EXPECT_TRUE(o.ConferirData(QStringLiteral("05/01/2026")));
    // Read with the month first, the same text would be 1 May.
    EXPECT_EQ(cab("DATA").AsDateTime().date(), QDate(2026, 1, 5)) << "day/month/year";
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{QStringLiteral("Informe o cliente!"), QStringLiteral("Informe o vendedor!"),
                           QStringLiteral("Data Inválida!"), QStringLiteral("Data Inválida!"),
                           QStringLiteral("Data Inválida!")}));
    cab("CODVEND").SetAsInteger(7);
    ASSERT_TRUE(o.Salvar());
    const int numero = o.CodVenda();
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.ConsultaRapida(QStringLiteral("999999")));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Saída não encontrada!"));
    // The quick search takes the number out of the text around it, so a number copied with its
    // "N°" finds the quote.
    EXPECT_TRUE(o.ConsultaRapida(QStringLiteral("N° %1").arg(numero)));
    EXPECT_EQ(o.CodVenda(), numero);
}

TEST_F(OrcEntradaTest, FinishingSetsStatusAndDateAndCommitsAlone) {
    struct Caso {
        const char* status;
        QDate data;
        QDate gravada;
    };
    gravado(40, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA")"),
            QStringLiteral("5, 7, 'EM NEGOCIAÇÃO', CURRENT_DATE"));
    auto& o = abrir();
    ASSERT_EQ(o.CodVenda(), 40);
    // The statuses alternate on the same quote, so every case has to change what the one before
    // stored. An invalid date stands for today, a valid one is kept as given.
    for (const Caso& c : {Caso{"APROVADO", QDate(2026, 3, 2), QDate(2026, 3, 2)},
                          Caso{"NÃO APROVADO", QDate(), QDate::currentDate()},
                          Caso{"APROVADO", QDate(), QDate::currentDate()},
                          Caso{"NÃO APROVADO", QDate(2025, 12, 31), QDate(2025, 12, 31)}}) {
        SCOPED_TRACE(c.status);
        ASSERT_TRUE(o.Finalizar(QString::fromUtf8(c.status), c.data));
        EXPECT_EQ(ler(QStringLiteral(R"(select "STATUS" from "ORC" where "CODVENDA" = 40)")).toString(),
                  QString::fromUtf8(c.status));
        // The finishing date is stored at midnight, also when today is filled in, so no time of
        // day comes with it.
        EXPECT_EQ(ler(QStringLiteral(R"(select "DATA_FIN" from "ORC" where "CODVENDA" = 40)")).toDateTime(),
                  QDateTime(c.gravada, QTime(0, 0)));
        EXPECT_EQ(cab("STATUS").AsString(), QString::fromUtf8(c.status)) << "the list is read again";
    }
    // A quote that is still being entered has no row to finish, so the call returns false.
    o.Incluir();
    EXPECT_FALSE(o.Finalizar(QStringLiteral("APROVADO"), QDate())) << "only a shown, stored quote";
    o.Cancelar();
}

TEST_F(OrcEntradaTest, DeleteAsksThenRemovesTheQuoteWithItsItems) {
    auto& o = novo(5);
    adicionar(QStringLiteral("124"));
    adicionar(QStringLiteral("125"));
    ASSERT_TRUE(o.Salvar());
    const int numero = o.CodVenda();
    gravado(41, QStringLiteral(R"("CODCLI", "STATUS", "DATA")"),
            QStringLiteral("1, 'APROVADO', CURRENT_DATE"));
    // `Excluir` takes no number and deletes the current quote, so the wanted one is made current
    // first.
    o.VinculaCodVenda(numero);
    dialogos->Answer(mrNo);
    EXPECT_FALSE(o.Excluir());
    // A refused question must leave both items in place. They are counted because the delete
    // removes them along with the quote.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMORC")")).toInt(), 2);
    dialogos->Answer(mrYes);
    ASSERT_TRUE(o.Excluir());
    // The one quote left is 41, so the delete reached neither another quote nor its own quote by
    // halves.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 1);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMORC")")).toInt(), 0);
    o.VinculaCodVenda(41);
    dialogos->Answer(mrYes);
    EXPECT_TRUE(o.Excluir()) << "any status may be deleted";
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), 0);
}

// The item tests have a database of their own, so the quotes stored by the entry tests do not
// appear in it.
class OrcItensTest : public OrcTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("orc-itens")); }
};

// The item rules, one case each: what is done on a new quote, and what the items and totals then are.
TEST_F(OrcItensTest, ItemsPricesListsAndTotals) {
    // One rule per case. `passos` runs between starting the quote and saving it; the prices, the
    // totals and, where given, the product codes are then compared with what was stored.
    struct Caso {
        const char* nome;
        const char* vistaPrazo;
        std::function<void(OrcItensTest&, OrcDados&)> passos;
        QList<double> precos; // of the items, in order
        double subtotal, descvalor, total;
        QList<int> produtos = {}; // checked when given
    };
    const QList<Caso> casos{
        {"prazo price rounded half to even, then vista reprices and the percent discount follows",
         "Valor Prazo",
         [](OrcItensTest& t, OrcDados& o) {
             // The discount is set before there is an item. Changing to the cash price gives the
             // item already entered a new price of 10.00, and 10 percent of that is 1.00, leaving
             // 9.00.
             t.cab("DESCONTO").SetAsFloat(10);
             t.adicionar(QStringLiteral("123"));
             EXPECT_DOUBLE_EQ(t.item("ITEMVEN_PRECO").AsFloat(), 12.35);
             o.EscolherVistaPrazo(QStringLiteral("Valor Vista"));
         },
         {10.00},
         10.00,
         1.00,
         9.00},
        {"a code typed with separators",
         "Valor Vista",
         [](OrcItensTest&, OrcDados& o) {
             // The hyphen and the leading zeros drop out, so "00012-3" finds product 123.
             ASSERT_TRUE(o.LerCB(QStringLiteral("00012-3")));
             o.PostarItem();
         },
         {10.00},
         10.00,
         0,
         10.00,
         {123}},
        {"a barcode of six digits",
         "Valor Vista",
         [](OrcItensTest&, OrcDados& o) {
             // As a code this would be 999, but the six digits are the barcode of product 123,
             // which is what has to be found.
             ASSERT_TRUE(o.LerCB(QStringLiteral("000999")));
             o.PostarItem();
         },
         {10.00},
         10.00,
         0,
         10.00,
         {123}},
        {"a 13-digit barcode whole, and its first nine digits as a code",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados&) {
             // The first text is a barcode known as a whole and gives product 126 at 30. The
             // second is not, so its first nine digits, 789123456, are taken as a code, priced 40.
             t.adicionar(QStringLiteral("7891234567895"));
             t.adicionar(QStringLiteral("7891234560000"));
         },
         {30, 40},
         70,
         0,
         70,
         {126, 789123456}},
        {"10 % on 100 + 50",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados& o) {
             t.cab("DESCONTO").SetAsFloat(10);
             t.adicionar(QStringLiteral("124"));
             t.adicionar(QStringLiteral("125"));
             o.SairDescontoPercentual();
         },
         {100, 50},
         150,
         15,
         135},
        {"a discount amount gives its percent, which then follows the items",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados& o) {
             // 20 off 100 gives 20 percent. The percent is what stays, so adding the item of 50
             // raises the amount to 20 percent of 150, which is 30, and the total becomes 120.
             t.adicionar(QStringLiteral("124"));
             o.EntrarDesconto();
             t.cab("DESCVALOR").SetAsFloat(20);
             o.SairDescontoValor();
             EXPECT_DOUBLE_EQ(t.cab("DESCONTO").AsFloat(), 20);
             t.adicionar(QStringLiteral("125"));
         },
         {100, 50},
         150,
         30,
         120},
        {"quantity and a typed price",
         "Valor Vista",
         [](OrcItensTest&, OrcDados& o) {
             // The price is typed with a decimal comma: 3 at 95,5 gives 286.5. No `PostarItem`
             // follows, yet the item must be stored when the quote is saved.
             ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("PASTILHA DE FREIO"), QStringLiteral("descricao")));
             o.DefinirQuantidade(QStringLiteral("3"));
             ASSERT_TRUE(o.DefinirPreco(QStringLiteral("95,5")));
         },
         {95.5},
         286.5,
         0,
         286.5,
         {124}},
        {"V2 chosen twice applies once",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados& o) {
             // The list takes the price from 100 to 110. Choosing it again must not raise the
             // price that was already raised.
             t.adicionar(QStringLiteral("124"));
             o.EscolherLista(QStringLiteral("V2"));
             o.EscolherLista(QStringLiteral("V2"));
         },
         {110},
         110,
         0,
         110},
        {"V2 then V3 gives the V3 price",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados& o) {
             // The second list has to start from the product's own price and not from the 110 that
             // the first one left.
             t.adicionar(QStringLiteral("124"));
             o.EscolherLista(QStringLiteral("V2"));
             o.EscolherLista(QStringLiteral("V3"));
         },
         {120},
         120,
         0,
         120},
        {"a composition's sale value is the price",
         "Valor Vista",
         [](OrcItensTest& t, OrcDados& o) {
             // With a composition the price is that composition's 77.78 and not the product's 100,
             // while the item still carries product code 124.
             ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("124"), QStringLiteral("codigo"), 30));
             EXPECT_EQ(t.item("COMPOSICAO").AsString(), QStringLiteral("ARRUELA LISA"));
             o.PostarItem();
         },
         {77.78},
         77.78,
         0,
         77.78,
         {124}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new quote for every case, so discounts and price lists do not carry over from one to
        // the next.
        auto& o = novo(5, QString::fromLatin1(c.vistaPrazo));
        c.passos(*this, o);
        ASSERT_TRUE(o.Salvar());
        const int numero = o.CodVenda();
        // Reading through another session shows what was committed, not what the entry still holds
        // in memory.
        auto s = modulo->outraSessao();
        TDBQuery q(s.get());
        q.SQL.SetText(QStringLiteral(R"(select * from "ITEMORC" where "CODVENDA" = :c order by "N_ITEM")"));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(numero);
        q.Open();
        QList<double> precos;
        QList<int> produtos;
        for (; !q.Eof(); q.Next()) {
            precos << q.FieldByName(QStringLiteral("ITEMVEN_PRECO")).AsFloat();
            produtos << q.FieldByName(QStringLiteral("CODPROD")).AsInteger();
            EXPECT_EQ(q.FieldByName(QStringLiteral("STPEDIDO")).AsString(), QStringLiteral("PENDENTE"));
        }
        EXPECT_EQ(precos, c.precos);
        if (!c.produtos.isEmpty())
            EXPECT_EQ(produtos, c.produtos);
        // The query object is used again for the quote's totals, so it is closed before its text
        // changes.
        q.Close();
        q.SQL.SetText(
            QStringLiteral(R"(select "SUBTOTAL", "DESCVALOR", "TOTAL" from "ORC" where "CODVENDA" = :c)"));
        q.ParamByName(QStringLiteral("c")).SetAsInteger(numero);
        q.Open();
        EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), c.subtotal);
        EXPECT_DOUBLE_EQ(q.Fields(1).AsFloat(), c.descvalor);
        EXPECT_DOUBLE_EQ(q.Fields(2).AsFloat(), c.total);
        s->Rollback();
    }
}

TEST_F(OrcItensTest, ItemNumbersAreGivenAgainAfterADeleteOrACancel) {
    auto& o = novo(5);
    for (const char* p : {"124", "125", "126"})
        adicionar(QString::fromLatin1(p));
    // Items 1, 2 and 3 exist, and the middle one goes. The others keep their numbers, so 1 and 3
    // remain.
    ASSERT_TRUE(o.ZTItemVenda().Locate(QStringLiteral("N_ITEM"), 2));
    o.ExcluirItem();
    adicionar(QStringLiteral("123"));
    // The new number follows from the two items left, not from the highest number, so 3 is given a
    // second time.
    EXPECT_EQ(item("N_ITEM").AsInteger(), 3);
    ASSERT_TRUE(o.IncluirItem());
    // A cancelled item uses up no number: three items remain, and the next one gets 4.
    o.CancelarItem();
    adicionar(QStringLiteral("789123456"));
    EXPECT_EQ(item("N_ITEM").AsInteger(), 4);
    ASSERT_TRUE(o.Salvar());
    // Sorted by the row's own key, the list shows the numbers in the order the items were entered,
    // with the 3 in it twice.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("N_ITEM"::text, ',' order by "ID_ITEMORC") from "ITEMORC")"))
            .toString(),
        QStringLiteral("1,3,3,4"));
}

TEST_F(OrcItensTest, ItemFailuresSayWhatIsWrongAndAddNothing) {
    auto& o = novo(5);
    int limpezas = 0;
    // Counts how often the entry is told to clear the product typed. Each of the two searches that
    // find nothing has to do it once.
    o.OnLimparProduto = [&] { ++limpezas; };
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.AdicionaProduto(QStringLiteral("555"), QStringLiteral("codigo")));
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.AdicionaProduto(QStringLiteral("PASTILHA"), QStringLiteral("descricao")))
        << "a description is matched whole";
    EXPECT_EQ(limpezas, 2);
    EXPECT_FALSE(o.AdicionaProduto(QString(), QStringLiteral("codigo")));
    // An item is opened and posted without a product. That gives a message and drops the item, so
    // the next product can be added straight away.
    ASSERT_TRUE(o.IncluirItem());
    dialogos->Answer(mrOk);
    o.PostarItem();
    ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("124"), QStringLiteral("codigo")));
    for (const char* valor : {"", "0"}) {
        dialogos->Answer(mrOk);
        EXPECT_FALSE(o.DefinirPreco(QString::fromLatin1(valor)));
    }
    // Product 124 was accepted but never got a valid price, so its item is dropped. The count at
    // the end depends on this.
    o.CancelarItem();
    EXPECT_EQ(dialogos->Messages(),
              (QStringList{
                  QStringLiteral("Produto não encontrado!"), QStringLiteral("Produto não encontrado!"),
                  QStringLiteral("Nenhum item foi selecionado, operação cancelada!"),
                  QStringLiteral("Informe o Valor Unitário!"), QStringLiteral("Informe o Valor Unitário!")}));
    // A quote can be saved without items. The save here shows that none of the refused ones got
    // in.
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMORC")")).toInt(), 0);
}

TEST_F(OrcItensTest, DescriptionSearchFindsActiveProductsWithoutAccents) {
    auto& o = novo(5);
    // Part of the description in lower case is enough here, unlike in `AdicionaProduto`, which
    // matches the description whole.
    o.PesquisarDescricao(QStringLiteral("pastilha"));
    ASSERT_EQ(o.ZQProd().RecordCount(), 1) << "an inactive product is not offered";
    EXPECT_EQ(o.ZQProd().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 124);
    o.PesquisarDescricao(QStringLiteral("filtro de oleo"));
    ASSERT_EQ(o.ZQProd().RecordCount(), 1);
    // The search text is kept as typed, without the accent that the product's own description has.
    EXPECT_EQ(o.descricao_filtro, QStringLiteral("filtro de oleo"));
    o.PesquisarDescricao(QString());
    EXPECT_FALSE(o.ZQProd().Active());
    o.Cancelar();
}

TEST_F(OrcItensTest, ACodeChangedByHandTakesTheNewProductsCashPriceAndDescription) {
    auto& o = novo(5);
    ASSERT_TRUE(o.AdicionaProduto(QStringLiteral("124"), QStringLiteral("codigo")));
    // The code is written into the field directly, as typing in the grid would, so price and
    // description still belong to product 124 until the check runs.
    item("CODPROD").SetAsInteger(125);
    o.ConferirCodigoDigitado();
    // The price goes from 100 to 50 and the description changes with it, so nothing of product 124
    // stays in the item.
    EXPECT_DOUBLE_EQ(item("ITEMVEN_PRECO").AsFloat(), 50);
    EXPECT_EQ(item("DESC_ITEM").AsString(), QStringLiteral("ARRUELA LISA"));
    o.Cancelar();
}

} // namespace
} // namespace orc_test
