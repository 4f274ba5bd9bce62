// The cash flow of a period on the test cluster: sections, sums by means and the two balances.
#include "../app/users_fixture.h"
#include "platform/db/query.h"
#include "reports/finance/fluxo_periodo.h"
#include "reports/reports_exceptions.h"
#include "test_db.h"

#include <functional>
#include <gtest/gtest.h>

using talvex::reports::FluxoCaixaPeriodo;

namespace {

// Each test starts from the same few customers, sales and purchases, adds instalments, cash
// entries and bank entries through the SQL builders below, and then opens a period and reads its
// sections, sums and balances. Sections 1 to 17 hold receipts, 18 to 27 payments, 28 the manual
// cash entries and 29 the manual bank entries. The database is shared by the suite, so SetUp
// empties the tables instead of relying on what ran before.
class FluxoPeriodoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("fluxo-periodo"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // Runs before each test and is also called by hand between the cases of the first one, so it
    // must work over any leftover rows: it deletes before it inserts. The opening balance of 1000
    // on 1 January 2025 is the base of the expected balances. Sales 10 and 12 are not on
    // instalments, sale 11 and purchase 20 are, and that decides the section of their payments.
    void SetUp() override {
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "VCTOVENDA"; DELETE FROM "VCTOCOMPRA"; DELETE FROM "DESPCAIXA"; DELETE FROM "ITEMCC"; )"
            R"(DELETE FROM "VENDAS"; DELETE FROM "COMPRAS"; DELETE FROM "SERVICOS"; DELETE FROM "RECEPCAO"; )"
            R"(DELETE FROM "CADAP"; DELETE FROM "CADCC"; DELETE FROM "CADCLI"; DELETE FROM "CADFORN"; )"
            R"(DELETE FROM "PARAM_NF"; )"
            R"(INSERT INTO "PARAM_NF" ("CODPARAM", "DATA_INICIAL", "SALDO_INICIAL") VALUES (1, '2025-01-01', 1000); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "RUA") VALUES (1, 'ANA', 'ANA SILVA', 'RUA A'), )"
            R"((2, 'BETO', 'BETO LTDA', 'RUA B'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RUA") VALUES (5, 'ALFA', 'RUA F'); )"
            R"(INSERT INTO "CADCC" ("CODCC", "NUMBANCO", "NUMCC") VALUES (3, '341', '12345'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "TOTAL", "CODCLI", "CODFORMAPAGTO", "AP") VALUES )"
            R"((10, '2025-05-01', 100, 1, 1, '0'), (11, '2025-05-01', 300, 1, 2, '1'), (12, '2025-05-01', 50, 1, 1, '0'); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "TOTAL", "CODFORN", "CODFORMAPAGTO", "AP") VALUES )"
            R"((20, '2025-05-01', 400, 5, 2, 1); )"));
        // Replaces the former connection, so a FluxoCaixaPeriodo built on that one must be gone by
        // then.
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
};

std::unique_ptr<talvex::test::TestDatabase> FluxoPeriodoTest::s_db;

// Receivable and payable instalments: (table, link column, link, value paid, NP, partial, type, card, paid
// at).
QString recebido(const char* vinculo, int codigo, int valor, const char* data, const char* tipo = "DINHEIRO",
                 int np = 1, const char* parcial = "N") {
    // Builds a statement without running it, so that calls can be joined with + into one batch.
    // The customer is 2 in each row, whoever the sale or service belongs to; the reception checks
    // further down depend on that. The amount goes into VALOR, VALORPAGO and VALORPAGOATUAL alike,
    // and PAGTOEFETIVADO is 'S' even for a partial payment. The arg() calls fill the lowest free
    // place marker, so their order has to follow the numbers.
    return QStringLiteral(
               R"(INSERT INTO "VCTOVENDA" ("%1", "CODCLI", "VALOR", "VALORPAGO", "VALORPAGOATUAL", "NP", )"
               R"("VALORPARCIAL", "PAGTOEFETIVADO", "TIPOPAGTO", "CARTAO", "DATAPAGTO") VALUES )"
               R"((%2, 2, %3, %3, %3, %4, '%5', 'S', '%6', '%7', '%8'); )")
        .arg(QString::fromLatin1(vinculo))
        .arg(codigo)
        .arg(valor)
        .arg(np)
        .arg(QString::fromLatin1(parcial), QString::fromUtf8(tipo),
             QString::fromLatin1(QByteArray(tipo).startsWith("CARTAO") ? "S" : "N"),
             QString::fromLatin1(data));
}

