// The financial balance on the test cluster: the twenty sums and the results derived from them.
#include "../app/users_fixture.h"
#include "reports/finance/balanco.h"
#include "test_db.h"

#include <gtest/gtest.h>

using talvex::reports::BalancoFinanceiro;

namespace {

// Both tests read one set of rows, written once for the suite. maio() builds a balance over the
// test's own connection, sets its period and runs Calcular before handing it back. The first test
// relies on MOVCAIXA being empty, so the cash session test deletes what it adds.
class BalancoTest : public ::testing::Test {
protected:
    // The 30 paid at 23:59:59 on 31 May lies on the last second of the period, and April's 9 tells
    // the period from the run over every date: 80 against 89 received, 150 against 159 sold.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("balanco"));
        // May: a sale instalment paid (50 of 50), one partly paid (30 of 100), a stand-alone receivable paid
        // (20); a purchase instalment open (70), a stand-alone payable paid (15). April: a sale paid (9).
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODREC_AVULSO", "DATA", "DATAPAGTO", "VALOR", "VALORPAGO", )"
            R"("VALORPAGOATUAL", "PAGTOEFETIVADO", "VALORPARCIAL") VALUES )"
            R"((1, NULL, '2025-05-02', '2025-05-03', 50, 50, 50, 'S', 'N'), )"
            R"((1, NULL, '2025-05-02', '2025-05-31 23:59:59', 100, 30, 30, 'N', 'S'), )"
            R"((NULL, 7, '2025-05-05', '2025-05-05', 20, 20, 20, 'S', 'N'), )"
            R"((2, NULL, '2025-04-01', '2025-04-02', 9, 9, 9, 'S', 'N'); )"
            R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "CODPAG_AVULSO", "DATA", "DATAPAGTO", "VALOR", "VALORPAGO", )"
            R"("VALORPAGOATUAL", "PAGTOEFETIVADO", "VALORPARCIAL") VALUES )"
            R"((3, NULL, '2025-05-06', NULL, 70, 0, 0, 'N', 'N'), )"
            R"((NULL, 8, '2025-05-07', '2025-05-08', 15, 15, 15, 'S', 'N'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALOR", "ESTOQUE") VALUES (1, 'A', 2, 10), (2, 'B', 5, -4); )"
            R"(INSERT INTO "CADCC" ("CODCC", "NUMBANCO", "SALDODISP", "VALORPROV", "SALDOTOTAL") VALUES )"
            R"((1, '341', 100, 40, 140), (2, '001', 10, 0, 10))"));
    }
    // The connection belongs to the fixture object, which googletest destroys after each test, so
    // it is closed before the database goes.
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // Dates and IgnorarPeriodo have to be set before Calcular. The end needs its time of day: with
    // midnight of 31 May the payment of 30 would fall outside and RecVenda would be 50, not 80.
    // With ignorar true the same dates are set, but April's sale counts too.
    BalancoFinanceiro maio(bool ignorar = false) {
        BalancoFinanceiro b(*conexao);
        b.Inicio = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        b.Fim = QDateTime(QDate(2025, 5, 31), QTime(23, 59, 59));
        b.IgnorarPeriodo = ignorar;
        b.Calcular();
        return b;
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
};

std::unique_ptr<talvex::test::TestDatabase> BalancoTest::s_db;

