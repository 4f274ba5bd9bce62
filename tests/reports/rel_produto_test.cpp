// The product register's printouts over product lists of the test cluster, read back from their PDF.
#include "../app/users_fixture.h"
#include "registers/etiquetas_produto.h"
#include "relatorio_pdf.h"
#include "reports/products/rel_produto.h"
#include "test_db.h"

#include "reports/reports_exceptions.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talvex::registers::OpcoesPrecosPorUF;
using talvex::registers::OpcoesRelatorioProduto;

namespace {

// Prints product lists to PDF and checks columns, prices, titles and logo in the text or image of
// the pages. Two products are seeded once for the suite, differing in cost, reference, group and
// price flag, so each option has a product it affects and one it does not. Each test opens its own
// query over them, and linhas prints that or another dataset with the report class named by the
// caller. The path of the latest PDF stays in the fixture for tests that look at single pages.
class RelProdutoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-produto"));
        // 1 has a cost and a supplier reference, 2 none; 1 is flagged for price lists 2 and 3, 2 is not.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "VALORF", "VALORFV", "VALOR_CUSTO_MEDIO", "ESTOQUE", )"
            R"("ESTOQUEMIN", "ESTOQUE_CONT", "REF_CODFORN", "VALOR_CONS", "VALOR_CONS_P", "IMPORTA_VALOR_2_3", )"
            R"("VALORF_RJ", "VALORFV_RJ", "VALORF_AC", "VALORFV_AC") VALUES )"
            R"((1, 'ARROZ', 10, 11, 7.5, 40, 5, 38, 'REF-A', 12, 9.5, true, 21, 22, 31, 32), )"
            R"((2, 'FEIJAO', 6, 6.5, NULL, 15, 3, 14, '', 8, 7.25, false, 23, 24, 33, 34); )"
            R"(UPDATE "CADPROD" SET "CODGRUPO" = 4, "CODFAMILIA" = 5 WHERE "CODPROD" = 1; )"
            R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (4, 'GRAOS'); )"
            R"(INSERT INTO "CADFAMILIA" ("CODFAMILIA", "DESCRICAO") VALUES (5, 'TIO JOAO'); )"
            R"(INSERT INTO "ESTOQUE_LOCALIDADE" ("ID_ESTOQUE_LOCALIDADE", "DESCRICAO_LOCALIDADE") VALUES (1, 'DEPOSITO'); )"
            R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE") VALUES (1, 1, 12), (1, 2, 0))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        // One open dataset serves several printouts within a test, so each of them has to start
        // again from its first row. The query is declared after the connection and is therefore
        // destroyed before it.
        produtos = std::make_unique<TDBQuery>(conexao.get());
        produtos->SQL.SetText(QStringLiteral(R"(select * from "CADPROD" order by "CODPROD")"));
        produtos->Open();
    }
    // The report class is named by the caller and the remaining arguments go to its Montar
    // unchanged, so one helper serves reports with different parameters. The first argument is not
    // among them: it sets the supplier reference option. Each call overwrites the same file.
    template <class Impressao, class... Args> QStringList linhas(bool referencia, Args&&... args) {
        TDBQuery empresa(conexao.get());
        // The option is read from the company row, so a constant one-row select is enough to
        // switch it and no company needs to be stored.
        empresa.SQL.SetText(QStringLiteral(R"(select %1 as "OPCAO_CODIGO_REFERENCIA_FORNECEDOR")")
                                .arg(referencia ? "true" : "false"));
        empresa.Open();
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        Impressao rel(*conexao, empresa, ini);
        pdf = dir.filePath(QStringLiteral("produtos.pdf"));
        rel.SalvarPdf(rel.Montar(std::forward<Args>(args)...), pdf);
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf));
    }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> produtos;
    QTemporaryDir dir;
    QString pdf;
};

std::unique_ptr<talvex::test::TestDatabase> RelProdutoTest::s_db;

