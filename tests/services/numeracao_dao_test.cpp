// Order numbers and the service-order data access.
#include "servicos_fixture.h"

#include "services/services_exceptions.h"

#include <QSet>
#include <thread>

namespace talvex::test {
namespace {

using talvex::services::ConsultasServicos;
using talvex::services::EServicos;

// Adds nothing to its base; it only gives the numbering tests a suite name of their own.
class NumeracaoTest : public ServicosTest {};

// What the next include gets: the receptions share the range, an abandoned include still uses its number.
TEST_F(NumeracaoTest, TheNextNumberFollowsEveryNumberGivenAndIsNeverGivenAgain) {
    // Cancelling drops the order but not its number, so the next one is 2. The reception numbered
    // 40 then lifts the range: the next number is one above the higher of the counter and the
    // receptions, 41. At the end no order row exists, yet the counter has recorded 41.
    EXPECT_EQ(nova().CodServ(), 1) << "empty counter, no receptions";
    os->Cancelar();
    EXPECT_EQ(os->Incluir(), 2) << "the abandoned include kept its number";
    os->Cancelar();
    s_db->exec(QStringLiteral(R"(INSERT INTO "RECEPCAO" ("CODRECEPCAO") VALUES (40))"));
    EXPECT_EQ(os->Incluir(), 41) << "a higher reception number is followed";
    os->Cancelar();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERVICOS")")).toInt(), 0);
    EXPECT_EQ(ler(QStringLiteral(R"(select max("AUXCODSERV") from "AUX_CODSERV")")).toInt(), 41);
}

TEST_F(NumeracaoTest, TheFirstNumberFollowsTheReceptionsOnAnEmptyCounter) {
    // The highest reception counts, not how many there are: 7 and 12 lead to 13.
    s_db->exec(QStringLiteral(R"(INSERT INTO "RECEPCAO" ("CODRECEPCAO") VALUES (7), (12))"));
    EXPECT_EQ(nova().CodServ(), 13);
}

// Two workstations include 100 orders each while a third draws from the sequence and groups orders: every
// number is given once, and the order numbers stay a unique key.
TEST_F(NumeracaoTest, ConcurrentDrawsOfEverySourceNeverShareANumber) {
    // Order 1 is the source the third thread groups, and later the existing key that a second
    // insert must collide with.
    s_db->exec(QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND") VALUES (1, 1, 7))"));
    // One list per thread, each written only by its owner, so no lock is needed; they are read
    // together after the joins.
    std::vector<QList<int>> numeros(3);
    const auto estacao =
        [&](int k) {
            // Each thread opens its own session, so the draws compete in the database as separate
            // workstations would, not on one shared connection.
            auto c = modulo->outraSessao();
            TDBQuery a(c.get()), b(c.get()), d(c.get()), e(c.get());
            TModeloDAOServicos dao(ConsultasServicos{c.get(), &a, &b, &d, &e});
            for (int i = 0; i < 100; ++i) {
                if (k < 2) {
                    numeros[size_t(k)]
                        << c->ExecSQLScalar(QStringLiteral("select talvex_proximo_codserv()")).toInt();
                    // Committing after each draw makes it a transaction of its own, so the threads
                    // interleave instead of one holding its work open for all 100 rounds.
                    c->Commit();
                } else if (i % 10 == 0) {
                    // Rounds 0, 10, up to 90 create a grouped order, and the other 90 take a bare
                    // sequence number. Both kinds go into the same list because they must not
                    // collide either.
                    numeros[2] << dao.Agrupar(QStringLiteral("1"));
                } else {
                    numeros[2] << dao.GetSequence();
                    c->Commit();
                }
            }
        };
    std::thread t0(estacao, 0), t1(estacao, 1), t2(estacao, 2);
    t0.join();
    t1.join();
    t2.join();
    QSet<int> todos;
    for (const auto& l : numeros)
        for (int n : l)
            todos.insert(n);
    // Three threads with 100 numbers each make 300; a set drops repeats, so any number given twice
    // would make it smaller.
    EXPECT_EQ(todos.size(), 300);
    EXPECT_FALSE(todos.contains(1));
    auto c = modulo->outraSessao();
    // The draws avoid 1 by themselves; this shows that the table would refuse a repeated number as
    // well.
    EXPECT_THROW(c->ExecSQL(QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV") VALUES (1))")),
                 ERUVeException);
    // PostgreSQL rejects further statements in a transaction after an error, so the failed insert
    // is rolled back before the session is released.
    c->Rollback();
}

