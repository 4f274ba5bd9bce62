// The rental service orders of layouts 2 and 4 and their return document, read back from their PDFs.
#include "os_fixture.h"
#include "reports/services/rel_serv2.h"

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Prints orders through RelServLocacao with the layout as a parameter, and through TfrmRelServ2 in
// the instalment test. Tests start from daTela, change the fields they are about, and check the
// text lines of the finished PDF.
class RelServLocacaoTest : public ostest::OrdemServicoTest {
protected:
    // Builds a new report for each call, so a test may print several orders or layouts in a row
    // without one affecting the next.
    QStringList imprimir(int layout, const ImpressaoOSLocacao& e) {
        RelServLocacao rel(layout, *dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return texto(rel, rel.Montar(e));
    }
    // Request for a single order with the promissory note switched on. Origem and Imprimir keep
    // their defaults; tests for a list print or a return document set them on their own.
    static ImpressaoOSLocacao daTela(int ordem) {
        ImpressaoOSLocacao e;
        e.Ordens = {ordem};
        e.Promissoria = true;
        return e;
    }
};

// One row for both total tests: the days to store and the amount the printed line must end with.
// dias is pasted into the SQL as it stands, so decimals take a point ("0.5"), while total is
// printed text and takes a comma.
struct CasoAluguel {
    int layout;
    const char* dias;
    const char* total;
};

// Shares its parameter type with ServiceTotalTest but stays a class of its own, because GoogleTest
// ties the cases to the suite name and the two tests need different rows.
class RentalTotalTest : public RelServLocacaoTest, public ::testing::WithParamInterface<CasoAluguel> {};

TEST_P(RentalTotalTest, RentalTotalCountsTheDaysOfTheLayout) {
    const CasoAluguel c = GetParam();
    s_db->exec(QStringLiteral(
                   R"(UPDATE "SERVITEMVENDA" SET "QTDE_DIA" = %1 WHERE "CODSERV" = 510 AND "CODPROD" = 30)")
                   .arg(QLatin1String(c.dias)));
    const QStringList l = imprimir(c.layout, daTela(510));
    // The stored days go back to 10 before the first assertion, since a failing ASSERT_EQ leaves
    // the test at once and would skip a later restore.
    s_db->exec(QStringLiteral(
        R"(UPDATE "SERVITEMVENDA" SET "QTDE_DIA" = 10 WHERE "CODSERV" = 510 AND "CODPROD" = 30)"));
    // Exactly one line may start with this quantity and product; first() below relies on the list
    // not being empty.
    const QStringList linha = orctest::comecando(l, QStringLiteral("2,00 ANDAIME TUBULAR"));
    ASSERT_EQ(linha.size(), 1) << l.join(u'\n').toStdString();
    EXPECT_TRUE(linha.first().endsWith(QStringLiteral(" R$ 15,00 ") + QLatin1String(c.total)))
        << linha.first().toStdString();
}

// Quantity 2 at R$ 15,00 a day: 10 days give 2 x 15 x 10 = 300, and half a day in layout 4 gives 2
// x 15 x 0.5 = 15. Zero days still bill one day, 2 x 15 = 30, in both layouts.
INSTANTIATE_TEST_SUITE_P(Casos, RentalTotalTest,
                         ::testing::Values(CasoAluguel{2, "10", "R$ 300,00"},
                                           CasoAluguel{4, "10", "R$ 300,00"}, CasoAluguel{2, "0", "R$ 30,00"},
                                           CasoAluguel{4, "0", "R$ 30,00"},
                                           CasoAluguel{4, "0.5", "R$ 15,00"}));

class ServiceTotalTest : public RelServLocacaoTest, public ::testing::WithParamInterface<CasoAluguel> {};

// A service billed by the day: whole days in layout 2, days with decimals in layout 4, none as one.
TEST_P(ServiceTotalTest, ServiceTotalCountsTheDaysOfTheLayout) {
    const CasoAluguel c = GetParam();
    s_db->exec(QStringLiteral(R"(UPDATE "SERVITEM" SET "QTDE_DIA" = %1 WHERE "CODSERV" = 511)")
                   .arg(QLatin1String(c.dias)));
    const QStringList l = imprimir(c.layout, daTela(511));
    // Back to 0 days ahead of the assertions, for the same reason as in the rental test; 0 bills
    // the service once, which gives the R$ 100,00 that the other print of 511 expects.
    s_db->exec(QStringLiteral(R"(UPDATE "SERVITEM" SET "QTDE_DIA" = 0 WHERE "CODSERV" = 511)"));
    const QStringList linha = orctest::comecando(l, QStringLiteral("1,00 MONTAGEM DE ANDAIME"));
    ASSERT_EQ(linha.size(), 1) << l.join(u'\n').toStdString();
    EXPECT_TRUE(linha.first().endsWith(QStringLiteral(" R$ 100,00 ") + QLatin1String(c.total)))
        << linha.first().toStdString();
}

// With a service of R$ 100,00, 2.5 days separate the layouts: layout 2 bills 2 days and prints
// 200, layout 4 bills 2.5 and prints 250.
INSTANTIATE_TEST_SUITE_P(Casos, ServiceTotalTest,
                         ::testing::Values(CasoAluguel{2, "0", "R$ 100,00"}, CasoAluguel{2, "3", "R$ 300,00"},
                                           CasoAluguel{2, "2.5", "R$ 200,00"},
                                           CasoAluguel{4, "2.5", "R$ 250,00"},
                                           CasoAluguel{4, "0", "R$ 100,00"}));

// Three orders take the three paths of the product list: 511 has a service and drops the products
// with their headings, 510 has products only and shows rented, returned and remaining quantities,
// and 512 is not a rental.
TEST_F(RelServLocacaoTest, ARentalWithServicesPrintsNoProductsAndOneWithoutShowsWhatIsOut) {
    const QStringList comServico = imprimir(2, daTela(511));
    EXPECT_TRUE(tem(comServico, QStringLiteral("MONTAGEM DE ANDAIME")));
    EXPECT_FALSE(tem(comServico, QStringLiteral("ANDAIME TUBULAR")));
    EXPECT_FALSE(tem(comServico, QStringLiteral("Qtde Locada")));
    EXPECT_TRUE(tem(comServico, QStringLiteral("Total de Serviços: R$ 100,00")));
    EXPECT_FALSE(tem(comServico, QStringLiteral("Total Geral:")));

    const QStringList soProdutos = imprimir(2, daTela(510));
    EXPECT_TRUE(tem(soProdutos, QStringLiteral("Qtde Locada Produtos Qtde Devolvida Qtde Restante")));
    // Read along the headings: 2 rented, 1 returned, 1 still out, then the 10 days stored in
    // QTDE_DIA.
    EXPECT_EQ(orctest::comecando(soProdutos, QStringLiteral("2,00 ANDAIME TUBULAR 1,00 1 10")).size(), 1);
    EXPECT_TRUE(tem(soProdutos, QStringLiteral("Local da Obra")));
    EXPECT_TRUE(tem(soProdutos, QStringLiteral("Obs.: PORTÃO AZUL")));
    EXPECT_TRUE(
        tem(soProdutos,
            QStringLiteral("DEVOLVER OS BENS NA LOJA OU SOLICITAR A RETIRADA PELO TELEFONE (41) 3333-4444")));
    // A work order that is no rental keeps the sale columns and hides the site.
    const QStringList obra = imprimir(2, daTela(512));
    EXPECT_TRUE(tem(obra, QStringLiteral("Qtde Produtos Valor Unit. Valor Total Qtde Dias")));
    EXPECT_FALSE(tem(obra, QStringLiteral("Local da Obra")));
}

TEST_F(RelServLocacaoTest, ReturnDocumentListsOnlyReturnedProductsTwice) {
    ImpressaoOSLocacao e = daTela(510);
    // The same request as for the order, with only the document switched. Title, product and site
    // line are each expected twice.
    e.Imprimir = ImpressaoOSLocacao::Documento::Devolucao;
    const QStringList l = imprimir(2, e);
    EXPECT_EQ(contar(l, QStringLiteral("Devolução")), 2) << l.join(u'\n').toStdString();
    EXPECT_EQ(contar(l, QStringLiteral("ANDAIME TUBULAR")), 2);
    EXPECT_FALSE(tem(l, QStringLiteral("BETONEIRA")));
    EXPECT_EQ(contar(l, QStringLiteral("Local da Obra")), 2);
    // daTela asked for the note, so its absence shows that the return document ignores the
    // request.
    EXPECT_FALSE(tem(l, QStringLiteral("NOTA PROMISSÓRIA")));
}

TEST_F(RelServLocacaoTest, ChosenInstalmentsPrintWithTheRenewalBandOfEachLaterRenewal) {
    ImpressaoOSLocacao e = daTela(510);
    // Leaves out 1 and 4, one before the first chosen number and one between two chosen ones, so a
    // print that took a plain range would be noticed.
    e.ParcelasSelecionadas = {2, 3, 5, 6};
    TfrmRelServ2 rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = rel.Montar(e);
    const QStringList l = texto(rel, r);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS"))
        r.PageImage(0, 96).save(QString::fromLocal8Bit(pasta) + QStringLiteral("/os_locacao.png"));
    for (int p : {2, 3, 5, 6})
        EXPECT_TRUE(tem(l, QStringLiteral("%1/6").arg(p))) << p << l.join(u'\n').toStdString();
    for (int p : {1, 4})
        EXPECT_FALSE(tem(l, QStringLiteral("%1/6").arg(p))) << p;
    // Once, then for 3 (renewal 1), 5 and 6 (renewal 2).
    EXPECT_EQ(contar(l, QStringLiteral("Renovação Nº:")), 4);
    // The blank after the number keeps a renewal such as 10 from counting as 1. The opening band
    // shows renewal 2, so that number appears three times: at the opening, for 5 and for 6.
    EXPECT_EQ(contar(l, QStringLiteral("Renovação Nº: 1 ")), 1);
    EXPECT_EQ(contar(l, QStringLiteral("Renovação Nº: 2 ")), 3);
    EXPECT_TRUE(tem(l, QStringLiteral("Data Início: 01/05/2026 Data Fim: 31/05/2026")));

    // Nothing chosen: every instalment, the band once; layout 4 numbers them alone.
    const QStringList todas = imprimir(4, daTela(510));
    EXPECT_EQ(contar(todas, QStringLiteral("Renovação Nº:")), 1);
    // Layout 4 prints no "/6" at all, which also rules out that the 1 matched below is the start
    // of "1/6".
    EXPECT_FALSE(tem(todas, QStringLiteral("/6")));
    EXPECT_EQ(orctest::comecando(todas, QStringLiteral("17/03/2026 R$ 51,00 BOLETO 1")).size(), 1)
        << todas.join(u'\n').toStdString();
}

TEST_F(RelServLocacaoTest, PromissoryNoteNamesTheDueWeekdayOrLeavesTheDatesBlank) {
    const QStringList l = imprimir(4, daTela(510));
    EXPECT_EQ(contar(l, QStringLiteral("Segunda-feira, 16 de Março de 2026")), 3)
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(tem(l, QStringLiteral("O.S. N°: 510")));
    EXPECT_TRUE(tem(l, QStringLiteral("CURITIBA - PR, Segunda-feira, 16 de Março de 2026")));
    // A rental owes its services total.
    EXPECT_TRUE(tem(l, QStringLiteral("Valor: R$ 120,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Cento e Vinte Reais")));
    EXPECT_TRUE(tem(l, QStringLiteral("A DISTRIBUIDORA SUL LTDA, INSCRITO NO CNPJ N° 11.222.333/0001-81")));
    EXPECT_TRUE(tem(l, QStringLiteral("Logradouro: AV. BRASIL, 1000")));
    EXPECT_TRUE(tem(l, QStringLiteral("Data/Hora: 01/03/2026 14:30:00")));

    // 512 has no due date. The note still prints, with a gap where the date would stand, as in "Em
    // , pagarei".
    const QStringList semData = imprimir(2, daTela(512));
    EXPECT_TRUE(tem(semData, QStringLiteral("NOTA PROMISSÓRIA")));
    // Day zero of OLE dates is 30/12/1899, a Saturday. Either text would mean that an empty date
    // had been formatted as a real one.
    EXPECT_FALSE(tem(semData, QStringLiteral("1899")));
    EXPECT_FALSE(tem(semData, QStringLiteral("Sábado")));
    EXPECT_EQ(orctest::comecando(semData, QStringLiteral("Em , pagarei")).size(), 1)
        << semData.join(u'\n').toStdString();
    EXPECT_TRUE(tem(semData, QStringLiteral("Valor: R$ 30,00")));
}

TEST_F(RelServLocacaoTest, AListPrintCarriesNoNoteAndLeavesTheScreenLinesEmpty) {
    ImpressaoOSLocacao e;
    e.Origem = ImpressaoOSLocacao::Chamador::Lista;
    // Given out of numerical order on purpose of the page checks below: page 1 must be 512 and
    // page 2 must be 510, the order of the request.
    e.Ordens = {512, 510};
    // Requested here so that the missing note can be put down to the Lista origin and not to the
    // flag.
    e.Promissoria = true;
    RelServLocacao rel(2, *dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    const QString arquivo = pdf(rel, rel.Montar(e));
    const QStringList l = orctest::linhas(arquivo);
    EXPECT_FALSE(tem(l, QStringLiteral("NOTA PROMISSÓRIA")));
    EXPECT_FALSE(tem(l, QStringLiteral("Logradouro: AV. BRASIL")));
    EXPECT_FALSE(tem(l, QStringLiteral("Data/Hora:")));
    // Has to hold before page 2 is read.
    ASSERT_EQ(reporttest::pdfPages(arquivo), 2);
    EXPECT_TRUE(
        tem(reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 1)), QStringLiteral("OS - N°: 512")));
    EXPECT_TRUE(
        tem(reporttest::linhasDoTexto(reporttest::pdfText(arquivo, 2)), QStringLiteral("OS - N°: 510")));
}

} // namespace
