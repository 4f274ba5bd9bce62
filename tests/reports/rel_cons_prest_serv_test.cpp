// The service-order search lists of layouts 1, 2 and 4, read back from their PDFs.
#include "os_fixture.h"
#include "reports/services/rel_cons_prest_serv.h"

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Prints the service-order lists of three layouts for chosen order codes and searches the text of
// the PDF. A test starts from lista, which fills a request with blank dates, changes the fields it
// is about and prints it with imprimir, or with imprimirPdf when it also needs the file. The file
// name is the same each time, so a PDF has to be read before the next one is printed. The orders
// come from the base fixture, plus the rentals added once for the suite.
class RelConsPrestServTest : public ostest::OrdemServicoTest {
protected:
    static void SetUpTestSuite() {
        // The static method here hides the base one, so the base setup must be called by hand, and
        // first, since the inserts need its database. They make orders 800 to 839 with two items
        // each. The rental value 10 - 5 * (p - 30) is 10 for product 30 and 5 for product 31.
        // Product 30 goes into group 1, and products 31 and 40 into group 2, which the group test
        // relies on.
        OrdemServicoTest::SetUpTestSuite();
        // Forty rentals of one scaffold and one mixer each, enough for a list of two pages.
        s_db->exec(QStringLiteral(
            R"(UPDATE "CADPROD" SET "CODGRUPO" = 1 WHERE "CODPROD" = 30; )"
            R"(UPDATE "CADPROD" SET "CODGRUPO" = 2 WHERE "CODPROD" IN (31, 40); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "STATUS", "TIPO_OS", "DATAEMISSAO") )"
            R"(SELECT 800 + n, 8, 'EM ABERTO', 'LOCAÇÃO', date '2026-04-01' + n FROM generate_series(0, 39) n; )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA", )"
            R"("VLR_LOCACAO", "QTDE_DEVOLVIDA") SELECT 800 + n, p, 1, 0, 0, 10 - 5 * (p - 30), 0 )"
            R"(FROM generate_series(0, 39) n, (VALUES (30), (31)) v(p))"));
    }
    QString imprimirPdf(int layout, const ListagemOS& l) {
        RelConsPrestServ rel(layout, *dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return pdf(rel, rel.Montar(l), QStringLiteral("lista.pdf"));
    }
    QStringList imprimir(int layout, const ListagemOS& l) { return orctest::linhas(imprimirPdf(layout, l)); }
    static ListagemOS lista(QList<int> ordens) {
        ListagemOS l;
        l.Ordens = std::move(ordens);
        // An untouched date field holds the mask with its slashes, not an empty string, and the
        // report has to treat that as no date.
        l.DataInicial = l.DataFinal = QStringLiteral("  /  /    ");
        l.ClassificacaoData = QStringLiteral("Emissão");
        return l;
    }
};

struct CasoDatas {
    const char* inicial;
    const char* final;
    const char* linha; // nullptr: no filter line
};

// Joins the database and print helpers of the fixture with the parameter of each case.
class ListFilterLineTest : public RelConsPrestServTest, public ::testing::WithParamInterface<CasoDatas> {};

TEST_P(ListFilterLineTest, TheFilterLineNamesTheDatesTyped) {
    ListagemOS l = lista({510});
    l.DataInicial = QString::fromUtf8(GetParam().inicial);
    l.DataFinal = QString::fromUtf8(GetParam().final);
    for (int layout : {1, 2, 4}) {
        const QStringList t = imprimir(layout, l);
        // For a null line the heading itself must be missing, not just the dates after it.
        if (GetParam().linha)
            EXPECT_TRUE(tem(t, QString::fromUtf8(GetParam().linha))) << layout << t.join(u'\n').toStdString();
        else
            EXPECT_FALSE(tem(t, QStringLiteral("Classificação p/ data de:"))) << layout;
    }
}

// Both dates, only the first, only the last and none: a side left blank drops its own label too.
INSTANTIATE_TEST_SUITE_P(
    Casos, ListFilterLineTest,
    ::testing::Values(
        CasoDatas{"01/03/2026", "31/03/2026",
                  "Classificação p/ data de: Emissão Data Inicial: 01/03/2026 Data Final: 31/03/2026"},
        CasoDatas{"01/03/2026", "  /  /    ", "Classificação p/ data de: Emissão Data Inicial: 01/03/2026"},
        CasoDatas{"  /  /    ", "31/03/2026", "Classificação p/ data de: Emissão Data Final: 31/03/2026"},
        CasoDatas{"  /  /    ", "  /  /    ", nullptr}));

