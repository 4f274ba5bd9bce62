/*
 * Checks the stock lookups by location on a test database: the location of a seller, the stock
 * there less what a quote takes, and the products below their minimum. The tables are filled once
 * for the suite and the tests just query them. The lookups run on datasets owned by the module, so
 * a test must read a result before the next call reuses the same dataset.
 */
#include "registers/dao_estoque.h"

#include "dm_fixture.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"

#include <gtest/gtest.h>

using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

class DaoEstoqueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("dao-estoque"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "ESTOQUE_LOCALIDADE" VALUES (1, 'Veículo 1'), (2, 'Loja'))"));
        // Seller 6 has a user without a location, which is a different case from seller 7, who has
        // no user.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "CODVEND", )"
                           R"("ID_ESTOQUE_LOCALIDADE") VALUES (1, 'ana', 5, 1), (2, 'beto', 6, NULL))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF") VALUES )"
                           R"((1, 'ARROZ', 'PC', 20), (2, 'FEIJAO', 'PC', 9))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE", "QTDE_MINIMA") VALUES )"
            R"((1, 1, 10, 0), (1, 2, 4, 0), (2, 1, 2, 5), (2, 2, 5, 5))"));
        // Quote 30 takes product 1 twice, 3 + 2, so its lines have to be summed; quote 31 must not
        // count against it.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "ITEMORC" ("CODITEMORC", "CODVENDA", "CODPROD", "ITEMVEN_QTDE") )"
                           R"(VALUES (1, 30, 1, 3), (2, 30, 1, 2), (3, 31, 2, 1))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(DaoEstoqueTest, SellersLocationIsFoundOnlyThroughItsUser) {
    TModeloDAOEstoqueLocalidade dao(*modulo->dados().ZQuery);
    EXPECT_EQ(dao.Consultar(QStringLiteral("5")), 1);
    EXPECT_EQ(dao.DescricaoLocalidade, QStringLiteral("Veículo 1"));
    for (const char* vendedor : {"6", "7", "", "5 or 1=1"}) {
        // A leftover description is planted before each lookup, so the check below proves that it
        // is cleared even when the lookup throws.
        dao.DescricaoLocalidade = QStringLiteral("antiga");
        if (QString::fromLatin1(vendedor).contains(u' '))
            EXPECT_ANY_THROW(dao.Consultar(QString::fromLatin1(vendedor)));
        else
            EXPECT_EQ(dao.Consultar(QString::fromLatin1(vendedor)), 0) << vendedor;
        EXPECT_TRUE(dao.DescricaoLocalidade.isEmpty()) << vendedor;
    }
    // The last lookup threw, and the query must still be closed after it.
    EXPECT_FALSE(modulo->dados().ZQuery->Active());
}

TEST_F(DaoEstoqueTest, StockAtALocationNetOfAQuoteAndBelowMinimum) {
    TDBQuery& q = *modulo->dados().ZQEstoqueProduto;
    TModeloDAOEstoqueProduto dao(q);
    // Reads the dataset the DAO was built on, so it shows the result of the latest query call.
    const auto linhas = [&](const char* coluna) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("DESCRICAO")).AsString() + u'=' +
                     QString::number(q.FieldByName(QString::fromLatin1(coluna)).AsFloat());
        return r.join(u',');
    };
    dao.ConsultarEstAtual(QStringLiteral("1"), QStringLiteral("30"));
    // ARROZ is 10 - (3 + 2) = 5, while FEIJAO keeps its 4 because its line belongs to quote 31.
    EXPECT_EQ(linhas("qtdeVeiculo"), QStringLiteral("ARROZ=5,FEIJAO=4"));
    EXPECT_DOUBLE_EQ(dao.ConsultarEstAtualPorProduto(QStringLiteral("2"), QStringLiteral("1")), 2);
    // Location 1 has no row for product 9, and that reads as 0.
    EXPECT_DOUBLE_EQ(dao.ConsultarEstAtualPorProduto(QStringLiteral("1"), QStringLiteral("9")), 0);
    dao.ConsultarEstMin(QStringLiteral("2"));
    // FEIJAO has exactly its minimum of 5 and is not listed; the comparison is strict.
    EXPECT_EQ(linhas("QTDE"), QStringLiteral("ARROZ=2"));

    TModeloDAOProduto produto(modulo->consultasProduto());
    EXPECT_EQ(produto.RecuperarUltimoNumeroItemComposicao(1), 0);
    // The product comes first here and the location second, the reverse of
    // ConsultarEstAtualPorProduto. Swapped arguments would give 4.
    EXPECT_DOUBLE_EQ(produto.RecuperaEstoqueLocalidade(1, 2), 2);
    EXPECT_EQ(modulo->dados()
                  .ZQEstoqueLocalidadeDAO->FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE"))
                  .AsString(),
              QStringLiteral("Loja"));
}

} // namespace