TEST_F(RelProdutoTest, ProductListColumnsFollowTheBoxesAndTheOption) {
    // Hiding stock removes Estoque and Est. Min. but keeps Est. Cont. Product 2 has no cost, so
    // its line is one value shorter. With the reference option on, product 1 shows REF-A while
    // product 2, which has none, keeps its code.
    const struct {
        const char* caso;
        bool ocultarCustos, ocultarEstoque, referencia;
        const char *cabecalho, *primeiro, *segundo;
    } casos[] = {
        {"all columns", false, false, false,
         "Código Descrição do Produto Vl. Venda V. Vl. Venda P. Vl. Custo M. Estoque Est. Min. Est. Cont",
         "1 ARROZ 10,00 11,00 7,50 40 5 38", "2 FEIJAO 6,00 6,50 15 3 14"},
        {"stock hidden", false, true, false,
         "Código Descrição do Produto Vl. Venda V. Vl. Venda P. Vl. Custo M. Est. Cont",
         "1 ARROZ 10,00 11,00 7,50 38", "2 FEIJAO 6,00 6,50 14"},
        {"costs hidden, supplier reference", true, false, true,
         "Código Descrição do Produto Vl. Venda V. Vl. Venda P. Estoque Est. Min. Est. Cont",
         "REF-A ARROZ 10,00 11,00 40 5 38", "2 FEIJAO 6,00 6,50 15 3 14"},
    };
    for (const auto& c : casos) {
        OpcoesRelatorioProduto o;
        o.OcultarCustos = c.ocultarCustos;
        o.OcultarEstoque = c.ocultarEstoque;
        const QStringList l = linhas<talvex::reports::TFrmReportProduto>(c.referencia, o, *produtos);
        // contains on a list compares whole lines, so a column too many fails just as a missing
        // one does.
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.cabecalho))) << c.caso << "\n"
                                                                << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.primeiro))) << c.caso << "\n"
                                                               << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.segundo))) << c.caso;
    }
    // The stock per location follows a product that has a quantity there, and only it.
    OpcoesRelatorioProduto local;
    local.EstoqueLocalidade = true;
    const QStringList l = linhas<talvex::reports::TFrmReportProduto>(false, local, *produtos);
    // The filtered list must equal a single entry, which shows that product 2, with quantity 0,
    // gets no location line.
    EXPECT_EQ(l.filter(QStringLiteral("Estoque Localidade:")),
              QStringList{QStringLiteral("Estoque Localidade: DEPOSITO Qtde: 12")})
        << l.join(u'\n').toStdString();
    // The location line must come directly below its product. If both lines were missing the check
    // would still fail, as -1 is not -1 + 1.
    EXPECT_EQ(l.indexOf(QStringLiteral("Estoque Localidade: DEPOSITO Qtde: 12")),
              l.indexOf(QStringLiteral("1 ARROZ 10,00 11,00 7,50 40 5 38")) + 1);
    OpcoesRelatorioProduto marketing;
    // Grupo and Marca show the descriptions found through codes 4 and 5, the latter from
    // CADFAMILIA. Product 2 has neither code, so its line is the name alone.
    marketing.TabelaMarketing = true;
    const QStringList m = linhas<talvex::reports::TFrmReportProduto>(false, marketing, *produtos);
    EXPECT_TRUE(m.contains(QStringLiteral("Descrição do Produto Grupo Marca")));
    EXPECT_TRUE(m.contains(QStringLiteral("ARROZ GRAOS TIO JOAO"))) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("FEIJAO")));

    OpcoesRelatorioProduto o;
    o.Comissoes = true;
    const QString comissoes = linhas<talvex::reports::TFrmReportProduto>(false, o, *produtos).join(u'\n');
    EXPECT_TRUE(comissoes.contains(QStringLiteral("Produtos - Comissões")));
    EXPECT_TRUE(
        comissoes.contains(QStringLiteral("Código Descrição do Produto Vendedor Subordinado Supervisor")));
}