// The optional arguments come in another order than in recebido: np and parcial stand before the
// type. An integrated whole payment therefore spells out 1 and "N" first. The supplier is 5 in
// each row.
QString pago(const char* vinculo, int codigo, int valor, const char* data, int np = 1,
             const char* parcial = "N", const char* tipo = "DINHEIRO") {
    return QStringLiteral(
               R"(INSERT INTO "VCTOCOMPRA" ("%1", "CODFORN", "VALOR", "VALORPAGO", "VALORPAGOATUAL", "NP", )"
               R"("VALORPARCIAL", "PAGTOEFETIVADO", "TIPOPAGTO", "CARTAO", "DATAPAGTO") VALUES )"
               R"((%2, 5, %3, %3, %3, %4, '%5', 'S', '%6', 'N', '%7'); )")
        .arg(QString::fromLatin1(vinculo))
        .arg(codigo)
        .arg(valor)
        .arg(np)
        .arg(QString::fromLatin1(parcial), QString::fromLatin1(tipo), QString::fromLatin1(data));
}

// A link names the sale the cash entry came from, which keeps the entry out of the manual ones.
// Without a link CODVENDA is null.
QString caixa(int valor, const char* dc, const char* data, const char* link = nullptr) {
    // The fourth marker has no quotes, so the word NULL reaches the database as a null and a sale
    // number as a number.
    return QStringLiteral(R"(INSERT INTO "DESPCAIXA" ("DESCRICAO", "VALOR", "DC", "DATA", "CODVENDA") )"
                          R"(VALUES ('MANUAL', %1, '%2', '%3', %4); )")
        .arg(valor)
        .arg(QString::fromLatin1(dc), QString::fromLatin1(data),
             link ? QString::fromLatin1(link) : QStringLiteral("NULL"));
}

// The sign of the amount tells the direction: -100 is a debit, 61 a credit. This differs from
// caixa, where the amount is positive and DC carries the direction.
QString conta(int valor, const char* data) {
    return QStringLiteral(
               R"(INSERT INTO "ITEMCC" ("CODCC", "DESCRICAO", "VALOR", "COMPENSACAO", "DATAVCTO") )"
               R"(VALUES (3, 'TARIFA', %1, 'S', '%2'); )")
        .arg(valor)
        .arg(QString::fromLatin1(data));
}

