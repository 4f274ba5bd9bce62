// The older quote search: filters, the customers without register, items and the copy.
#include "orc_fixture.h"

#include "commerce/quotes/cons_orc.h"

namespace cons_orc_test {

using talvex::commerce::ConsOrcDados;
using talvex::test::OrcTest;

namespace {

// Gives each test four quotes that differ in age, status, customer and seller, and a search object
// on a session of its own. The ages are relative to the current day, so the date filters keep the
// same meaning whenever the tests run.
class ConsOrcTest : public OrcTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("cons-orc")); }
    void SetUp() override {
        OrcTest::SetUp();
        // 50: a customer's quote of today with a vehicle; 51: a walk-in customer typed on the quote, 10 days
        // ago; 52: approved 90 days ago, its seller since removed; 53: refused 40 days ago.
        gravado(
            50,
            QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL", "PLACA_CLI", "CODVEICULO")"),
            QStringLiteral("5, 7, 'EM NEGOCIAÇÃO', LOCALTIMESTAMP(0), 150, 'ABC1D23', 10"));
        gravado(51, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL", "NOME_ORC")"),
                QStringLiteral("0, 8, 'APROVADO', CURRENT_DATE - 10, 40, 'JOÃO DA ESQUINA'"));
        gravado(52, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL")"),
                QStringLiteral("6, 77, 'APROVADO', CURRENT_DATE - 90, 300"));
        gravado(53, QStringLiteral(R"("CODCLI", "CODVEND", "STATUS", "DATA", "TOTAL")"),
                QStringLiteral("6, 7, 'NÃO APROVADO', CURRENT_DATE - 40, 20"));
        // The item totals agree with the quotes' own totals: 50 + 100 = 150 for quote 50 and 2 ×
        // 20 = 40 for quote 51. Quotes 52 and 53 have no items.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
            R"("CODPROD_COMP", "TEMPO_GARANTIA") VALUES (50, 1, 125, 'ARRUELA LISA', 1, 50, 0, '90 DIAS'), )"
            R"((50, 2, 124, 'PASTILHA DE FREIO', 1, 100, 30, NULL), (51, 1, 126, 'FILTRO DE ÓLEO', 2, 20, 0, NULL))"));
        // A session apart from the work connection, so the search runs in its own transactions.
        conexao = modulo->outraSessao();
        cons = std::make_unique<ConsOrcDados>(*conexao);
    }
    void TearDown() override {
        // The search object was built on this connection, so it has to go before the connection
        // does, and both before the base fixture.
        cons.reset();
        conexao.reset();
        OrcTest::TearDown();
    }
    // Lists the codes in result order and leaves the cursor past the last row; a test that needs a
    // current quote must position it again.
    QList<int> codigos() {
        QList<int> l;
        TDBQuery& q = cons->ZQuery1();
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
        return l;
    }
    // Declared before the search object, so that destruction in reverse order also releases the
    // search first.
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<ConsOrcDados> cons;
};

TEST_F(ConsOrcTest, TheLast30DaysNewestFirstWithTheItemsOfTheFirstAndTheirTotal) {
    cons->Filtros.DataInicial = QDate::currentDate().addDays(-30);
    cons->Pesquisar();
    EXPECT_EQ(codigos(), (QList<int>{50, 51}));
    // 150 + 40, the totals of the two quotes within the 30 days.
    EXPECT_DOUBLE_EQ(cons->ValorTotal(), 190);
    // The walk in codigos ended past the last row; this returns to quote 50, whose items the
    // search had loaded.
    cons->ZQuery1().First();
    ASSERT_EQ(cons->ZQProd().RecordCount(), 2);
    EXPECT_EQ(cons->ZQProd().FieldByName(QStringLiteral("DESC_ITEM")).AsString(),
              QStringLiteral("ARRUELA LISA"))
        << "items by description";
    // The item itself is priced at 50, so this column is not the price stored on the quote.
    EXPECT_DOUBLE_EQ(cons->ZQProd().FieldByName(QStringLiteral("VALOR")).AsFloat(), 20);
    cons->ZQuery1().Next();
    // Moving to the next quote is followed by an explicit request for its items.
    cons->ConsultarItens();
    ASSERT_EQ(cons->ZQProd().RecordCount(), 1);
    EXPECT_DOUBLE_EQ(cons->ZQProd().FieldByName(QStringLiteral("total_item")).AsFloat(), 40);
    // A click on an item narrows the list to its quote.
    cons->SoOrcamentoDoItem();
    EXPECT_EQ(codigos(), (QList<int>{51}));
}

TEST_F(ConsOrcTest, TextMatchesPlateCorporateNameSellerAndTheTypedName) {
    struct Caso {
        const char* texto;
        QList<int> esperados;
    };
    // The match ignores case and accepts any part of the text: "1D2" lies inside the plate and
    // "esquina" finds a name typed in capitals. Quotes and percent signs in the text are searched
    // as they are, and an empty text does not filter.
    for (const Caso& c :
         {Caso{"1D2", {50}}, Caso{"silva rep", {50}}, Caso{"TRANSPORTES", {53, 52}}, Caso{"ANA P", {50, 53}},
          Caso{"esquina", {51}}, Caso{"%' or 1=1 --", {}}, Caso{"", {50, 51, 53, 52}}}) {
        SCOPED_TRACE(c.texto);
        cons->Filtros.Texto = QString::fromUtf8(c.texto);
        cons->Pesquisar();
        EXPECT_EQ(codigos(), c.esperados);
    }
}

