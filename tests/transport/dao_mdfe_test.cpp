/*
 * Runs TModeloDAOMDFE against rows inserted directly through s_db, once for header updates and
 * once for sales queries. The queries leave their rows in Saidas and the totals in Query, so each
 * result is checked before the next call replaces it. Expected values follow from the few rows at
 * the top of each test; changing a row shifts several of them.
 */
#include "transport/dao_mdfe.h"
#include "transport/transport_exceptions.h"

#include "fiscaltables/fiscal_utils.h"
#include "transporte_fixture.h"

using namespace talvex::transport;
using namespace transporte_teste;

namespace {

class DaoMdfeTest : public TransporteTeste {};

// The interstate rate of the tests: 7 % toward Paraná (41), 12 % otherwise.
class AliquotaFixa : public TModeloFiscalUtils {
public:
    // The base gets a null pointer; the rate below depends on uf alone.
    AliquotaFixa() : TModeloFiscalUtils(nullptr) {}
    double ObterAliqICMSIntEst(int uf) override { return uf == 41 ? 7 : 12; }
};

TEST_F(DaoMdfeTest, OneHeaderColumnFromTheFixedListTakesAnyTextBound) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "MDFE" ("CODMDFE", "IDLOTE_EVENTO") VALUES (5, NULL), (6, 3))"));
    TModeloDAOMDFE dao(*conexao);
    // Spliced into the SQL, the quote in this value would end the literal and the drop would run;
    // bound, it comes back unchanged. The column name is accepted quoted here and bare in the next
    // call.
    dao.Atualizar(QStringLiteral("\"STATUS_MDFE_ENV\""), QStringLiteral("x'); drop table \"MDFE\"; --"), 5);
    dao.Atualizar(QStringLiteral("CMDF"), QStringLiteral("01234567"), 5);
    conexao->Commit();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "STATUS_MDFE_ENV" || '|' || "CMDF" from "MDFE" where "CODMDFE" = 5)"))
            .toString(),
        QStringLiteral("x'); drop table \"MDFE\"; --|01234567"));
    // The second entry starts with a permitted column but smuggles in another assignment, so the
    // whole string has to match, not just its beginning.
    for (const char* coluna : {"N_MDFE", "\"CMDF\" = '1', \"N_MDFE\"", "OPERADOR"})
        EXPECT_THROW(dao.Atualizar(QString::fromLatin1(coluna), 1, 5), EValorNaoPermitido) << coluna;
    // A NULL column and a missing row both give 0, so callers cannot tell them apart.
    EXPECT_EQ(dao.ObterSeqEvento(5), 0);
    EXPECT_EQ(dao.ObterSeqEvento(6), 3);
    EXPECT_EQ(dao.ObterSeqEvento(404), 0);
}

TEST_F(DaoMdfeTest, SalesLookUpsBindTheirValuesAndNameOnlyRealColumns) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME") VALUES (1, 'CLIENTE UM', 'UM'); )"
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "CODCIDADE", "NF", "TOTAL", "DESCVALOR", "DATA", )"
        R"("DATA_ENTREGA", "ID_ROTA", "DELETADO") VALUES )"
        R"((1, 1, 10, 4106902, 5, 100, 2.5, '2025-02-01 10:00', '2025-02-03', 7, false), )"
        R"((2, 1, 11, 4106902, 6, 200, 4, '2025-02-01 11:00', '2025-02-04', 7, false), )"
        R"((3, 1, 10, 3550308, 7, 300, 1, '2025-02-01 12:00', '2025-02-03', 7, true); )"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "SOMA_VALOR_ITEM", "NUMCFOP", )"
        R"("TIPO_VENDA", "PERCENTICMS_SUBST", "IVA", "PERCENTICMS") VALUES )"
        R"((2, 2, 50, true, '6102', 'REVENDA', 18, 40, 12), (2, 1, 10, false, '6102', 'REVENDA', 18, 40, 12))"));
    TModeloDAOMDFE dao(*conexao);
    dao.Consultar(QStringLiteral("CODVEND"), 11, QStringLiteral("\"CODVENDA\", TOTAL"));
    ASSERT_EQ(dao.Saidas().RecordCount(), 1);
    EXPECT_EQ(dao.Saidas().FieldByName(QStringLiteral("CODVENDA")).AsInteger(), 2);
    EXPECT_THROW(dao.Consultar(QStringLiteral("CODVEND"), 11, QStringLiteral("1; delete from \"VENDAS\"")),
                 EValorNaoPermitido);
    EXPECT_THROW(dao.Consultar(QStringLiteral("NAO_EXISTE"), 11, QStringLiteral("*")), EValorNaoPermitido);

    // Sales 1 and 3 share this delivery date. All three have DATA on 1 February, so the match must
    // be on DATA_ENTREGA.
    dao.ConsultarPorRota(7, QDate(2025, 2, 3));
    EXPECT_EQ(dao.Saidas().RecordCount(), 1); // the deleted one is left out
    dao.ConsultarPorRota(7, QDate(2025, 2, 1), QDate(2025, 2, 5), {10, 11});
    EXPECT_EQ(dao.Saidas().RecordCount(), 2);
    dao.ConsultarPorRota(7, QDate(2025, 2, 1), QDate(2025, 2, 5), {11});
    EXPECT_EQ(dao.Saidas().RecordCount(), 1);
    // Here the deleted sale counts: 2.5 + 4 + 1 = 7.5. The times of day in DATA do not keep rows
    // out.
    EXPECT_DOUBLE_EQ(dao.ConsultarTotalDescDiaVend(QDate(2025, 2, 1), {10, 11}), 7.5);
    EXPECT_DOUBLE_EQ(dao.ConsultarTotalDescDiaVend(QDate(2025, 2, 2), {10}), 0);
    // Comes from the city of sale 1, 4106902; the customer row was inserted without one.
    EXPECT_EQ(dao.ObterUF(1), 41);

    // All three sales of customer 1 are updated, the deleted one included. The rollback then
    // discards the change.
    EXPECT_EQ(dao.AtualizarPorIDCliente(QStringLiteral("NOME_CLI_VENDA"), QStringLiteral("a'b"), 1), 3);
    conexao->Rollback();

    AliquotaFixa fiscal;
    dao.Somar(2, fiscal);
    const TDBQuery& q = dao.Query();
    // Only the item that counts: 2 x 50 = 100; interstate resale ST 100 x 1.4 x 18 % - 100 x 7 %.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vTotal")).AsFloat(), 100);
    // Worked out: 140 x 0.18 = 25.2, less 7 gives 18.2. The stub's other rate, 12, would give
    // 13.2, so this also shows that state 41 was passed. Fields 8 and 9 are read by position and
    // depend on the column order of the query.
    EXPECT_NEAR(q.Fields(8).AsFloat(), 100 * 1.4 * 0.18 - 7, 1e-9);
    EXPECT_NEAR(q.Fields(9).AsFloat(), 140, 1e-9);
    // Uses the item's own 12 %, not the stub's 7 %: 100 x 0.12 = 12.
    EXPECT_NEAR(q.FieldByName(QStringLiteral("vICMS")).AsFloat(), 12, 1e-9);
}

} // namespace