// Gives each test its own session and four queries for the data access object, separate from what
// the base fixture uses.
class DaoServicosTest : public ServicosTest {
protected:
    // The base runs first because modulo is used here to open the session. The queries are built
    // on that connection, and consultas then collects plain pointers to them all.
    void SetUp() override {
        ServicosTest::SetUp();
        c = modulo->outraSessao();
        for (auto* q : {&a, &b, &d, &e})
            *q = std::make_unique<TDBQuery>(c.get());
        consultas = ConsultasServicos{c.get(), a.get(), b.get(), d.get(), e.get()};
    }
    // The reverse of SetUp: the queries hold a raw pointer to the connection, so they go before
    // it, and the base is torn down last.
    void TearDown() override {
        for (auto* q : {&a, &b, &d, &e})
            q->reset();
        c.reset();
        ServicosTest::TearDown();
    }
    std::unique_ptr<TDBConnection> c;
    std::unique_ptr<TDBQuery> a, b, d, e;
    // Holds non-owning pointers, valid only between SetUp and TearDown; the unique_ptr members
    // above own the objects.
    ConsultasServicos consultas;
};

// The grouping of "12, 15": the header of 12 dated today for the NFS-e, its rows and then those of 15, the
// links, totals summed, nothing of 12's invoice or instalment state.
TEST_F(DaoServicosTest, GroupingCopiesTheFirstHeaderAndEveryRowWholeOrNothing) {
    // Order 12 has every invoice and instalment field filled, so the dashes and the false flag
    // expected below prove they were reset and not just empty in the source. Order 15 has another
    // client and requester, which must not win. Its product 44 is inserted before 43 to tell row
    // order from product order.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "SOLICITANTE", "NFSE", )"
        R"("RETORNO_NFSE", "N_FATURA", "DATA_FATURA", "FINANCEIRO_EFETIVADO", "CTR_NFSE", "TIPO_OS") VALUES )"
        R"((12, 1, 7, '2026-01-05', 'CARLOS', '991', 'AUTORIZADA', 'F-1', '2026-01-06', true, 5, 'NORMAL'), )"
        R"((15, 3, 7, '2026-01-07', 'OUTRO', NULL, NULL, NULL, NULL, false, NULL, 'NORMAL');)"
        R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "DESC_ITEM") VALUES )"
        R"((12, 42, 2, 10, 1), (15, 44, 3, 1.2345, NULL), (15, 43, 1, 2, NULL);)"
        R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (12, 50, 1, 80), )"
        R"((15, 50, 0.5, 80);)"
        R"(INSERT INTO "SERVICOS_VINCULADO" ("CODSERV", "CODSERV_VINCULADO", "TIPO_VINCULO") VALUES (15, 3, 'X'))"));
    TModeloDAOServicos dao(consultas);
    const int n = dao.Agrupar(QStringLiteral("12, 15"));
    EXPECT_GT(n, 15);
    // Puts the new order's number into the query's %1, so each check reads the grouped order and
    // not its sources.
    const auto um = [&](const QString& sql) { return ler(sql.arg(n)); };
    EXPECT_EQ(um(QStringLiteral(
                     R"(select "SOLICITANTE" || '|' || "CODCLI" || '|' || "TIPO_OS" || '|' || )"
                     R"(("DATAEMISSAO"::date = CURRENT_DATE) || '|' || "FINANCEIRO_EFETIVADO" || '|' || )"
                     R"(coalesce("NFSE", '-') || coalesce("RETORNO_NFSE", '-') || coalesce("N_FATURA", '-') )"
                     R"(|| coalesce("DATA_FATURA"::text, '-') || coalesce("CTR_NFSE"::text, '-') )"
                     R"(from "SERVICOS" where "CODSERV" = %1)"))
                  .toString(),
              QStringLiteral("CARLOS|1|EMISSÃO NFSE|true|false|-----"));
    EXPECT_EQ(um(QStringLiteral(R"(select string_agg("CODPROD"::text, ',' order by "ID_SERVITEMVENDA") from )"
                                R"("SERVITEMVENDA" where "CODSERV" = %1)"))
                  .toString(),
              QStringLiteral("42,44,43"));
    // 2 x 10 - 1 + 3 x 1.2345 + 2 = 24.7035 -> 24.70; services 80 + 40.
    EXPECT_EQ(um(QStringLiteral(R"(select "TOTALVENDA"::text || '|' || "TOTALSERV"::text from "SERVICOS" )"
                                R"(where "CODSERV" = %1)"))
                  .toString(),
              QStringLiteral("24.7000|120.0000"));
    EXPECT_EQ(um(QStringLiteral(R"(select count(*) from "SERVICOS_VINCULADO" where "CODSERV" = %1)")).toInt(),
              1);
    // A listed order that is not there leaves nothing behind.
    const int antes = ler(QStringLiteral(R"(select count(*) from "SERVICOS")")).toInt();
    // 12 exists and 99 does not, so the failure comes with a valid order already in the list. The
    // row count taken before must be unchanged after the rollback.
    EXPECT_THROW(dao.Agrupar(QStringLiteral("12, 99")), EServicos);
    c->Rollback();
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERVICOS")")).toInt(), antes);
}