TEST_F(FluxoPeriodoTest, SortsEachMovementAndKeepsBothBalances) {
    using Verifica = std::function<void(const FluxoCaixaPeriodo&)>;
    // sql is run on top of the rows from SetUp, the two dates are typed as in the screen's boxes,
    // and verifica gets the opened cash flow.
    const struct {
        const char* caso;
        QString sql;
        const char *inicio, *fim;
        Verifica verifica;
    } casos[] = {
        {"first moment and last second count, the next day does not",
         recebido("CODVENDA", 10, 30, "2025-05-01 00:00:00") +
             recebido("CODVENDA", 10, 40, "2025-05-31 23:59:59") +
             recebido("CODVENDA", 10, 50, "2025-06-01 00:00:00"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // The 30 at midnight of the first day and the 40 in the last second are in; the 50 at
             // midnight of 1 June is out. The closing balance is 1000 + 70.
             EXPECT_EQ(f.Lista(1).RecordCount(), 2);
             EXPECT_EQ(f.Total(1), Currency(70));
             EXPECT_EQ(f.Recebimentos.Dinheiro, Currency(70));
             EXPECT_EQ(f.SaldoInicial, Currency(1000));
             EXPECT_EQ(f.SaldoFinal, Currency(1070));
         }},
        {"an integrated sale instalment: its section, its parts, its whole value",
         recebido("CODVENDA", 11, 90, "2025-05-10", "INTEGRADO") +
             QStringLiteral(
                 R"(UPDATE "VCTOVENDA" SET "VL_DINHEIRO" = 20, "VL_CHEQUE" = 30, "VL_CARTAO_DEBITO" = 15, )"
                 R"("VL_CARTAO_CREDITO" = 25; )"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // Sale 11 is on instalments and a plain payment of it would land in section 2; the
             // type INTEGRADO moves it to section 5.
             EXPECT_TRUE(f.Vazia(2));
             EXPECT_EQ(f.Total(5), Currency(90));
             // An integrated payment is split over the means by its VL_ columns, 20 + 30 + 15 + 25
             // = 90. The section total still takes the whole value once.
             EXPECT_EQ(f.Recebimentos.Dinheiro, Currency(20));
             EXPECT_EQ(f.Recebimentos.Cheque, Currency(30));
             EXPECT_EQ(f.Recebimentos.CartaoDebito, Currency(15));
             EXPECT_EQ(f.Recebimentos.CartaoCredito, Currency(25));
             EXPECT_EQ(f.Recebimentos.Total(), Currency(90));
             EXPECT_EQ(f.SaldoFinal, Currency(1090));
         }},
        {"a partial payment of a purchase on instalments", pago("CODCOMPRA", 20, 150, "2025-05-12", 0, "S"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // np 0 with the partial flag 'S' leads to section 20 instead of 19. A payment lowers
             // the balance: 1000 - 150 = 850.
             EXPECT_EQ(f.Lista(20).RecordCount(), 1);
             EXPECT_EQ(f.Total(20), Currency(150));
             EXPECT_EQ(f.SaldoFinal, Currency(850));
         }},
        {"a manual bank debit before and one inside the period",
         conta(-100, "2025-04-10") + conta(-100, "2025-05-10"), "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // The April debit goes into the opening balance, 1000 - 100, and is not listed; the
             // May one is listed and brings the closing balance to 800. Debits keep their negative
             // sign in DebitosConta.
             EXPECT_EQ(f.SaldoInicial, Currency(900));
             EXPECT_EQ(f.DebitosConta, Currency(-100));
             EXPECT_EQ(f.LiquidoConta, Currency(-100));
             EXPECT_TRUE(f.TemConta);
             EXPECT_EQ(f.Lista(29).RecordCount(), 1);
             EXPECT_EQ(f.SaldoFinal, Currency(800));
         }},
        {"a manual cash credit; a cash entry of a sale counts through the sale only",
         caixa(60, "C", "2025-05-03") + caixa(100, "C", "2025-05-03", "12") +
             recebido("CODVENDA", 12, 100, "2025-05-03"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // Cash is 60 by hand plus 100 from the instalment of sale 12. If the cash entry
             // linked to that sale counted as well, the 100 would be there twice and Dinheiro
             // would be 260.
             EXPECT_EQ(f.CreditosCaixa, Currency(60));
             EXPECT_EQ(f.Lista(28).RecordCount(), 1);
             EXPECT_EQ(f.Recebimentos.Dinheiro, Currency(160));
             EXPECT_EQ(f.SaldoFinal, Currency(1160));
         }},
        {"no movement in the period: balances from the earlier movements",
         recebido("CODREC_AVULSO", 1, 25, "2025-03-01") + pago("CODPAG_AVULSO", 1, 5, "2025-03-02"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // These are the instalment sections; the cash and bank lists are covered by TemCaixa
             // and TemConta.
             for (int s = 1; s <= 27; ++s)
                 EXPECT_TRUE(f.Vazia(s)) << s;
             EXPECT_FALSE(f.TemCaixa);
             EXPECT_FALSE(f.TemConta);
             EXPECT_EQ(f.Recebimentos.Total(), Currency());
             // 1000 + 25 received - 5 paid, both in March. With nothing inside the period the
             // closing balance equals the opening one.
             EXPECT_EQ(f.SaldoInicial, Currency(1020));
             EXPECT_EQ(f.SaldoFinal, Currency(1020));
         }},
        {"an end before the start lists nothing", recebido("CODVENDA", 10, 30, "2025-05-10"), "31/05/2025",
         "01/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // The receipt of 10 May lies between the two dates, so it would be listed if the
             // dates were swapped silently.
             EXPECT_TRUE(f.Vazia(1));
             EXPECT_EQ(f.Recebimentos.Dinheiro, Currency());
             EXPECT_EQ(f.SaldoFinal, f.SaldoInicial);
         }},
        {"bookkeeping without a start date or balance counts everything before",
         QStringLiteral(R"(UPDATE "PARAM_NF" SET "DATA_INICIAL" = NULL, "SALDO_INICIAL" = NULL; )") +
             recebido("CODVENDA", 10, 30, "2020-05-10"),
         "01/05/2025", "31/05/2025",
         [](const FluxoCaixaPeriodo& f) {
             // A null start date becomes the zero day of Delphi's date type, so the receipt of
             // 2020 counts, and a null balance counts as 0: the opening is 30.
             EXPECT_EQ(f.InicioEscrituracao.date(), QDate(1899, 12, 30));
             EXPECT_EQ(f.SaldoInicial, Currency(30));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears what the former case inserted; without it the sums would run on from case to
        // case. The cash flow of that case has already gone out of scope, so the connection can be
        // replaced.
        SetUp();
        s_db->exec(c.sql);
        FluxoCaixaPeriodo fluxo(*conexao, QStringLiteral("Talvex"));
        fluxo.Abrir(QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim));
        c.verifica(fluxo);
    }
}

