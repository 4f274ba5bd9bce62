// The sales-by-product printout over the datasets the sales-by-product screen opens, on sales, service
// orders and table consumption of the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "app/venda_produto_impressao.h"
#include "relatorio_pdf.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::TfrmRelVendaProduto;
using talvex::sales::FiltrosVendaProduto;
using talvex::sales::RelatorioVendaProduto;

namespace {

// The suite loads one set of sales, service orders and table consumption, which its tests only
// read. A test describes a period and its choices in a filter and passes it to linhas(), which
// opens the datasets, hands them to the printout and returns the lines of the saved PDF. The
// expected lines carry sums that follow from the inserted rows, so a change to the data means
// working them out again.
class RelVendaProdutoTest : public ::testing::Test {
protected:
    // The stored total of the sale agrees with its lines: 2 x 10 + 1.50 is 21.50 for the coffee
    // and 2 x 5 is 10.00 for the sugar, together 31.50; with 3 freight and 1 expenses, less 2
    // discount, that gives 33.50.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-venda-produto"));
        // One sale in June with freight, expenses, a discount and a surcharged line; a service order in June
        // and one in July, which has no sales.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'BEBIDAS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "CODGRUPO", "MONOFASICO") VALUES )"
            R"((1, 'CAFE', 'UN', 1, true), (2, 'ACUCAR', 'KG', 1, false), (9, 'MAO DE OBRA', 'HR', NULL, false); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC") VALUES (1, 'MERCADO SOL'); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "NF", "VALORFRETE", "DESPESASACES", )"
            R"("DESCVALOR", "TOTAL") VALUES (1, 1, 1, '2025-06-02 10:00', 20, 3, 1, 2, 33.5); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "DESC_ITEM", "UNIDADE", "ITEMVEN_QTDE", )"
            R"("ITEMVEN_PRECO", "V_ACRESCIMO") VALUES (1, 1, 'CAFE', 'UN', 2, 10, 1.5), (1, 2, 'ACUCAR', 'KG', 2, 5, NULL); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO") VALUES )"
            R"((1, 1, 1, '2025-06-05 14:00'), (2, 1, 1, '2025-07-10 09:00'); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (1, 1, 4, 10); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
            R"((1, 9, 2, 25), (2, 9, 1, 25); )"
            R"(INSERT INTO "CONSUMO_AP" ("CODPROD", "QTDE", "VLRTOTALITEM", "DATA_CONSUMO") VALUES )"
            R"((1, 3, 30, '2025-06-20 21:00'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // The order matters: Abrir runs the queries before their datasets are handed to Montar. The
    // report comes back as a reference, so rel has to live until SalvarPdf is done, and dados is
    // declared before rel so that the datasets outlive the printout that reads them.
    QStringList linhas(const FiltrosVendaProduto& f) {
        RelatorioVendaProduto dados(*conexao);
        dados.Abrir(f);
        TDBQuery empresa(conexao.get());
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmRelVendaProduto rel(*conexao, empresa, ini);
        talvex::report::Report& r = rel.Montar(talvex::app::DadosVendaProdutoDe(dados));
        const QString pdf = dir.filePath(QStringLiteral("produto.pdf"));
        rel.SalvarPdf(r, pdf);
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf));
    }
    // The last day is found by going one month on and one day back, which suits months of any
    // length: for 6, the first of July less a day is 30/06/2025. For 12 the step runs into the
    // next year and still ends on 31 December.
    static FiltrosVendaProduto mes(int m) {
        FiltrosVendaProduto f;
        f.DataInicial = QDate(2025, m, 1);
        f.DataFinal = QDate(2025, m, 1).addMonths(1).addDays(-1);
        return f;
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelVendaProdutoTest::s_db;

TEST_F(RelVendaProdutoTest, EverySectionWithItsTotalsAndTheGrandTotal) {
    const QStringList saida = linhas(mes(6));
    // The surcharge of 1.50 is already inside the subtotal of 31.50 and is only shown again below
    // it, so the sales total adds freight and expenses and takes off the discount: 33.50. The
    // grand total is 33.50 + 40.00 parts + 50.00 services = 123.50. The table consumption of 30.00
    // in the same month stays out because the filter does not ask for it.
    const QStringList esperadas{
        QStringLiteral("Início 01/06/2025 até 30/06/2025"),
        QStringLiteral("Saídas"),
        QStringLiteral("Código Descrição do Produto Un. Qtde Total Vlr Unit. Média Valor Total"),
        QStringLiteral("2 ACUCAR KG 2,00 R$ 5,00 R$ 10,00"),
        QStringLiteral("1 CAFE UN 2,00 R$ 10,00 R$ 21,50"),
        QStringLiteral(
            "Qtde Total: 4,00 Valor Sub-Total: R$ 31,50 Valor Frete: R$ 3,00 Valor Desp. Aces.: R$ 1,00"),
        QStringLiteral("Valor Desconto: R$ 2,00 Valor Acréscimo: R$ 1,50 Valor Total: R$ 33,50"),
        QStringLiteral("Prestação de Serviços - PEÇAS"),
        QStringLiteral("Cód. Descrição do Produto Un. Grupo Qtde Total Vlr Unit. Média Valor Total"),
        QStringLiteral("1 CAFE UN BEBIDAS 4,00 R$ 10,00 R$ 40,00"),
        QStringLiteral("Qtde Total: 4,00 Valor Total: R$ 40,00"),
        QStringLiteral("Prestação de Serviços - SERVIÇOS"),
        QStringLiteral("Cód. Descrição do Produto Un. Qtde Total Vlr Unit. Média Valor Total"),
        QStringLiteral("9 MAO DE OBRA HR 2,00 R$ 25,00 R$ 50,00"),
        QStringLiteral("Qtde Total: 2,00 Valor Total: R$ 50,00"),
        QStringLiteral("Valor Total Saídas: R$ 33,50"),
        QStringLiteral("Valor Total Serviços - PEÇAS: R$ 40,00 Valor Total Serviços - SERVIÇOS: R$ 50,00"),
        QStringLiteral("VALOR TOTAL GERAL: R$ 123,50"),
        QStringLiteral("Pag.: 1 -1"),
    };
    // This one is an ASSERT because the next line reads the first element, which must not happen
    // on an empty list.
    ASSERT_GE(saida.size(), 3);
    EXPECT_EQ(saida[0], QStringLiteral("RELATÓRIO DE VENDAS POR PRODUTO"));
    // Comparing the whole rest of the list also proves the order of the sections and that nothing
    // else is printed. The line at index 1 is skipped and not checked.
    EXPECT_EQ(saida.mid(2), esperadas);
}

// Each choice read off the lines it changes.
TEST_F(RelVendaProdutoTest, SinglePhaseTablesAndAPeriodWithoutSales) {
    // Only the coffee is flagged, so the sales part is 21.50 without freight, expenses or
    // discount, and the grand total is 21.50 + 40.00 + 50.00 = 111.50. In its row the leading 20
    // is the invoice number of the sale, not the product code.
    FiltrosVendaProduto monofasicos = mes(6);
    monofasicos.Monofasicos = true;
    // The consumption comes on top of the full June result: 123.50 + 30.00 = 153.50.
    FiltrosVendaProduto mesas = mes(6);
    mesas.ConsumoMesas = true;
    const struct {
        const char* caso;
        FiltrosVendaProduto filtro;
        QStringList presentes, ausentes;
    } casos[] = {
        {"single-phase: its own list, no freight or surcharge lines",
         monofasicos,
         {QStringLiteral("CFOP(s): Somente Monofásicos"),
          QStringLiteral("NFe CFe Descrição do Produto NCM Qtde Valor Unitário Valor Total"),
          QStringLiteral("20 CAFE 2,00 R$ 10,00 R$ 21,50"),
          QStringLiteral("Qtde Total: 2,00 Valor Sub-Total: R$ 21,50"),
          QStringLiteral("Valor Total Saídas: R$ 21,50"), QStringLiteral("VALOR TOTAL GERAL: R$ 111,50")},
         {QStringLiteral("2 ACUCAR KG 2,00 R$ 5,00 R$ 10,00"),
          QStringLiteral("Código Descrição do Produto Un. Qtde Total Vlr Unit. Média Valor Total")}},
        {"table consumption chosen",
         mesas,
         {QStringLiteral("CONSUMO DE MESAS"), QStringLiteral("1 CAFE 3,00 R$ 30,00"),
          QStringLiteral("VALOR TOTAL GERAL: R$ 153,50")},
         {}},
        {"no sales: services still print",
         mes(7),
         {QStringLiteral("9 MAO DE OBRA HR 1,00 R$ 25,00 R$ 25,00"),
          QStringLiteral("Valor Total Saídas: R$ 0,00"), QStringLiteral("VALOR TOTAL GERAL: R$ 25,00")},
         {QStringLiteral("CONSUMO DE MESAS")}},
    };
    for (const auto& c : casos) {
        const QStringList saida = linhas(c.filtro);
        // The list is searched for whole lines, so each text must equal a printed line from end to
        // end; a part of one is not enough.
        for (const QString& l : c.presentes)
            EXPECT_TRUE(saida.contains(l)) << c.caso << ": " << l.toStdString() << "\n"
                                           << saida.join(u'\n').toStdString();
        // For the same reason an absent text only rules out that exact line.
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(saida.contains(l)) << c.caso << ": " << l.toStdString();
    }
    // Without sales the sales totals are left out: the only "Qtde Total" is the services'.
    const QStringList julho = linhas(mes(7));
    // The filter takes lines that contain the text, and its colon keeps the column headings out,
    // where "Qtde Total" stands without one. Comparing with a list of one also fails if a second
    // total appears.
    EXPECT_EQ(julho.filter(QStringLiteral("Qtde Total: ")),
              QStringList{QStringLiteral("Qtde Total: 1,00 Valor Total: R$ 25,00")});
}

} // namespace