TEST_F(RelConsPrestServTest, LayoutOneListsEachOrderWithItsProductsByName) {
    // The higher code is asked for first, so the check on positions below shows that the list
    // keeps the order of the request.
    const QStringList l = imprimir(1, lista({502, 500}));
    EXPECT_TRUE(tem(l, QStringLiteral("* * * RELATÓRIO DE PRESTAÇÃO DE SERVIÇOS * * *")));
    const int o502 = l.indexOf(QRegularExpression(QStringLiteral("^MERCADINHO DA MARIA 502 .*")));
    const int o500 = l.indexOf(QRegularExpression(QStringLiteral("^MERCADINHO DA MARIA 500 .*")));
    ASSERT_GE(o502, 0) << l.join(u'\n').toStdString();
    EXPECT_GT(o500, o502);
    // By product name, under their order.
    EXPECT_EQ(l.value(o500 + 1), QStringLiteral("ARRUELA LISA 11 2,00 R$ 30,00 R$ 60,00"));
    // Reading with value gives an empty string past the end, so a short list fails the comparison
    // instead of the index.
    EXPECT_EQ(l.value(o500 + 2), QStringLiteral("PARAFUSO SEXTAVADO 10MM 10 1,00 R$ 40,00 R$ 40,00"));
    EXPECT_TRUE(tem(l, QStringLiteral("Descrição do Produto Cód. Produto Qtde Valor Unit. Valor Total")));

    ListagemOS semItens = lista({502, 500});
    semItens.DetalharProdutos = false;
    const QStringList s = imprimir(1, semItens);
    EXPECT_FALSE(tem(s, QStringLiteral("Descrição do Produto")));
    // No amount is left anywhere, neither on item lines nor in totals, yet both orders still
    // print.
    EXPECT_EQ(s.filter(QStringLiteral("R$")).size(), 0) << s.join(u'\n').toStdString();
    EXPECT_EQ(contar(s, QStringLiteral("MERCADINHO DA MARIA")), 2);
}

TEST_F(RelConsPrestServTest, RentalListsShowReturnFiguresAndTheirTotals) {
    for (int layout : {2, 4}) {
        const QStringList l = imprimir(layout, lista({510, 511}));
        // Of the two scaffolds one is returned and one is still out, each worth 15,00.
        EXPECT_TRUE(
            tem(l, QStringLiteral("ANDAIME TUBULAR 30 2,00 R$ 15,00 R$ 300,00 1,00 R$ 15,00 1,00 R$ 15,00")))
            << layout << l.join(u'\n').toStdString();
        // In the totals checked below, 360,00 is 300,00 for this scaffold line plus 30,00 for the
        // mixer and 30,00 for the scaffold of 511. The service's 100,00 stays out of them.
        EXPECT_TRUE(tem(l, QStringLiteral("MONTAGEM DE ANDAIME 40 1,00 R$ 100,00 R$ 100,00 0,00")));
        // 510's two lines and 511's scaffold.
        EXPECT_TRUE(tem(l, QStringLiteral("4,00 R$ 360,00 1,00 R$ 15,00 3,00 R$ 75,00"))) << layout;
    }
    // Without product details the services still print, and nothing adds to the totals.
    ListagemOS l = lista({510, 511});
    l.DetalharProdutos = false;
    const QStringList s = imprimir(2, l);
    EXPECT_FALSE(tem(s, QStringLiteral("ANDAIME TUBULAR")));
    EXPECT_TRUE(tem(s, QStringLiteral("MONTAGEM DE ANDAIME")));
    EXPECT_TRUE(tem(s, QStringLiteral("0,00 R$ 0,00 0,00 R$ 0,00 0,00 R$ 0,00")));
    l.DetalharServicos = false;
    EXPECT_FALSE(tem(imprimir(4, l), QStringLiteral("MONTAGEM DE ANDAIME")));
}

TEST_F(RelConsPrestServTest, AProductOrGroupChoicePrintsAndSumsOnlyItsRows) {
    QList<int> ordens;
    for (int n = 0; n < 40; ++n)
        ordens << 800 + n;
    ListagemOS l = lista(ordens);
    // The code and the text for the heading are separate fields, so a caller has to set both.
    l.CodProd = 30;
    l.TextoProduto = QStringLiteral("ANDAIME TUBULAR");
    const QString arquivo = imprimirPdf(2, l);
    EXPECT_GE(reporttest::pdfPages(arquivo), 2);
    const QStringList t = orctest::linhas(arquivo);
    EXPECT_TRUE(tem(t, QStringLiteral("Produto: ANDAIME TUBULAR")));
    EXPECT_FALSE(tem(t, QStringLiteral("Grupo:")));
    EXPECT_EQ(contar(t, QStringLiteral("ANDAIME TUBULAR 30 1,00")), 40);
    EXPECT_FALSE(tem(t, QStringLiteral("BETONEIRA")));
    // Forty scaffolds at 10,00 make 400,00 with none returned. Each order also holds a mixer at
    // 5,00, so totals that ignored the choice would show 80 units and 600,00.
    EXPECT_TRUE(tem(t, QStringLiteral("40,00 R$ 400,00 0,00 R$ 0,00 40,00 R$ 400,00")))
        << t.join(u'\n').toStdString();

    ListagemOS g = lista({510, 511});
    g.CodGrupo = 2;
    g.TextoGrupo = QStringLiteral("MÁQUINAS");
    const QStringList m = imprimir(4, g);
    EXPECT_TRUE(tem(m, QStringLiteral("Grupo: MÁQUINAS")));
    EXPECT_FALSE(tem(m, QStringLiteral("ANDAIME TUBULAR")));
    EXPECT_TRUE(tem(m, QStringLiteral("BETONEIRA 400L 31 1,00 R$ 30,00 R$ 30,00")));
    EXPECT_TRUE(tem(m, QStringLiteral("MONTAGEM DE ANDAIME")));
    // Only the mixer counts here. The service prints because product 40 is in the chosen group,
    // but its value is not summed.
    EXPECT_TRUE(tem(m, QStringLiteral("1,00 R$ 30,00 0,00 R$ 0,00 1,00 R$ 30,00")));
}

} // namespace