// Every kind of movement, receptions and a partial receipt of a sale not on instalments among them: the
// closing balance of May is the opening of June to the cent, in both editions.
TEST_F(FluxoPeriodoTest, ClosingOfOnePeriodIsTheOpeningOfTheNext) {
    // The order inside the batch matters: the UPDATE adds 0.0125 to the nine receipts before it,
    // while June's receipt of 3 is inserted afterwards and stays whole. It changes VALORPAGO
    // alone, so the totals below also show which column is summed. The bank debit half a second
    // before June must belong to May and to no other period.
    s_db->exec(
        QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODFORMAPAGTO", "AP") VALUES (70, 1, 1, 0), (71, 2, 2, 1); )"
            R"(INSERT INTO "CADAP" ("CODAP", "DESCRICAO") VALUES (4, 'MESA 4'); )"
            R"(INSERT INTO "RECEPCAO" ("CODRECEPCAO", "CODCLI", "CODAP", "N_COMANDA") VALUES (70, 2, 4, '88'), (90, 1, 4, '89'); )") +
        recebido("CODVENDA", 10, 10, "2025-05-02") + recebido("CODVENDA", 11, 11, "2025-05-02") +
        recebido("CODVENDA", 12, 7, "2025-05-03", "DINHEIRO", 0, "S") +
        recebido("CODVENDA", 11, 13, "2025-05-04", "INTEGRADO", 0, "S") +
        recebido("CODREC_AVULSO", 1, 17, "2025-05-05") + recebido("CODSERV", 70, 19, "2025-05-06") +
        recebido("CODSERV", 90, 23, "2025-05-07") + recebido("CODSERV", 71, 29, "2025-05-08", "CHEQUE") +
        recebido("CODVENDA", 99, 31, "2025-05-09") + pago("CODCOMPRA", 20, 37, "2025-05-10") +
        pago("CODCOMPRA", 20, 41, "2025-05-11", 0, "S") + pago("CODPAG_AVULSO", 1, 43, "2025-05-12") +
        QStringLiteral(R"(UPDATE "VCTOVENDA" SET "VALORPAGO" = "VALORPAGO" + 0.0125; )") +
        caixa(47, "C", "2025-05-13") + caixa(53, "D", "2025-05-14") + caixa(59, "C", "2025-05-14", "10") +
        conta(61, "2025-05-15") + conta(-67, "2025-05-31 23:59:59.5") +
        pago("CODCOMPRA", 20, 5, "2025-06-02") + recebido("CODVENDA", 10, 3, "2025-06-03"));
    for (const char* edicao : {"Talvex", "Brisel"}) {
        SCOPED_TRACE(edicao);
        FluxoCaixaPeriodo maio(*conexao, QString::fromLatin1(edicao));
        maio.Abrir(QStringLiteral("01/05/2025"), QStringLiteral("31/05/2025"));
        FluxoCaixaPeriodo junho(*conexao, QString::fromLatin1(edicao));
        junho.Abrir(QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"));
        EXPECT_EQ(maio.SaldoFinal, junho.SaldoInicial);
        // June has a receipt of 3 and a payment of 5.
        EXPECT_EQ(junho.SaldoFinal, junho.SaldoInicial - Currency(2));
        // The movements of May one by one, net 27, plus 9 x 0.0125 = 0.1125. Rounding each receipt
        // to cents would give 0.09 instead. The cash entry of 59 is missing from the sum because
        // it is linked to sale 10.
        EXPECT_EQ(maio.SaldoFinal - maio.SaldoInicial,
                  Currency(10 + 11 + 7 + 13 + 17 + 19 + 23 + 29 + 31 - 37 - 41 - 43 + 47 - 53 + 61 - 67) +
                      Currency(0.1125));
        int linhas = 0;
        for (int s = 1; s <= 27; ++s)
            linhas += maio.Lista(s).RecordCount();
        // Nine receipts and three payments. A row listed in two sections or in none would change
        // the count, even where the balances still agreed.
        EXPECT_EQ(linhas, 12);
    }
    // A reception number that is also another customer's service order is the reception; the order of the
    // instalment's own customer stays an order.
    FluxoCaixaPeriodo maio(*conexao, QStringLiteral("Talvex"));
    maio.Abrir(QStringLiteral("01/05/2025"), QStringLiteral("31/05/2025"));
    // 19 + 23 with two fractions. Number 70 is both an order of customer 1 and a reception of
    // customer 2; the instalment has customer 2, so it is the reception. Number 90 exists as a
    // reception only.
    EXPECT_EQ(maio.Total(11), Currency(42) + Currency(0.025));
    EXPECT_EQ(maio.Lista(11).RecordCount(), 2);
    // Order 71 belongs to customer 2 and has no reception, so it stays a service. Being paid by
    // cheque does not affect its section.
    EXPECT_EQ(maio.Total(13), Currency(29) + Currency(0.0125));
    // Sale 12 is not on instalments, yet its partial receipt goes to section 3, the same one that
    // takes partial receipts of sale 11 in the next test.
    EXPECT_EQ(maio.Total(3), Currency(7) + Currency(0.0125));
    EXPECT_EQ(maio.Total(6), Currency(13) + Currency(0.0125));
    // 17 + 31: number 99 has no row in VENDAS, and its receipt is listed with the stand-alone ones
    // so that it is not lost from the balance.
    EXPECT_EQ(maio.Total(7), Currency(48) + Currency(0.025)); // the stand-alone one and the sale that is gone
    FluxoCaixaPeriodo outra(*conexao, QStringLiteral("Brisel"));
    outra.Abrir(QStringLiteral("01/05/2025"), QStringLiteral("31/05/2025"));
    // This edition has no reception section in use here: number 70 is read as the service order,
    // which is not on instalments, and its 19 goes to section 12.
    EXPECT_TRUE(outra.Vazia(11));
    EXPECT_EQ(outra.Total(12), Currency(19) + Currency(0.0125));
}