// The state picks the resale columns and hides the consumer ones; "AC" also the resale promotion; an
// unflagged product prints no promotional value.
TEST_F(RelProdutoTest, PriceTableByStateChoosesItsColumns) {
    // SP prints the general columns VALORF and VALORFV plus VALOR_CONS_P (10, 11 and 9.5). RJ and
    // AC take their own columns, and the 32 of VALORFV_AC must not appear. Product 2 has
    // IMPORTA_VALOR_2_3 false, so only its resale price is left.
    const struct {
        const char* uf;
        const char *cabecalho, *primeiro, *segundo;
    } casos[] = {
        {"SP", "Código Descrição do Produto Vl. Revenda Vl. Rev. Prom. Vl. Cons. Prom.",
         "1 ARROZ R$ 10,00 R$ 11,00 R$ 9,50", "2 FEIJAO R$ 6,00"},
        {"RJ", "Código Descrição do Produto Vl. Revenda Vl. Rev. Prom.", "1 ARROZ R$ 21,00 R$ 22,00",
         "2 FEIJAO R$ 23,00"},
        {"AC", "Código Descrição do Produto Vl. Revenda", "1 ARROZ R$ 31,00", "2 FEIJAO R$ 33,00"},
    };
    for (const auto& c : casos) {
        // The boxes are the same for all three states, so any difference in the columns comes from
        // the state.
        const auto o = OpcoesPrecosPorUF::Montar(QString::fromLatin1(c.uf), true, true, false, true, {});
        const QStringList l = linhas<talvex::reports::TFrmReportProdutoL1>(false, o, *produtos);
        EXPECT_TRUE(l.contains(QStringLiteral("* * * VESMAR - TABELA DE PREÇOS * * *")));
        // Searched in the joined text because other words may share the line with the state,
        // unlike the whole-line checks below.
        EXPECT_TRUE(l.join(u'\n').contains(QStringLiteral("UF: ") + QString::fromLatin1(c.uf)));
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.cabecalho))) << c.uf << "\n"
                                                                << l.join(u'\n').toStdString();
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.primeiro))) << c.uf;
        EXPECT_TRUE(l.contains(QString::fromUtf8(c.segundo))) << c.uf;
    }
}

// Both boxes print the list twice, tax-substitution set first; the title names the class of the product
// that starts each page.
TEST_F(RelProdutoTest, PriceTableSetsAndTitlePerPage) {
    // The first false is the reference option of linhas; the two boxes are the values after it.
    const QStringList ambos =
        linhas<talvex::reports::TFrmReportProdutoTabelaPrecos>(false, true, true, *produtos);
    EXPECT_EQ(ambos.filter(QStringLiteral("ARROZ")).size(), 2) << ambos.join(u'\n').toStdString();
    EXPECT_TRUE(ambos.contains(QStringLiteral("Código Descrição do Produto Unidade Código Barras NCM Fardo "
                                              "Vista Fardo Prazo Vl. Sem ST Vl. Diferença ST")))
        << ambos.join(u'\n').toStdString();
    // The second set has neither the code nor the tax columns. As whole lines are compared, the
    // longer heading of the first set cannot satisfy this check.
    EXPECT_TRUE(ambos.contains(
        QStringLiteral("Descrição do Produto Unidade Código Barras NCM Fardo Vista Fardo Prazo")));
    const QStringList simples =
        linhas<talvex::reports::TFrmReportProdutoTabelaPrecos>(false, false, false, *produtos);
    // With neither box ticked the list is printed once, not zero times.
    EXPECT_EQ(simples.filter(QStringLiteral("ARROZ")).size(), 1);
    EXPECT_TRUE(
        simples.contains(QStringLiteral("Descrição do Produto Unidade Código Barras NCM Fardo Vista")));

    TDBQuery classes(conexao.get());
    // Builds 120 rows without touching the tables: items 1 to 60 are BEBIDAS and 61 to 120 are
    // LIMPEZA. Only four columns exist, so the printout must manage without the rest of the
    // register.
    classes.SQL.SetText(QStringLiteral(
        R"(select g as "CODPROD", 'ITEM ' || g as "DESCRICAO", 1.5 as "VALORF", )"
        R"(case when g <= 60 then 'BEBIDAS' else 'LIMPEZA' end as "DescClasse" from generate_series(1, 120) g)"));
    classes.Open();
    // The lines are not needed here; the call is made for the PDF it leaves in pdf.
    linhas<talvex::reports::TFrmReportProdutoTabelaPrecos>(false, false, false, classes);
    // On a single page the first and the last page would be the same, and the two title checks
    // could not both hold.
    ASSERT_GE(reporttest::pdfPages(pdf), 2);
    EXPECT_TRUE(reporttest::pdfText(pdf, 1).contains(QStringLiteral("Tabela de Preços - BEBIDAS")));
    // Pages are counted from 1, so the page count is also the number of the last page. Its title
    // shows LIMPEZA only if it starts after item 60.
    const QString ultima = reporttest::pdfText(pdf, reporttest::pdfPages(pdf));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Tabela de Preços - LIMPEZA"))) << ultima.toStdString();
}