// Code 0 is how the entry records a customer without register: listed without a people row 0, under the name
// typed on the quote; so is a quote whose seller row is gone.
TEST_F(ConsOrcTest, QuotesOfCustomersWithoutRegisterAndOfRemovedSellersAreListed) {
    // Status 2 must take the approved quotes without also matching the refused one, 53, whose
    // status text contains the same word.
    cons->Filtros.Status = 2;
    cons->Pesquisar();
    EXPECT_EQ(codigos(), (QList<int>{51, 52})) << "\"&Aprovado\" with no start date: every approved quote";
    // Stops the test if the quote is missing, since the fields read next would otherwise belong to
    // another row.
    ASSERT_TRUE(cons->ZQuery1().Locate(QStringLiteral("CODVENDA"), 51));
    EXPECT_EQ(cons->ZQuery1().FieldByName(QStringLiteral("NOME")).AsString(),
              QStringLiteral("JOÃO DA ESQUINA"));
    EXPECT_EQ(cons->ZQuery1().FieldByName(QStringLiteral("VENDEDOR")).AsString(), QStringLiteral("BRUNO"));
    ASSERT_TRUE(cons->ZQuery1().Locate(QStringLiteral("CODVENDA"), 52));
    EXPECT_EQ(cons->ZQuery1().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("TRANSNORTE"));
    EXPECT_TRUE(cons->ZQuery1().FieldByName(QStringLiteral("VENDEDOR")).IsNull());
    // 40 + 300, so the quote without a seller row counts in the total too.
    EXPECT_DOUBLE_EQ(cons->ValorTotal(), 340);
}

TEST_F(ConsOrcTest, StatusAndDateBoundsNarrowTheList) {
    struct Caso {
        int status;
        QDate inicio, fim;
        QList<int> esperados;
    };
    const QDate hoje = QDate::currentDate();
    // Status 0 means any status and a null date leaves that side open. Both bounds are inclusive:
    // from 90 to 40 days ago keeps 52 and 53, which lie exactly on the edges. Today to today still
    // finds quote 50, stored with a time of day.
    for (const Caso& c : {Caso{1, {}, {}, {50}}, Caso{3, {}, {}, {53}}, Caso{4, {}, {}, {}},
                          Caso{0, hoje.addDays(-90), hoje.addDays(-40), {53, 52}},
                          Caso{0, {}, hoje.addDays(-10), {51, 53, 52}}, Caso{0, hoje, hoje, {50}}}) {
        SCOPED_TRACE(c.status);
        cons->Filtros.Status = c.status;
        cons->Filtros.DataInicial = c.inicio;
        cons->Filtros.DataFinal = c.fim;
        cons->Pesquisar();
        EXPECT_EQ(codigos(), c.esperados);
    }
}

TEST_F(ConsOrcTest, DuplicateCopiesTheCurrentOrTheOneSelectedAndRefusesTwo) {
    cons->Pesquisar();
    ASSERT_EQ(cons->CodVendaAtual(), 50);
    // An empty selection means the current quote, which is 50, the newest.
    const int copia = cons->Duplicar({});
    ASSERT_GT(copia, 0);
    ASSERT_NE(copia, 50);
    // The aggregates cover both copied items in one text: two rows, 50 + 100 in prices, and the
    // maximum of 0 and 30. The null warranty is skipped by max, so the text of the other item
    // shows.
    EXPECT_EQ(ler(QStringLiteral(
                      R"(select count(*) || '/' || sum("ITEMVEN_PRECO") || '/' || max("TEMPO_GARANTIA") || )"
                      R"('/' || max("CODPROD_COMP") from "ITEMORC" where "CODVENDA" = %1)")
                      .arg(copia))
                  .toString(),
              QStringLiteral("2/150.00000/90 DIAS/30"))
        << "every item column";
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS" || "PLACA_CLI" from "ORC" where "CODVENDA" = %1)").arg(copia))
            .toString(),
        QStringLiteral("EM NEGOCIAÇÃOABC1D23"));
    EXPECT_TRUE(codigos().contains(copia)) << "the search runs again";
    // The selected quote decides here, not the cursor, which the walk above left past the end.
    const int outra = cons->Duplicar({51});
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "NOME_ORC" from "ORC" where "CODVENDA" = %1)").arg(outra)).toString(),
        QStringLiteral("JOÃO DA ESQUINA"));
    // Counted before the refusal, to prove that selecting two quotes inserts nothing.
    const int antes = ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt();
    dialogos->Answer(mrOk);
    EXPECT_EQ(cons->Duplicar({50, 51}), 0);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Selecione somente um orçamento para duplicar!"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ORC")")).toInt(), antes);
}

} // namespace
} // namespace cons_orc_test