// Each kind of instalment in the section the printout lists it under, and in that one only: the document
// and its payment form, partial or whole, integrated or not, for receipts and payments alike.
TEST_F(FluxoPeriodoTest, EveryKindOfInstalmentFallsIntoItsOneSection) {
    // Adds what SetUp lacks for the table below: orders with and without instalments, a reception
    // whose number is no order, and a purchase that is not on instalments for sections 18 and 21.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODFORMAPAGTO", "AP") VALUES (70, 1, 1, 0), (71, 2, 2, 1); )"
        R"(INSERT INTO "CADAP" ("CODAP", "DESCRICAO") VALUES (4, 'MESA 4'); )"
        R"(INSERT INTO "RECEPCAO" ("CODRECEPCAO", "CODCLI", "CODAP", "N_COMANDA") VALUES (90, 1, 4, '89'); )"
        R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "TOTAL", "CODFORN", "CODFORMAPAGTO", "AP") VALUES )"
        R"((21, '2025-05-01', 90, 5, 1, 0))"));
    const char* const dia = "2025-06-10 10:00";
    // The amount is 100 plus the section number, so a wrong total tells which row went astray: a
    // total of 205 in section 2 would be its own 102 together with the 103 of section 3.
    const struct {
        int secao;
        QString linha;
    } casos[] = {
        {1, recebido("CODVENDA", 10, 101, dia)},
        {2, recebido("CODVENDA", 11, 102, dia)},
        {3, recebido("CODVENDA", 11, 103, dia, "DINHEIRO", 0, "S")},
        {4, recebido("CODVENDA", 10, 104, dia, "INTEGRADO")},
        {5, recebido("CODVENDA", 11, 105, dia, "INTEGRADO")},
        {6, recebido("CODVENDA", 11, 106, dia, "INTEGRADO", 0, "S")},
        {7, recebido("CODREC_AVULSO", 1, 107, dia)},
        {8, recebido("CODREC_AVULSO", 1, 108, dia, "DINHEIRO", 0, "S")},
        {9, recebido("CODREC_AVULSO", 1, 109, dia, "INTEGRADO")},
        {10, recebido("CODREC_AVULSO", 1, 110, dia, "INTEGRADO", 0, "S")},
        {11, recebido("CODSERV", 90, 111, dia)},
        {12, recebido("CODSERV", 70, 112, dia)},
        {13, recebido("CODSERV", 71, 113, dia)},
        {14, recebido("CODSERV", 71, 114, dia, "DINHEIRO", 0, "S")},
        {15, recebido("CODSERV", 70, 115, dia, "INTEGRADO")},
        {16, recebido("CODSERV", 71, 116, dia, "INTEGRADO")},
        {17, recebido("CODSERV", 71, 117, dia, "INTEGRADO", 0, "S")},
        {18, pago("CODCOMPRA", 21, 118, dia)},
        {19, pago("CODCOMPRA", 20, 119, dia)},
        {20, pago("CODCOMPRA", 20, 120, dia, 0, "S")},
        {21, pago("CODCOMPRA", 21, 121, dia, 1, "N", "INTEGRADO")},
        {22, pago("CODCOMPRA", 20, 122, dia, 1, "N", "INTEGRADO")},
        {23, pago("CODCOMPRA", 20, 123, dia, 0, "S", "INTEGRADO")},
        {24, pago("CODPAG_AVULSO", 1, 124, dia)},
        {25, pago("CODPAG_AVULSO", 1, 125, dia, 0, "S")},
        {26, pago("CODPAG_AVULSO", 1, 126, dia, 1, "N", "INTEGRADO")},
        {27, pago("CODPAG_AVULSO", 1, 127, dia, 0, "S", "INTEGRADO")},
    };
    QString todas;
    for (const auto& c : casos)
        todas += c.linha;
    // The rows go in together, not case by case, so a row that falls into a second section spoils
    // the count there.
    s_db->exec(todas);
    FluxoCaixaPeriodo fluxo(*conexao, QStringLiteral("Talvex"));
    // Start and end are the same day, which has to cover the whole of it; the payments are at
    // 10:00.
    fluxo.Abrir(QStringLiteral("10/06/2025"), QStringLiteral("10/06/2025"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.secao);
        EXPECT_EQ(fluxo.Lista(c.secao).RecordCount(), 1);
        EXPECT_EQ(fluxo.Total(c.secao), Currency(100 + c.secao));
    }
}

