// The stock report and the stock at a past date on products, sales and purchases of the test cluster, read
// back from their PDF.
#include "../app/users_fixture.h"
#include "relatorio_pdf.h"
#include "reports/products/rel_estoque.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::reports::FiltroEstoque;
using talvex::reports::Tfrmrelestoque;
using talvex::reports::Tfrmrelestoqueretroativo;

namespace {

class RelEstoqueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-estoque"));
        // D = 10/05/2025. Product 10: stock 10, sold 4 and bought 6 after D, 1 sold and 2 bought on D, a
        // deleted sale of 50 after D. Product 11 has no stock; 12 sits in another group; 13 is under its
        // minimum.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'MERCEARIA'), (2, 'LIMPEZA'), (3, 'BEBIDAS'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO", "VALOR", "VALORF", "ESTOQUE", "ESTOQUE_CONT", "ESTOQUEMIN") VALUES )"
            R"((10, 'ARROZ', 1, 5, 8, 10, 20, 2), (11, 'FEIJAO', 1, 4, 7, 0, 0, 0), (12, 'SABAO', 2, 3, 6, 5, 5, 1), )"
            R"((13, 'AGUA', 3, 1, 2, 1, 1, 3); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "DELETADO") VALUES (500, '2025-05-10 23:30', false), )"
            R"((501, '2025-05-11 08:00', false), (502, '2025-05-12 09:00', NULL), (503, '2025-05-11 10:00', true); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE") VALUES (500, 10, 1), (501, 10, 3), )"
            R"((502, 10, 1), (503, 10, 50), (501, 12, 2); )"
            R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "DATA") VALUES (600, '2025-05-10 00:00'), (601, '2025-05-13 12:00'); )"
            R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE") VALUES (600, 10, 2), (601, 10, 6))"));

        QString valores;
        for (int i = 0; i < 80; ++i)
            valores += QStringLiteral("%1(%2, 'ITEM %2', 9, 2, 3, 0)").arg(i ? ", " : "").arg(1000 + i);
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (9, 'MUITOS'); )"
                R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO", "VALOR", "ESTOQUE", "ESTOQUEMIN") VALUES )") +
            valores);
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
    }
    template <class Impressao> QStringList linhas(const FiltroEstoque& f) {
        return reporttest::linhasDoRelatorio<Impressao>(*conexao, dir, f);
    }
    static FiltroEstoque filtro(const char* inicial = "10/05/2025", const char* final = "13/05/2025") {
        FiltroEstoque f;
        f.DataInicial = QString::fromLatin1(inicial);
        f.DataFinal = QString::fromLatin1(final);
        return f;
    }
    // The printed lines of products, by the code at their start.
    static QStringList produtos(const QStringList& linhas) {
        QStringList r;
        static const QRegularExpression re(QStringLiteral("^\\d+ [A-Z]"));
        for (const QString& l : linhas)
            if (re.match(l).hasMatch())
                r << l;
        return r;
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelEstoqueTest::s_db;

// Back from the current stock through the movements after D: 10 - 6 + 4 = 8; the movements dated D stay,
// the deleted sale moves nothing; "Estoque Contábil" starts from the accounting stock.
TEST_F(RelEstoqueTest, RetroactiveStockReversesOnlyWhatCameAfterTheDay) {
    FiltroEstoque f = filtro();
    f.Grupos = {1};
    f.NomesGrupos = {QStringLiteral("MERCEARIA")};
    QStringList l = linhas<Tfrmrelestoqueretroativo>(f);
    EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("Data Estoque: 10/05/2025")));
    EXPECT_EQ(produtos(l),
              (QStringList{QStringLiteral("10 ARROZ 5,00 8 40,00"), QStringLiteral("11 FEIJAO 4,00 0 0,00")}))
        << l.join(u'\n').toStdString();
    f.Contabil = true;
    l = linhas<Tfrmrelestoqueretroativo>(f);
    EXPECT_EQ(produtos(l).value(0), QStringLiteral("10 ARROZ 5,00 18 90,00"));
    EXPECT_TRUE(l.contains(QStringLiteral("18,00 90,00"))) << l.join(u'\n').toStdString();
}

