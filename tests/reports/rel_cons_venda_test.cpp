// The sales desk's customer list of sales on the test cluster, read back from its PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_cons_venda.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::TfrmRelConsVenda;

namespace {

// Prints the customer list of chosen sales, in its full or its short form, and checks the text and
// the page size of the PDF. Each call to gerar builds the report, overwrites the one PDF of the
// test and returns its lines joined, so a later look at pdf() sees the last list printed. The
// database is shared by the suite, so a test that changes a row has to put it back.
class RelConsVendaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The codes run in step: customer n has internal code 1000 + n and sale 500 + n, so sale
        // 507 prints as 1007 CLIENTE 7.
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-cons-venda"));
        // 120 sales of 120 customers; customer 2 without a second phone.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (4106902, 'Curitiba', 'PR'); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "CODIGO_INTERNO", "RAZAOSOC", "CPF", "TEL", "TEL2", "TEL3", "RUA", )"
            R"("NUMERO", "BAIRRO", "CODCIDADE") SELECT n, 1000 + n, 'CLIENTE ' || n, '123.456.789-09', '41 3333-0000', )"
            R"(CASE WHEN n = 2 THEN NULL ELSE '41 3333-0001' END, '41 99999-0000', 'RUA XV', n::text, 'CENTRO', 4106902 )"
            R"(FROM generate_series(1, 120) n; )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "DATA") SELECT 500 + n, n, '2025-03-03' )"
            R"(FROM generate_series(1, 120) n)"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    QString gerar(const QList<int>& saidas, bool curta) {
        // The company query is handed over unopened, and the ini file is only named in the test's
        // own temporary directory, so the list has to print without company data.
        TDBQuery empresa(conexao.get());
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        TfrmRelConsVenda rel(*conexao, empresa, ini);
        rel.SalvarPdf(rel.Montar(saidas, curta), pdf());
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf())).join(u'\n');
    }
    QString pdf() const { return dir.filePath(QStringLiteral("contratos.pdf")); }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelConsVendaTest::s_db;

// The whole list on one continuous page 297 mm wide, in the desk's order.
TEST_F(RelConsVendaTest, FullListIsOneWidePageInTheDesksOrder) {
    QList<int> saidas;
    // Goes from sale 620 down to 501, against the order of the codes, so a list sorted by code
    // would fail the check on positions.
    for (int n = 120; n >= 1; --n)
        saidas << 500 + n;
    const QString t = gerar(saidas, false);
    EXPECT_EQ(reporttest::pdfPages(pdf()), 1);
    // The size reads as width x height in points, so the first section is the width. 297 mm are
    // about 841.9 points, with one point allowed for rounding.
    EXPECT_NEAR(reporttest::pdfPageSize(pdf()).section(u' ', 0, 0).toDouble(), reporttest::mmToPt(297), 1)
        << reporttest::pdfPageSize(pdf()).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RELATÓRIO DE CONTRATOS")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cód. Interno Cliente CNPJ/CPF Telefones Endereço Município")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1007 CLIENTE 7 123.456.789-09 41 3333-0000 41 3333-0001 41 "
                                          "99999-0000 RUA XV, 7 - CENTRO Curitiba/PR")));
    // The blank after the number matters: without it "CLIENTE 1" would also match CLIENTE 120,
    // which comes first.
    EXPECT_LT(t.indexOf(QStringLiteral("CLIENTE 120 ")), t.indexOf(QStringLiteral("CLIENTE 1 ")));
    // This word stands in the column header of the short list, so it must not turn up in the full
    // one.
    EXPECT_FALSE(t.contains(QStringLiteral("Nome")));
}