TEST_F(FluxoPeriodoTest, ABoxWithoutAValidDateStopsNamingIt) {
    FluxoCaixaPeriodo fluxo(*conexao, QStringLiteral("Talvex"));
    // The first pair is a box left with its empty mask, the second a well-formed date that does
    // not exist. The messages name the box at fault, so the second case also shows that a good
    // start date does not hide a bad end.
    const struct {
        const char *inicio, *fim, *mensagem;
    } casos[] = {
        {"__/__/____", "31/05/2025", "Informe a data em \"Data inicial\" (dd/mm/aaaa)."},
        {"01/05/2025", "31/02/2025",
         "\"31/02/2025\" em \"Data final\" não é uma data válida. Informe a data como dd/mm/aaaa."},
    };
    for (const auto& c : casos) {
        try {
            fluxo.Abrir(QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim));
            // Reached when Abrir accepts the dates, which would otherwise let the case pass
            // without checking anything.
            ADD_FAILURE() << c.inicio << " " << c.fim;
        } catch (const talvex::reports::ERelatorio& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
        // Both dates are checked before the first query, so the count stays at zero even when just
        // the second one is wrong. The same object serves both cases, and a query run by either
        // would show here.
        EXPECT_EQ(fluxo.Consultas, 0);
    }
}

} // namespace