// The price table's page header takes the company's own logo ("LOGOREL_" + the CNPJ's digits, no general
// fall-back); a key naming a file that cannot be read stops the printout with the frame's message and no PDF.
TEST_F(RelProdutoTest, PriceTableLogoWithAndWithoutItsKey) {
    TDBQuery empresa(conexao.get());
    // linhas offers no CNPJ and keeps its ini to itself, so this test prepares its own company
    // row. The CNPJ is in the column named CPF.
    empresa.SQL.SetText(QStringLiteral(
        R"(select false as "OPCAO_CODIGO_REFERENCIA_FORNECEDOR", '11.222.333/0001-81' as "CPF")"));
    empresa.Open();
    QImage vermelho(60, 30, QImage::Format_RGB32);
    // A solid pure red has no counterpart in the rest of the page, so a single pixel of it proves
    // that the logo was drawn.
    vermelho.fill(Qt::red);
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(vermelho.save(logo, "PNG"));
    const QString lixo = dir.filePath(QStringLiteral("lixo.png"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists and can be opened but holds plain text, which separates an unreadable
        // picture from a missing file.
        f.write("isto não é uma imagem");
    }
    const QString chave = QStringLiteral("LOGOREL_11222333000181");
    // Only the key with the company's digits may bring a logo. The general key points to a good
    // picture and is still ignored, while a bad file under the right key is an error and not a
    // page without a logo.
    const struct {
        const char* nome;
        QString chave, arquivo;
        bool vermelho, erro;
    } casos[] = {{"sem chave", QString(), QString(), false, false},
                 {"chave do CNPJ", chave, logo, true, false},
                 {"só a chave geral", QStringLiteral("LOGOREL"), logo, false, false},
                 {"arquivo ausente", chave, dir.filePath(QStringLiteral("sumiu.png")), false, true},
                 {"arquivo ilegível", chave, lixo, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with its own ini object and writes at most one key into it.
        TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
        if (!c.chave.isEmpty())
            ini.WriteString(QStringLiteral("SECAO"), c.chave, c.arquivo);
        talvex::reports::TFrmReportProdutoTabelaPrecos rel(*conexao, empresa, ini);
        const QString saida = dir.filePath(QStringLiteral("tabela.pdf"));
        // The previous case may have left a PDF here. Without the removal, the check that a failed
        // printout leaves no file would look at that old one.
        QFile::remove(saida);
        // Montar stands outside the try block: a bad logo does not stop the report from being
        // built, and the error is expected only when it is saved.
        talvex::report::Report& r = rel.Montar(false, false, *produtos);
        if (c.erro) {
            try {
                rel.SalvarPdf(r, saida);
                ADD_FAILURE() << "no error";
            } catch (const talvex::reports::ERelatorio& e) {
                // The message must name both the key and the file, so that the user can tell which
                // setting to correct.
                EXPECT_TRUE(e.Message().contains(chave)) << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(c.arquivo)) << e.Message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(saida));
            continue;
        }
        rel.SalvarPdf(r, saida);
        EXPECT_TRUE(reporttest::pdfText(saida).contains(QStringLiteral("ARROZ")));
        // The logo box's centre (30 x 13 mm at the page header's top left, inside the page margin).
        const QImage pagina = r.PageImage(0, 100);
        bool achou = false;
        // The search covers the top left 45 x 30 mm, that is 177 x 118 pixels, which leaves room
        // for the page margin around the logo box. Both loops test achou, so the first red pixel
        // ends the search and later pixels cannot overwrite the result.
        for (int y = 0; y < int(30 * 100 / 25.4) && !achou; ++y)
            for (int x = 0; x < int(45 * 100 / 25.4) && !achou; ++x)
                achou = pagina.pixelColor(x, y) == QColor(Qt::red);
        EXPECT_EQ(achou, c.vermelho);
    }
}

} // namespace
