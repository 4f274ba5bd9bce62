// The sales-by-supplier printout on sales of the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/rel_venda_forn_per.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroVendaForn;
using talvex::reports::TfrmRelVendaFornPer;

namespace {

// One database is built for the whole suite and the tests read the same rows, so a row added for
// one of them shifts the totals the others expect. The connection and the output directory are
// made anew for each test and go with the fixture object, before TearDownTestSuite releases the
// database.
class RelVendaFornPerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Only sales 100 and 101 count for 10/03. Sale 104 is the one sale with a GAMA product,
        // and being one second before that day it keeps the supplier off the page.
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-forn"));
        // 10/03 from its first to its last second; a deleted sale that day; sales the day before and after.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC") VALUES (5, 'MERCADO CENTRAL'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") VALUES (1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA'), )"
            R"((2, 'BETA', 'BETA ATACADO SA'), (3, 'GAMA', 'GAMA SEM VENDAS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODFORN", "VALOR") VALUES )"
            R"((10, 'ARROZ 5KG', 1, 10), (11, 'FEIJAO 1KG', 1, 4), (20, 'OLEO 900ML', 2, 3), (30, 'SACOLA', NULL, 1), )"
            R"((40, 'SAL 1KG', 3, 1); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "DATA", "TOTAL", "DELETADO") VALUES )"
            R"((100, 5, '2025-03-10 00:00:00', 60, false), (101, 5, '2025-03-10 23:59:59', 12, NULL), )"
            R"((102, 5, '2025-03-10 12:00:00', 1000, true), (103, 5, '2025-03-11 00:00:00', 500, false), )"
            R"((104, 5, '2025-03-09 23:59:59', 40, false); )"
            // The rice cost 8.00 when sale 100 was made; the product's cost is 10.00 today.
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "TOTAL_CUSTO") )"
            R"(VALUES (100, 10, 2.5, 20, 20), (100, 30, 1, 10, 1), (101, 20, 2, 6, 6), (102, 10, 100, 10, 1000), )"
            R"((103, 11, 5, 100, 20), (104, 40, 40, 1, 40))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    QStringList linhas(const FiltroVendaForn& filtro) {
        return reporttest::linhasDoRelatorio<TfrmRelVendaFornPer>(*conexao, dir, filtro);
    }
    QString erro(const FiltroVendaForn& filtro) {
        return reporttest::erroDoRelatorio<TfrmRelVendaFornPer>(*conexao, dir, filtro);
    }
    // Static because SetUpTestSuite runs before any fixture object exists.
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaFornPerTest::s_db;

// The printout carries the day it is made, so the expected line has to be built at run time.
QString emissao() {
    return QStringLiteral("Data de Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// One day takes its first and last second; the deleted sale and the neighbouring days stay out; 2.5 units
// cost the 20.00 the sale recorded, whatever the product costs today; "Total Vendas" of the general form
// counts the product without supplier too.
TEST_F(RelVendaFornPerTest, GeneralFormListsEverySupplierWithSalesOfTheWholeDay) {
    // ALFA sells 2.5 x 20.00 = 50.00 and BETA 2 x 6.00 = 12.00. The bag without supplier gets no
    // block, yet its 1 x 10.00 brings "Total Vendas" to 72.00; its cost of 1.00 is not in the
    // 26.00 (20.00 + 6.00), and the profit is 72.00 - 26.00 = 46.00.
    const QStringList esperadas{
        QStringLiteral("* * * RELATÓRIO DE VENDAS POR FORNECEDOR * * *"),
        emissao(),
        QStringLiteral("Data Inicial: 10/03/2025 Data Final: 10/03/2025"),
        QStringLiteral("Cód. Descrição do Produto Qtde Total Custo Total Venda"),
        QStringLiteral("Nome do Fornecedor: ALFA DISTRIBUIDORA LTDA"),
        QStringLiteral("10 ARROZ 5KG 2,50 R$ 20,00 R$ 50,00"),
        QStringLiteral("Total Custo: R$ 20,00 Total Venda: R$ 50,00"),
        QStringLiteral("Nome do Fornecedor: BETA ATACADO SA"),
        QStringLiteral("20 OLEO 900ML 2,00 R$ 6,00 R$ 12,00"),
        QStringLiteral("Total Custo: R$ 6,00 Total Venda: R$ 12,00"),
        QStringLiteral("Total Vendas: R$ 72,00"),
        QStringLiteral("Total Custo: R$ 26,00"),
        QStringLiteral("Total Lucro: R$ 46,00"),
        QStringLiteral("Página: 1"),
    };
    // The whole list is compared, so an extra line or another order of suppliers fails too. The
    // filter is filled by position: the two dates, the general form on or off, the supplier's code
    // (0 for none).
    EXPECT_EQ(linhas({QStringLiteral("10/03/2025"), QStringLiteral("10/03/2025"), true, 0}), esperadas);
}

TEST_F(RelVendaFornPerTest, SingleFormTotalsTheSuppliersOwnSales) {
    // The period now takes in sale 103: 5 x 100.00 = 500.00 on top of the 50.00 of sale 100, with
    // costs of 20.00 + 20.00. Neither BETA's 12.00 nor the bag's 10.00 enters the 550.00.
    const QStringList saida = linhas({QStringLiteral("10/03/2025"), QStringLiteral("11/03/2025"), false, 1});
    const QStringList esperadas{
        QStringLiteral("Nome do Fornecedor: ALFA DISTRIBUIDORA LTDA"),
        QStringLiteral("10 ARROZ 5KG 2,50 R$ 20,00 R$ 50,00"),
        QStringLiteral("11 FEIJAO 1KG 5,00 R$ 20,00 R$ 500,00"),
        QStringLiteral("Total Custo: R$ 40,00 Total Venda: R$ 550,00"),
        QStringLiteral("Total Vendas: R$ 550,00"),
        QStringLiteral("Total Custo: R$ 40,00"),
        QStringLiteral("Total Lucro: R$ 510,00"),
        QStringLiteral("Página: 1"),
    };
    // mid(4) skips the heading lines (title, issue date, period, columns); the ASSERT ends the
    // test first if the output is shorter than that.
    ASSERT_GE(saida.size(), 4);
    EXPECT_EQ(saida.mid(4), esperadas);
}

// Nothing is queried before both boxes hold dates and a supplier (or every one) is chosen.
TEST_F(RelVendaFornPerTest, ABadBoxOrNoSupplierStopsWithItsMessage) {
    // Each case spoils one input and leaves the others good, so its message can come from one
    // check alone: an empty date mask, a well-formed date that February does not have, the general
    // form off with supplier 0.
    const struct {
        FiltroVendaForn filtro;
        const char* mensagem;
    } casos[] = {
        {{QStringLiteral("  /  /    "), QStringLiteral("10/03/2025"), true, 0},
         "Informe a data em \"Data inicial\" (dd/mm/aaaa)."},
        {{QStringLiteral("10/03/2025"), QStringLiteral("31/02/2025"), true, 0},
         "\"31/02/2025\" em \"Data final\" não é uma data válida. Informe a data como dd/mm/aaaa."},
        {{QStringLiteral("10/03/2025"), QStringLiteral("10/03/2025"), false, 0},
         "Escolha o fornecedor em \"Nome Fornecedor\" ou marque \"Relatório Geral de Vendas\"."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(erro(c.filtro), QString::fromUtf8(c.mensagem));
}

} // namespace