// A few rows still make a square sheet of the form, the page number at its foot, not a strip; many rows
// make it longer.
TEST_F(RelConsVendaTest, FullListIsAtLeastASquareSheet) {
    QList<int> muitas;
    for (int n = 1; n <= 120; ++n)
        muitas << 500 + n;
    // Two sales stay at the least height of 297 mm, while 120 need more.
    for (const auto& [saidas, maisAlta] : {std::pair{QList<int>{501, 502}, false}, std::pair{muitas, true}}) {
        SCOPED_TRACE(saidas.size());
        const QString t = gerar(saidas, false);
        const double altura = reporttest::pdfPageSize(pdf()).section(u' ', 2, 2).toDouble(); // "W x H"
        // The extra point equals the tolerance of the other branch, so no height can satisfy both.
        if (maisAlta)
            EXPECT_GT(altura, reporttest::mmToPt(297) + 1);
        else
            EXPECT_NEAR(altura, reporttest::mmToPt(297), 1) << reporttest::pdfPageSize(pdf()).toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Pag.:"))) << t.toStdString();
    }
}

// A name longer than its column ends in "…" within it; the CNPJ/CPF beside it prints whole, in both lists.
TEST_F(RelConsVendaTest, ALongNameEndsWithinItsColumn) {
    // The name comes to 10 + 7 x 12 + 3 = 97 characters, with FIM at the very end, so finding FIM
    // would mean that nothing was cut.
    s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "RAZAOSOC" = 'COMERCIAL ' || repeat('MUITO LONGA ', 7) )"
                              R"(|| 'FIM' WHERE "CODCLI" = 3)"));
    for (bool curta : {false, true}) {
        SCOPED_TRACE(curta);
        const QString t = gerar({503}, curta);
        EXPECT_FALSE(t.contains(QStringLiteral("FIM"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("COMERCIAL MUITO LONGA"))) << t.toStdString();
        // Text extraction may or may not put a blank between two neighbouring columns, so both
        // spellings are accepted.
        EXPECT_TRUE(t.contains(QStringLiteral("… 123.456.789-09")) ||
                    t.contains(QStringLiteral("…123.456.789-09")))
            << t.toStdString();
    }
    // Puts the name back for the other tests on this database. The checks above use EXPECT, which
    // goes on after a failure, so this line is still reached.
    s_db->exec(QStringLiteral(R"(UPDATE "CADCLI" SET "RAZAOSOC" = 'CLIENTE 3' WHERE "CODCLI" = 3)"));
}

TEST_F(RelConsVendaTest, ShortListOnlyWithListagemNomeCPF) {
    const QString t = gerar({501, 502}, true);
    EXPECT_TRUE(t.contains(QStringLiteral("Código Nome CNPJ/CPF Município UF Telefones"))) << t.toStdString();
    // Customer 2 has no second phone. The run of blanks left in its place comes back from the PDF
    // text as a single one.
    EXPECT_TRUE(
        t.contains(QStringLiteral("2 CLIENTE 2 123.456.789-09 Curitiba PR 41 3333-0000 41 99999-0000")));
    EXPECT_FALSE(t.contains(QStringLiteral("Cód. Interno")));
    EXPECT_FALSE(t.contains(QStringLiteral("Endereço")));
    // 595 points is the width of an upright A4 page, against some 842 for the full list.
    EXPECT_TRUE(reporttest::pdfPageSize(pdf()).startsWith(QStringLiteral("595")));
}

// An empty phone keeps the two blanks on each side of it.
TEST(RelConsVendaTelefones, EmptyPhonesKeepTheirBlanks) {
    using talvex::reports::TelefonesConsVenda;
    // The three phones are joined with two blanks between neighbours, whether filled or not. An
    // empty middle one therefore leaves 2 + 2 = 4 blanks, and an empty last one leaves two at the
    // end.
    EXPECT_EQ(TelefonesConsVenda("A", "", "C"), QStringLiteral("A    C"));
    EXPECT_EQ(TelefonesConsVenda("A", "B", ""), QStringLiteral("A  B  "));
    EXPECT_EQ(TelefonesConsVenda("", "", ""), QStringLiteral("    "));
}

} // namespace
