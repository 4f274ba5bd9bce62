// The purchases-by-period printout on purchases and stand-alone payables of the test cluster, read back
// from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_compra_per.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroCompraPer;
using talvex::reports::TfrmRelCompraPer;

namespace {

// This printout needs only a connection and a filter, so the fixture keeps neither a company query
// nor an ini file. The tests do not change the seeded rows.
class RelCompraPerTest : public ::testing::Test {
protected:
    // Each row outside a plain May report has an amount that would show in the totals if it
    // slipped in: 9 for the unposted entry 302, 500 for entry 303 without a buyer, 99 for payable
    // 901 dated 1 June. Entries 300 and 301 differ in buyer and in CODFORMAPAGTO, which the
    // summary needs for its cash and term columns.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-compra-per"));
        // Entry 300 holds product 10 twice; 302 is not posted; 303 has no registered buyer.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (7, 'ANA'), (8, 'BRUNO'); )"
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "CPF", "RUA", "BAIRRO", "CIDADE") VALUES )"
            R"((1, 'ALFA', 'ALFA DISTRIBUIDORA LTDA', '11.111.111/0001-11', 'RUA A', 'CENTRO', 'LINS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") VALUES (10, 'ARROZ 5KG'), (11, 'CAFE'); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA", "DATANF", "CODFORN", "CODCOMP", "FINANCEIRO_EFETIVADO", )"
            R"("NF", "CODFORMAPAGTO", "DESCONTO", "DESCVALOR", "SUBTOTAL", "TOTAL") VALUES )"
            R"((300, '2025-05-02', '2025-05-01', 1, 7, true, '55', 1, 0, 0, 42, 42), )"
            R"((301, '2025-05-03', '2025-05-03', 1, 8, true, '56', 2, 10, 2, 20, 18), )"
            R"((302, '2025-05-03', '2025-05-03', 1, 7, false, '57', 1, 0, 0, 9, 9), )"
            R"((303, '2025-05-03', '2025-05-03', 1, NULL, true, '58', 1, 0, 0, 500, 500); )"
            R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") VALUES )"
            R"((300, 10, 2, 5), (300, 10, 4, 8), (301, 11, 1, 20), (302, 11, 1, 9), (303, 11, 1, 500); )"
            R"(INSERT INTO "VCTOCOMPRA" ("CODPAG_AVULSO", "CODFORN", "PARCELA", "DATA", "VALOR", "NF", "DESCRICAO") )"
            R"(VALUES (900, 1, 1, '2025-05-04', 15, '77', 'ALUGUEL'), (901, 1, 1, '2025-06-01', 99, '78', 'FORA'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    // Builds the printout for the filter, saves it in the test's folder and gives back its text
    // lines. The page size check opens relatorio.pdf there, so it has to come after this call.
    QStringList linhas(const FiltroCompraPer& filtro) {
        return reporttest::linhasDoRelatorio<TfrmRelCompraPer>(*conexao, dir, filtro);
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelCompraPerTest::s_db;

// The common starting filter: posted entries of May, detailed, with no choice of buyers. The tests
// take a copy and change the field they are about.
FiltroCompraPer maio() {
    FiltroCompraPer f;
    f.DataInicial = QStringLiteral("01/05/2025");
    f.DataFinal = QStringLiteral("31/05/2025");
    f.FinanceiroEfetivado = true;
    return f;
}

// The body after the title: the posted entries of registered buyers; the product entered twice is one line
// at its average unit value; the stand-alone payable of the period closes the report.
TEST_F(RelCompraPerTest, DetailedLayoutListsEachBuyersEntriesAndTheStandAlonePayables) {
    const QStringList saida = linhas(maio());
    // On A4, as every printout of the program.
    EXPECT_EQ(reporttest::pdfPageSize(dir.filePath(QStringLiteral("relatorio.pdf"))),
              QStringLiteral("595 x 842"));
    // Product 10 came in as 2 x 5.00 and 4 x 8.00, so its line reads 6 units for 42.00, or 7.00
    // each; the plain mean of the two prices would be 6.50. Entry 301 takes 10 % off 20.00 and
    // comes to 18.00. The closing totals add up as 42.00 + 18.00 = 60.00 for the entries, then
    // 15.00 of payable 900 for 75.00.
    const QStringList esperadas{
        QStringLiteral("ENTRADAS"),
        QStringLiteral("Cód. Item Descrição do Produto Qtde Valor Unitário Valor Total"),
        QStringLiteral("Fornecedor: ALFA DISTRIBUIDORA LTDA CPF: 11.111.111/0001-11"),
        QStringLiteral("Endereço: RUA A Bairro: CENTRO Cidade: LINS"),
        QStringLiteral("Cód. Entrada: 300 Data Entrada: 02/05/2025 Emissão NF: 01/05/2025 N° NF: 55"),
        QStringLiteral("Comprador: ANA"),
        QStringLiteral("10 ARROZ 5KG 6,00 R$ 7,00 R$ 42,00"),
        QStringLiteral("Desconto %: 0,00 Desconto R$: 0,00 Sub Total: R$ 42,00 Total Compra: R$ 42,00"),
        QStringLiteral("Total Compras: R$ 42,00"),
        QStringLiteral("Fornecedor: ALFA DISTRIBUIDORA LTDA CPF: 11.111.111/0001-11"),
        QStringLiteral("Endereço: RUA A Bairro: CENTRO Cidade: LINS"),
        QStringLiteral("Cód. Entrada: 301 Data Entrada: 03/05/2025 Emissão NF: 03/05/2025 N° NF: 56"),
        QStringLiteral("Comprador: BRUNO"),
        QStringLiteral("11 CAFE 1,00 R$ 20,00 R$ 20,00"),
        QStringLiteral("Desconto %: 10,00 Desconto R$: 2,00 Sub Total: R$ 20,00 Total Compra: R$ 18,00"),
        QStringLiteral("Total Compras: R$ 18,00"),
        QStringLiteral("Total Geral Compras: R$ 60,00"),
        QStringLiteral("AVULSOS"),
        QStringLiteral("Fornecedor: ALFA DISTRIBUIDORA LTDA Cód. Avulso: 900"),
        QStringLiteral("CPF: 11.111.111/0001-11 Endereço: RUA A Bairro: CENTRO"),
        QStringLiteral("N° NF: 77 Cidade: LINS Data Emiss]ão: 04/05/2025 Valor: R$ 15,00"),
        QStringLiteral("Descrição: ALUGUEL"),
        QStringLiteral("Total Avulso: R$ 15,00"),
        QStringLiteral("Total Entradas + Avulsos: R$ 75,00"),
        QStringLiteral("Pag.: 1 -1"),
    };
    const qsizetype inicio = saida.indexOf(QStringLiteral("ENTRADAS"));
    // Stops here when the heading is missing, since a position of -1 would make the comparison
    // below meaningless.
    ASSERT_GE(inicio, 0);
    // Runs to the end of the text, so the page number line is compared as well.
    EXPECT_EQ(saida.mid(inicio), esperadas);
    EXPECT_EQ(saida[0], QStringLiteral("* * * RELATÓRIO DE COMPRAS POR PERÍODO * * *"));
}

// Choices that narrow the entries, each read off the lines that carry the totals.
TEST_F(RelCompraPerTest, ChoicesNarrowTheEntriesAndTheTotals) {
    // Buyer 8 plus the codes 100 to 110, which no registered buyer has: a list of twelve that must
    // still find entry 301 and nothing else.
    QList<int> dozeCompradores{8};
    for (int c = 100; c < 111; ++c)
        dozeCompradores << c;
    FiltroCompraPer naoPostadas = maio();
    // False asks for the unposted entries alone and does not lift the condition: entry 302 appears
    // and the 42.00 of entry 300 disappears. Stand-alone payables are not affected, so the final
    // total is 9.00 + 15.00 = 24.00.
    naoPostadas.FinanceiroEfetivado = false;
    FiltroCompraPer comprador = maio();
    // Choosing buyers also drops the stand-alone payables. Their total is still printed, as R$
    // 0,00, and the final one equals the 18.00 of entry 301.
    comprador.Compradores = dozeCompradores;
    // The lines in presentes and ausentes must match a whole line of the text, not a part of one.
    const struct {
        const char* caso;
        FiltroCompraPer filtro;
        QStringList presentes, ausentes;
    } casos[] = {
        {"unposted only",
         naoPostadas,
         {QStringLiteral("Cód. Entrada: 302 Data Entrada: 03/05/2025 Emissão NF: 03/05/2025 N° NF: 57"),
          QStringLiteral("Total Geral Compras: R$ 9,00"),
          QStringLiteral("Total Entradas + Avulsos: R$ 24,00")},
         {QStringLiteral("Total Compras: R$ 42,00")}},
        {"twelve buyers chosen, no stand-alone lines",
         comprador,
         {QStringLiteral("Total Compras: R$ 18,00"), QStringLiteral("Total Geral Compras: R$ 18,00"),
          QStringLiteral("Total Avulso: R$ 0,00"), QStringLiteral("Total Entradas + Avulsos: R$ 18,00")},
         {QStringLiteral("Comprador: ANA"), QStringLiteral("Descrição: ALUGUEL")}},
    };
    for (const auto& c : casos) {
        const QStringList saida = linhas(c.filtro);
        for (const QString& l : c.presentes)
            EXPECT_TRUE(saida.contains(l)) << c.caso << ": " << l.toStdString() << "\n"
                                           << saida.join(u'\n').toStdString();
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(saida.contains(l)) << c.caso << ": " << l.toStdString();
    }
}

TEST_F(RelCompraPerTest, SummaryLayoutSplitsCashAndTermAndHidesTheItems) {
    FiltroCompraPer f = maio();
    f.Resumido = true;
    const QStringList saida = linhas(f);
    // Entry 300, with form of payment 1, falls under cash and entry 301, with form 2, under term.
    // An entry's own line shows one amount and the text does not tell its column; the pair of sums
    // below it does, R$ 42,00 R$ 0,00 against R$ 0,00 R$ 18,00.
    const QStringList esperadas{
        QStringLiteral("ENTRADAS"),
        QStringLiteral("Comprador: ANA"),
        QStringLiteral("Fornecedor N° NF Entrada A vista A prazo Emissão"),
        QStringLiteral("ALFA DISTRIBUIDORA LTDA 55 300 R$ 42,00 02/05/2025"),
        QStringLiteral("R$ 42,00 R$ 0,00"),
        QStringLiteral("Total Compras: R$ 42,00"),
        QStringLiteral("Comprador: BRUNO"),
        QStringLiteral("Fornecedor N° NF Entrada A vista A prazo Emissão"),
        QStringLiteral("ALFA DISTRIBUIDORA LTDA 56 301 R$ 18,00 03/05/2025"),
        QStringLiteral("R$ 0,00 R$ 18,00"),
        QStringLiteral("Total Compras: R$ 18,00"),
        QStringLiteral("Total Geral Compras: R$ 60,00"),
    };
    const qsizetype inicio = saida.indexOf(QStringLiteral("ENTRADAS"));
    ASSERT_GE(inicio, 0);
    // Compares only as many lines as are listed, so the stand-alone payables after the entries are
    // not checked here.
    EXPECT_EQ(saida.mid(inicio, esperadas.size()), esperadas);

    // Back to the detailed layout, since the summary has no item lines on which hidden costs could
    // be seen.
    f.Resumido = false;
    f.OcultarCustos = true;
    const QStringList semCustos = linhas(f);
    // Hiding costs removes the unit value from both heading and item, so the 7.00 average is gone,
    // while the line's total of 42.00 stays.
    EXPECT_TRUE(semCustos.contains(QStringLiteral("Cód. Item Descrição do Produto Qtde Valor Total")));
    EXPECT_TRUE(semCustos.contains(QStringLiteral("10 ARROZ 5KG 6,00 R$ 42,00")));
}

} // namespace
