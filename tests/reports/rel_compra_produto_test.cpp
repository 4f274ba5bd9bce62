// The purchases-by-product printout on purchases of the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/rel_compra_produto.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroCompraProduto;
using talvex::reports::TfrmRelCompraProduto;

namespace {

// Prints the purchases-by-product report from one small seeded database and compares the text
// lines taken from its PDF with the expected ones. The database is static and built once for the
// suite, so the tests share its rows and must leave them as they are. The connection and the
// output directory are made anew for each test. A test hands a filter either to linhas, for the
// printed lines, or to erro, for the message of a filter that is turned down.
class RelCompraProdutoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-compra-produto"));
        // Entry 203 has no registered buyer; 204 falls after the period.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'COMPRADOR'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") VALUES (1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA'), )"
            R"((2, 'BETA', 'BETA ATACADO SA'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE") VALUES (10, 'ARROZ 5KG', 'UN'), )"
            R"((11, 'BOLACHA', 'PC'), (12, 'CAFE', 'KG'); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "CODFORN", "CODCOMP", "FINANCEIRO_EFETIVADO", "NF") VALUES )"
            R"((200, '2025-04-01 08:00', 1, 7, true, '123'), (201, '2025-04-01 23:59:59', 2, 7, true, ''), )"
            R"((202, '2025-04-02 10:00', 1, 7, false, '9'), (203, '2025-04-01 09:00', 1, NULL, true, '5'), )"
            R"((204, '2025-04-03 00:00', 1, 7, true, '6'); )"
            R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") VALUES )"
            R"((200, 10, 2, 5), (200, 11, 1, 3), (201, 10, 4, 6), (202, 12, 3, 10), (203, 10, 100, 1), (204, 10, 8, 1))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    QStringList linhas(const FiltroCompraProduto& filtro) {
        return reporttest::linhasDoRelatorio<TfrmRelCompraProduto>(*conexao, dir, filtro);
    }
    QString erro(const FiltroCompraProduto& filtro) {
        return reporttest::erroDoRelatorio<TfrmRelCompraProduto>(*conexao, dir, filtro);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelCompraProdutoTest::s_db;

const QString Cabecalho = QStringLiteral("Cód. Descrição do Produto Un. Qtde Total Valor Total");

// The product lines and the totals follow the same choices, so they add up whatever is chosen.
TEST_F(RelCompraProdutoTest, LinesAndTotalsFollowTheSameChoices) {
    // Products 10 and 11 are registered, while 900 to 909 match no row, so the list holds twelve
    // codes but can only ever print two lines.
    QList<int> dozeProdutos{10, 11};
    for (int c = 900; c < 910; ++c)
        dozeProdutos << c;
    // The filter is filled by position: first date, last date, products, supplier, financial
    // posting, invoice issued. An empty product list and supplier 0 leave that choice open. In the
    // last case purchases 200 and 201 give product 10 a quantity of 2 + 4 = 6 and a value of 2 x 5
    // + 4 x 6 = 34, and product 11 adds 3, hence 37. Purchase 203 would add 100 units wherever it
    // slipped in.
    const struct {
        const char* caso;
        FiltroCompraProduto filtro;
        QStringList corpo;
    } casos[] = {
        {"one supplier",
         {QStringLiteral("01/04/2025"), QStringLiteral("02/04/2025"), {}, 1, true, false},
         {QStringLiteral("10 ARROZ 5KG UN 2,00 R$ 10,00"), QStringLiteral("11 BOLACHA PC 1,00 R$ 3,00"),
          QStringLiteral("Qtde Total: 3,00 Valor Total: R$ 13,00")}},
        {"financial posting unchecked",
         {QStringLiteral("01/04/2025"), QStringLiteral("02/04/2025"), {}, 0, false, false},
         {QStringLiteral("12 CAFE KG 3,00 R$ 30,00"),
          QStringLiteral("Qtde Total: 3,00 Valor Total: R$ 30,00")}},
        {"invoice issued, one product",
         {QStringLiteral("01/04/2025"), QStringLiteral("02/04/2025"), {10}, 0, true, true},
         {QStringLiteral("10 ARROZ 5KG UN 2,00 R$ 10,00"),
          QStringLiteral("Qtde Total: 2,00 Valor Total: R$ 10,00")}},
        {"twelve products, the last second of the day",
         {QStringLiteral("01/04/2025"), QStringLiteral("01/04/2025"), dozeProdutos, 0, true, false},
         {QStringLiteral("10 ARROZ 5KG UN 6,00 R$ 34,00"), QStringLiteral("11 BOLACHA PC 1,00 R$ 3,00"),
          QStringLiteral("Qtde Total: 7,00 Valor Total: R$ 37,00")}},
    };
    for (const auto& c : casos) {
        const QStringList saida = linhas(c.filtro);
        // The number of title lines depends on the filter, so the body is found by its column
        // header and not by a fixed index.
        const qsizetype inicio = saida.indexOf(Cabecalho);
        // Without the header the index is -1 and the slice below would start in the title, so the
        // case stops here.
        ASSERT_GE(inicio, 0) << c.caso;
        ASSERT_TRUE(saida.last().startsWith(QStringLiteral("Pag.: 1"))) << c.caso;
        EXPECT_EQ(saida.mid(inicio + 1, saida.size() - inicio - 2), c.corpo) << c.caso;
    }
}

TEST_F(RelCompraProdutoTest, TitleShowsThePeriodAndTheChosenSupplier) {
    const QStringList saida =
        linhas({QStringLiteral("01/04/2025"), QStringLiteral("02/04/2025"), {}, 2, true, false});
    // Fatal on purpose, because the next lines index the first four entries directly.
    ASSERT_GE(saida.size(), 4);
    EXPECT_EQ(saida[0], QStringLiteral("**** RELATÓRIO DE COMPRAS POR PRODUTO****"));
    EXPECT_TRUE(saida[1].startsWith(QStringLiteral("Emissão: ") +
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(saida[2], QStringLiteral("Período Inicial: 01/04/2025 Período final: 02/04/2025"));
    EXPECT_EQ(saida[3], QStringLiteral("Fornecedor: BETA ATACADO SA"));

    // The last date holds only the blanks and slashes of the input mask, which counts as not
    // filled in. The fields left out of the braces keep their defaults, and the message names the
    // field at fault.
    EXPECT_EQ(erro(FiltroCompraProduto{QStringLiteral("01/04/2025"), QStringLiteral("  /  /    ")}),
              QStringLiteral("Informe a data em \"Data final\" (dd/mm/aaaa)."));
}

} // namespace