TEST_F(DaoServicosTest, NumberListsAreBoundAndRefusedNamingTheBadPart) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI") VALUES (12, 1), (15, 3), (20, 1))"));
    TModeloDAOServicos dao(consultas);
    // Spaces around the list are accepted, and order 20 exists only to show that unlisted orders
    // are left out.
    dao.ConsultarPorIDs(QStringLiteral(" 15,12 "));
    ASSERT_EQ(dao.ZQuery().RecordCount(), 2);
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOAO"));
    // An empty list, a word, an empty part, a wrong separator and SQL text are each refused as a
    // whole, even where the other parts are valid numbers.
    for (const char* lista : {"", "12,x", "12,,15", "12; 15", "1) or (1=1"}) {
        try {
            dao.ConsultarPorIDs(QString::fromLatin1(lista));
            ADD_FAILURE() << lista;
        } catch (const EServicos& e) {
            // The empty list has no bad part to name, so only the exception type is required of
            // it.
            if (*lista)
                EXPECT_TRUE(e.Message().contains(QStringLiteral("inválido"))) << lista;
        }
    }
    EXPECT_THROW(dao.Agrupar(QStringLiteral("12,x")), EServicos);
}

// Sums of rental rows: an empty or 0 day count is one day, as the grid shows it; an order without rows sums
// to 0.
TEST_F(DaoServicosTest, SumsCountAnEmptyOrZeroDayAsOneAndNoRowsAsZero) {
    // Both orders start with totals of 9, so the zeros read at the end must have been written by
    // the update.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "TOTALVENDA", "TOTALSERV") VALUES (30, 1, 9, 9), (31, 1, 9, 9);)"
        R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA", )"
        R"("VLR_LOCACAO", "QTDE_DEVOLVIDA") VALUES (31, 42, 2, 0, NULL, 15, 1), (31, 43, 1, 0, 3, 10, NULL), )"
        R"((31, 43, 1, 0, 0, 4, 1))"));
    TModeloDAOServicos dao(consultas);
    // Somar leaves its results in two queries: the product and rental sums in ZQuery, the service
    // sum in ZQUpdate.
    dao.Somar(QStringLiteral("30"));
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("vTotal")).AsFloat(), 0);
    EXPECT_EQ(dao.ZQUpdate().FieldByName(QStringLiteral("vTotalServ")).AsFloat(), 0);
    dao.AtualizarTotalizadores(QStringLiteral("30"));
    dao.Somar(QStringLiteral("31"));
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("vTotalLocacao")).AsFloat(),
              64); // 2 x 1 x 15 + 1 x 3 x 10 + 1 x 1 x 4
    // The returned quantity is charged with the same day rule: 1 x 1 x 15 + 1 x 1 x 4 = 19. The
    // row with a NULL returned quantity adds nothing.
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("vTotalDevolvida")).AsFloat(), 19);
    EXPECT_EQ(dao.ZQuery().FieldByName(QStringLiteral("vTotalCustoMedio")).AsFloat(), 10);
    dao.AtualizarTotalizadores(QStringLiteral("31"));
    c->Commit();
    // Order 31 has no service rows; its 45 is the rental less the returned part, 64 - 19.
    // TOTALVENDA is 0 because its rows have a sale price of 0.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg("TOTALVENDA"::float8 || '/' || "TOTALSERV"::float8, ' ' )"
                           R"(order by "CODSERV") from "SERVICOS")"))
            .toString(),
        QStringLiteral("0/0 0/45"));
}

} // namespace
} // namespace talvex::test