// The stock report: period quantities of the two dates (deleted sale left out), a product without stock
// listed but not in the totals, the minimum-stock choice, the group choice in both reports.
TEST_F(RelEstoqueTest, StockReportListsAndTotalsByTheChoices) {
    FiltroEstoque f = filtro("11/05/2025", "12/05/2025");
    f.Grupos = {1, 2, 3};
    QStringList l = linhas<Tfrmrelestoque>(f);
    const QString texto = l.join(u'\n');
    EXPECT_EQ(produtos(l), (QStringList{QStringLiteral("13 AGUA 1,00 1 2,00 0,00 0,00 3"),
                                        QStringLiteral("10 ARROZ 5,00 10 8,00 4,00 0,00 2"),
                                        QStringLiteral("11 FEIJAO 4,00 0 7,00 0,00 0,00 0"),
                                        QStringLiteral("12 SABAO 3,00 5 6,00 2,00 0,00 1")}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Custo: 66,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Venda: 112,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Estoque: 16,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Lucro: R$ 46,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtde Vendida: 6,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Qtde Comprada: 0,00")));

    f.EstoqueMinimo = true;
    f.OrdemCodigo = true;
    EXPECT_EQ(produtos(linhas<Tfrmrelestoque>(f)),
              (QStringList{QStringLiteral("11 FEIJAO 4,00 0 7,00 0,00 0,00 0"),
                           QStringLiteral("13 AGUA 1,00 1 2,00 0,00 0,00 3")}));

    f = filtro("11/05/2025", "12/05/2025");
    f.SomenteEstoque = true;
    f.Grupos = {2, 3};
    f.NomesGrupos = {QStringLiteral("LIMPEZA"), QStringLiteral("BEBIDAS")};
    l = linhas<Tfrmrelestoque>(f);
    EXPECT_EQ(produtos(l), (QStringList{QStringLiteral("13 AGUA 1,00 1 2,00 0,00 0,00 3"),
                                        QStringLiteral("12 SABAO 3,00 5 6,00 2,00 0,00 1")}));
    EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("Grupo: LIMPEZA, BEBIDAS,")));
    EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("Qtde Vendida: 2,00")));
    EXPECT_EQ(produtos(linhas<Tfrmrelestoqueretroativo>(f)),
              (QStringList{QStringLiteral("13 AGUA 1,00 1 1,00"), QStringLiteral("12 SABAO 3,00 5 15,00")}));

    // Twelve groups: the ten that exist nowhere match nothing, the two that exist their products.
    f.Grupos = {2, 3, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    EXPECT_EQ(produtos(linhas<Tfrmrelestoque>(f)).size(), 2);
}

// "Ocultar Custos" leaves out the cost column, the total cost and the profit line.
TEST_F(RelEstoqueTest, HiddenCostsLeaveNoCostAnywhere) {
    FiltroEstoque f = filtro("11/05/2025", "12/05/2025");
    f.OcultarCustos = true;
    f.Grupos = {2};
    const QString texto = linhas<Tfrmrelestoque>(f).join(u'\n');
    EXPECT_FALSE(texto.contains(QStringLiteral("Vl. Custo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Total Custo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Total Lucro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12 SABAO 5 6,00 2,00 0,00 1"))) << texto.toStdString();
}

TEST_F(RelEstoqueTest, AnInvalidDateStopsNamingItsBox) {
    FiltroEstoque f = filtro("31/02/2025", "12/05/2025");
    EXPECT_FALSE(reporttest::erroDoRelatorio<Tfrmrelestoque>(*conexao, dir, f).isEmpty());
    EXPECT_TRUE(reporttest::erroDoRelatorio<Tfrmrelestoqueretroativo>(*conexao, dir, f)
                    .contains(QStringLiteral("Data inicial")));
}

// Group 9's eighty products take two pages: each page's foot carries the stock and value printed so far; a
// second preparation starts the sums again.
TEST_F(RelEstoqueTest, RetroactivePageFeetCarryTheRunningSums) {
    FiltroEstoque f = filtro();
    f.Grupos = {9};
    f.OrdemCodigo = true;
    TDBQuery empresa(conexao.get());
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    Tfrmrelestoqueretroativo rel(*conexao, empresa, ini);
    talvex::report::Report& r = rel.Montar(f);
    rel.Preparar(r);
    const QString pdf = dir.filePath(QStringLiteral("retro.pdf"));
    rel.SalvarPdf(r, pdf);
    ASSERT_EQ(reporttest::pdfPages(pdf), 2);
    const QStringList pagina1 = reporttest::linhasDoTexto(reporttest::pdfText(pdf, 1));
    const qsizetype n = produtos(pagina1).size();
    ASSERT_GT(n, 10);
    ASSERT_LT(n, 80);
    EXPECT_TRUE(pagina1.contains(QStringLiteral("%1,00 %2,00").arg(3 * n).arg(6 * n)))
        << pagina1.join(u'\n').toStdString();
    const QStringList pagina2 = reporttest::linhasDoTexto(reporttest::pdfText(pdf, 2));
    EXPECT_TRUE(pagina2.contains(QStringLiteral("240,00 480,00"))) << pagina2.join(u'\n').toStdString();
    EXPECT_EQ(rel.Q, Currency(240));
    EXPECT_EQ(rel.V, Currency(480));
}

} // namespace