TEST_F(BalancoTest, SumsAndResultsOfThePeriodAndOfEveryDate) {
    const BalancoFinanceiro p = maio(), todos = maio(true);
    const struct {
        const char* valor;
        // periodo holds a calculated value and semPeriodo an expected one, which is why the two
        // comparisons in the loop are written the opposite way round.
        Currency periodo, semPeriodo;
    } casos[] = {
        {"received sales", p.RecVenda, Currency(89)},
        {"received stand-alone", p.RecAvulso, Currency(20)},
        {"(A)", p.TotalRecebido(), Currency(109)},
        {"paid purchases", p.DespCompra, Currency(0)},
        {"paid stand-alone", p.DespAvulso, Currency(15)},
        {"(B)", p.TotalPago(), Currency(15)},
        {"sold", p.Venda, Currency(159)},
        {"stand-alone receivables", p.RecAvPer, Currency(20)},
        {"(C)", p.TotalVendasReceitas(), Currency(179)},
        {"bought", p.Compra, Currency(70)},
        {"stand-alone payables", p.DespAvPer, Currency(15)},
        {"(D)", p.TotalComprasDespesas(), Currency(85)},
        {"(C) - (D)", p.ResultadoCD(), Currency(94)},
    };
    // Paired with casos and semPeriodo by position, so a new row goes to the same place in the
    // three lists. The totals follow from the sums before them: 80 + 20 = 100, 150 + 20 = 170, 70
    // + 15 = 85, and 170 - 85 = 85.
    const Currency esperadoPeriodo[] = {80, 20, 100, 0, 15, 15, 150, 20, 170, 70, 15, 85, 85};
    const Currency semPeriodo[] = {todos.RecVenda,     todos.RecAvulso,  todos.TotalRecebido(),
                                   todos.DespCompra,   todos.DespAvulso, todos.TotalPago(),
                                   todos.Venda,        todos.RecAvPer,   todos.TotalVendasReceitas(),
                                   todos.Compra,       todos.DespAvPer,  todos.TotalComprasDespesas(),
                                   todos.ResultadoCD()};
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(casos[i].periodo, esperadoPeriodo[i]) << casos[i].valor;
        EXPECT_EQ(semPeriodo[i], casos[i].semPeriodo) << casos[i].valor << " (every date)";
    }
    // Open amounts: the partly paid instalment's rest only; no period.
    EXPECT_EQ(p.RecVendaPrev, Currency(70));
    // 100 less the 30 already paid.
    EXPECT_EQ(p.AReceber(), Currency(70));
    EXPECT_EQ(p.APagar(), Currency(70));
    // 70 to receive less the 70 of the unpaid purchase.
    EXPECT_EQ(p.LucroPrevisto(), Currency(0));
    // A negative stock lowers nothing; banks summed; no cash session counts as zero.
    EXPECT_EQ(p.EstoqueCusto, Currency(20));
    // SALDOTOTAL of both accounts, 140 + 10; Disponivel below adds SALDODISP, 100 + 10, and so
    // leaves out the 40 of VALORPROV.
    EXPECT_EQ(p.TotalBancos, Currency(150));
    EXPECT_EQ(p.Disponivel, Currency(110));
    EXPECT_FALSE(p.TemCaixa);
    EXPECT_EQ(p.SaldoCaixaTotal(), Currency());
    // Banks 150, cash 0 and stock 20: ten units at 2, the -4 units at 5 being left out.
    EXPECT_EQ(p.LucroBancosCaixaEstoque(), Currency(170));
}

TEST_F(BalancoTest, TheLatestCashSessionGivesTheCashBalances) {
    // Session 1 carries large amounts, 999 and 500, that would show at once in the balances if the
    // older session were read or mixed in.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "MOVCAIXA" ("CODMOV", "DATAAB", "TROCOINI", "STATUS") VALUES (1, '2025-05-01', 999, 'F'), )"
        R"((2, '2025-05-02', 50, 'A'); )"
        R"(INSERT INTO "DESPCAIXA" ("CODMOV", "VALOR", "DC", "TIPOPAGTO") VALUES (2, 30, 'C', 'DINHEIRO'), )"
        R"((2, 5, 'D', 'DINHEIRO'), (2, 12, 'C', 'CHEQUE'), (2, 2, 'D', 'CHEQUE'), (1, 500, 'C', 'DINHEIRO'))"));
    const BalancoFinanceiro b = maio();
    // The suite shares its tables, so the session has to go for the other test to find none. The
    // getters below still answer because Calcular has already put the figures into b.
    s_db->exec(QStringLiteral(R"(DELETE FROM "DESPCAIXA"; DELETE FROM "MOVCAIXA")"));
    EXPECT_TRUE(b.TemCaixa);
    EXPECT_EQ(b.CaixaEstado, QStringLiteral("A"));
    // Credits less debits of the one payment type: 30 - 5 in cash, and 12 - 2 in cheques below.
    EXPECT_EQ(b.SaldoDinheiro(), Currency(25));
    EXPECT_EQ(b.SaldoCheque(), Currency(10));
    // The opening change joins in here: 50 + 25 + 10 = 85, and with the banks' 150 it makes 235.
    EXPECT_EQ(b.SaldoCaixaTotal(), Currency(85));
    EXPECT_EQ(b.BancosMaisCaixa(), Currency(235));
}

} // namespace
