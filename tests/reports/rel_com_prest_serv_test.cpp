// The service orders of a period, detailed with rental and commission figures or as a summary list, read
// back from their PDFs.
#include "os_fixture.h"
#include "reports/services/rel_com_prest_serv.h"

#include <QRegularExpression>

using talvex::report::Report;
using namespace talvex::reports;
using ostest::contar;
using ostest::tem;

namespace {

// Prints a month's service orders from rows loaded once and checks the lines read back from the
// PDF. Most tests start from julho, change the fields they are about and pass the filter to
// imprimir, which builds a new report; ordens and linhaCom then pick order numbers and single
// lines out of the result. The parameterized cases do the same with one changed field each. Since
// the rows are shared, an edited amount or date affects the sums and order lists of several tests.
class RelOSPeriodoTest : public ostest::OrdemServicoTest {
protected:
    static void SetUpTestSuite() {
        OrdemServicoTest::SetUpTestSuite();
        // July's orders: 601 and 600 carry rental products of supplier 5 (600 for 3 days, 601 without days
        // and a product without rental price), 602 a service item; 600 is issued late on the last day.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "RAZAOSOC") VALUES (5, 'AÇOS DO SUL LTDA'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "PORCENTCOMISSAO") VALUES )"
            R"((50, 'ESCORA METÁLICA', 'PC', 10), (51, 'CIMENTO CP II', 'SC', 0), (52, 'MONTAGEM DE ESCORAS', 'SV', 0); )"
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "CODMECAN", "STATUS", "DATAEMISSAO", )"
            R"("DATAPREVENTREGA", "DATAFECHA", "DESC_SERV", "TOTALSERV", "TOTALVENDA", "DESCVALOR", "ACRESCIMO") VALUES )"
            R"((600, 7, 3, 4, 'EM ABERTO', '2026-07-31 18:00', '2026-08-01', NULL, 'ESCORAR A LAJE', 0, 20, 0, 0), )"
            R"((601, 8, 3, NULL, 'FINALIZADO', '2026-07-05', '2026-07-20', '2026-08-06', 'DESMONTAR NA SEXTA', 0, 50, )"
            R"(5, 2), )"
            R"((602, 7, NULL, NULL, 'FINALIZADO', '2026-07-10', NULL, '2026-07-15', '', 70, 15, 0, 0); )"
            R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "QTDE_DIA", )"
            R"("VLR_LOCACAO", "CODFORN") VALUES (600, 50, 2, 10, 3, 20, 5), (601, 50, 2, 10, 0, 20, 5), )"
            R"((601, 51, 1, 30, 2, NULL, NULL); )"
            R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES (602, 52, 1, 70))"));
    }
    // Sets the dates alone. The other fields keep their defaults, with which the orders are chosen
    // and sorted by issue date. The last day counts in full: 600, issued on the 31st at 18:00, is
    // within the period.
    static FiltroOSPeriodo julho() {
        FiltroOSPeriodo f;
        f.DataInicial = QDate(2026, 7, 1);
        f.DataFinal = QDate(2026, 7, 31);
        return f;
    }
    QStringList imprimir(const FiltroOSPeriodo& f) {
        TfrmRelComPrestServ rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        return texto(rel, rel.Montar(f));
    }
    // The orders listed, in print order.
    static QList<int> ordens(const QStringList& l) {
        // Takes the second word of a line such as "OS: 601 ..." and so gives 601. A summary has no
        // such lines and would give an empty list.
        QList<int> r;
        for (const QString& s : orctest::comecando(l, QStringLiteral("OS: ")))
            r << s.section(u' ', 1, 1).toInt();
        return r;
    }
    // First match, or a null string when no line has the text, which then fails the comparison
    // with the expected line.
    static QString linhaCom(const QStringList& l, const QString& t) {
        for (const QString& s : l)
            if (s.contains(t))
                return s;
        return QString();
    }
};

TEST_F(RelOSPeriodoTest, EachOrderSumsItsRentalAndCommissionAndItsOwnDescription) {
    // Customer 8 has order 601 alone: 50 of products + 0 of services - 5 discount + 2 surcharge =
    // 47. Its zero rental days are charged like one day.
    FiltroOSPeriodo f = julho();
    f.CodCli = 8;
    const QStringList l = imprimir(f);
    ASSERT_EQ(ordens(l), QList<int>{601}) << l.join(u'\n').toStdString();
    // 2 x 20.00 without days (40.00, 10 % = 4.00); the cement has no rental price.
    EXPECT_TRUE(tem(l, QStringLiteral("TOTAL: R$ 47,00 LOCAÇÃO: R$ 40,00 COMISSÃO: R$ 4,00")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(
        tem(l, QStringLiteral("Produtos: R$ 50,00 Serviços: R$ 0,00 Desconto: R$ 5,00 Acréscimo: R$ 2,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Descrição dos Serviços: DESMONTAR NA SEXTA")));
    EXPECT_FALSE(tem(l, QStringLiteral("ESCORAR A LAJE")));
    // No service item: the overall lines with the period's sums.
    EXPECT_TRUE(
        tem(l, QStringLiteral("TOTAL GERAL: R$ 47,00 TOTAL LOCAÇÃO: R$ 40,00 TOTAL COMISSÃO: R$ 4,00")));
    EXPECT_TRUE(orctest::comecando(l, QStringLiteral("Total Serviços:")).isEmpty());

    // Only products with a commission: the cement leaves the list and the products sum.
    f.SoComissao = true;
    // Cement has commission 0, so 2 x 10 = 20 is left of the 50. This sum comes from the printed
    // items, not from the order's stored TOTALVENDA.
    const QStringList comissao = imprimir(f);
    EXPECT_FALSE(tem(comissao, QStringLiteral("CIMENTO")));
    EXPECT_TRUE(tem(comissao, QStringLiteral("2,00 ESCORA METÁLICA")));
    EXPECT_TRUE(tem(comissao, QStringLiteral("Produtos: R$ 20,00 Serviços: R$ 0,00")));
    f.SoComissao = false;

    // 3 days: 3 x 20.00 x 2.
    f.CodCli = 0;
    // With the customer back at 0, which filters nothing, mechanic 4 leads to order 600 alone. Its
    // commission is 10 % of 120, that is 12.
    f.CodMecan = 4;
    const QStringList tres = imprimir(f);
    ASSERT_EQ(ordens(tres), QList<int>{600});
    EXPECT_TRUE(tem(tres, QStringLiteral("LOCAÇÃO: R$ 120,00 COMISSÃO: R$ 12,00")));
    EXPECT_TRUE(tem(tres, QStringLiteral("Descrição dos Serviços: ESCORAR A LAJE")));
    EXPECT_FALSE(tem(tres, QStringLiteral("DESMONTAR NA SEXTA")));
}

TEST_F(RelOSPeriodoTest, OrdersWithServicesEndWithTheServicesTotalAlone) {
    const QStringList l = imprimir(julho());
    // By issue date, the 5th, the 10th and the 31st, not by order number.
    ASSERT_EQ(ordens(l), (QList<int>{601, 602, 600})) << l.join(u'\n').toStdString();
    // Comparing the filtered list shows both that the line appears once and that nothing else is
    // printed on it.
    EXPECT_EQ(l.filter(QStringLiteral("Total Serviços: ")),
              QStringList{QStringLiteral("Total Serviços: R$ 70,00")});
    EXPECT_FALSE(tem(l, QStringLiteral("TOTAL GERAL:")));
    EXPECT_TRUE(tem(l, QStringLiteral("1,00 MONTAGEM DE ESCORAS R$ 70,00 R$ 70,00")));
    // A second preparation (the preview's) prints the same totals.
    TfrmRelComPrestServ rel(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = rel.Montar(julho());
    // Comes on top of the preparation made for printing; a total that kept its earlier sum would
    // no longer match the first printout.
    rel.Preparar(r);
    // The heading carries the clock's time, which may turn between the two printouts.
    const auto semHora = [](QStringList linhas) {
        // Takes out times such as 14:05 or 14:05:09; dates, written with slashes, remain and are
        // still compared.
        linhas.replaceInStrings(QRegularExpression(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b")),
                                QString());
        return linhas;
    };
    EXPECT_EQ(semHora(texto(rel, r)), semHora(l));
}

TEST_F(RelOSPeriodoTest, AChosenServiceProductPrintsNoProductSections) {
    FiltroOSPeriodo f = julho();
    f.CodProds = {52};
    const QStringList l = imprimir(f);
    ASSERT_EQ(ordens(l), QList<int>{602}) << l.join(u'\n').toStdString();
    EXPECT_FALSE(tem(l, QStringLiteral("Descrição do Produto")));
    EXPECT_TRUE(tem(l, QStringLiteral("Descrição do Serviço")));
    // 15 is the order's stored TOTALVENDA; it prints although no product row does, and stands
    // alone on its line.
    EXPECT_EQ(linhaCom(l, QStringLiteral("Produtos: ")), QStringLiteral("Produtos: R$ 15,00"));
    // Several marked services: the orders with a row of any of them, their service rows printed.
    f.CodProds = {51, 52};
    // Order 601 sells product 51, yet stays out: the marked codes are looked for among the service
    // items, and 602 has the one that matches.
    const QStringList dois = imprimir(f);
    ASSERT_EQ(ordens(dois), QList<int>{602}) << dois.join(u'\n').toStdString();
    EXPECT_TRUE(tem(dois, QStringLiteral("1,00 MONTAGEM DE ESCORAS R$ 70,00 R$ 70,00")));
}

TEST_F(RelOSPeriodoTest, ASupplierHidesTheServicesAndTheMoneyColumns) {
    FiltroOSPeriodo f = julho();
    f.CodForn = 5;
    f.NomeFornecedor = QStringLiteral("AÇOS DO SUL LTDA");
    f.Estado = QStringLiteral("TODOS");
    const QStringList l = imprimir(f);
    ASSERT_EQ(ordens(l), (QList<int>{601, 600})) << l.join(u'\n').toStdString();
    EXPECT_TRUE(tem(l, QStringLiteral("AÇOS DO SUL LTDA Estado O.S.: TODOS")));
    EXPECT_FALSE(tem(l, QStringLiteral("Descrição do Serviço")));
    EXPECT_FALSE(tem(l, QStringLiteral("Serviços: R$")));
    EXPECT_FALSE(tem(l, QStringLiteral("Valor Unit.")));
    EXPECT_FALSE(tem(l, QStringLiteral("Total Locação")));
    EXPECT_FALSE(tem(l, QStringLiteral("CIMENTO")));
    EXPECT_EQ(contar(l, QStringLiteral("2,00 ESCORA METÁLICA")), 2);
    // Order 601 keeps its stored 50, cement included, while the period's total below counts the
    // supplier's items: 2 x 10 in two orders, 40.
    EXPECT_TRUE(tem(l, QStringLiteral("Produtos: R$ 50,00")));
    // The products total is what the supplier's items come to.
    EXPECT_EQ(linhaCom(l, QStringLiteral("Total Produtos: ")), QStringLiteral("Total Produtos: R$ 40,00"));
}

TEST_F(RelOSPeriodoTest, SummaryListsOneLinePerOrderUnderTheChosenSeller) {
    FiltroOSPeriodo f = julho();
    // Opcao 1 asks for the summary, where an order is one line without the "OS: " prefix.
    f.Opcao = 1;
    f.CodVend = 3;
    f.NomeVendedor = QStringLiteral("JOÃO VENDEDOR");
    const QStringList l = imprimir(f);
    EXPECT_TRUE(tem(l, QStringLiteral("Funcionário: JOÃO VENDEDOR"))) << l.join(u'\n').toStdString();
    EXPECT_FALSE(tem(l, QStringLiteral("Vlr Serviços")));
    EXPECT_FALSE(tem(l, QStringLiteral("OS: ")));
    // Issue and expected delivery dates, then products and total: 50 and 50 - 5 + 2 = 47 for order
    // 601.
    EXPECT_TRUE(tem(l, QStringLiteral("601 05/07/2026 20/07/2026 R$ 50,00 R$ 47,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("600 31/07/2026 01/08/2026 R$ 20,00 R$ 20,00")));
    EXPECT_TRUE(tem(l, QStringLiteral("Total Produtos: R$ 70,00")));
}

// One filter case: ajustar changes the July filter in place, and ordens is the expected list in
// print order. nome becomes part of the test's name, so it has to be unique and made of letters
// and digits.
struct CasoFiltro {
    const char* nome;
    std::function<void(FiltroOSPeriodo&)> ajustar;
    QList<int> ordens;
};

// Found by GoogleTest through the argument's namespace; without it a failure would show the case
// as raw bytes.
void PrintTo(const CasoFiltro& c, std::ostream* os) {
    *os << c.nome;
}

// A suite of its own, so the inherited SetUpTestSuite runs for it again.
class PeriodFilterTest : public RelOSPeriodoTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(PeriodFilterTest, ListsTheOrdersTheFilterChooses) {
    FiltroOSPeriodo f = julho();
    GetParam().ajustar(f);
    const QStringList l = imprimir(f);
    EXPECT_EQ(ordens(l), GetParam().ordens) << l.join(u'\n').toStdString();
    // The title and the period print even for the case that lists no order.
    EXPECT_TRUE(tem(l, QStringLiteral("Prestação de Serviços")));
    EXPECT_TRUE(tem(l, QStringLiteral("Data Final: 31/07/2026")));
}

// By expected delivery 601 is in with 20 July, 600 falls on 1 August and 602 has no date. By
// closing date 602 is in with the 15th, 601 closed on 6 August and 600 is still open. UmDia runs
// from the 31st to the 31st and still finds 600 at 18:00.
INSTANTIATE_TEST_SUITE_P(
    Casos, PeriodFilterTest,
    ::testing::Values(
        CasoFiltro{"Aberto", [](FiltroOSPeriodo& f) { f.Estado = QStringLiteral("EM ABERTO"); }, {600}},
        CasoFiltro{
            "Finalizado", [](FiltroOSPeriodo& f) { f.Estado = QStringLiteral("FINALIZADO"); }, {601, 602}},
        CasoFiltro{"Vendedor", [](FiltroOSPeriodo& f) { f.CodVend = 3; }, {601, 600}},
        CasoFiltro{"Mecanico", [](FiltroOSPeriodo& f) { f.CodMecan = 4; }, {600}},
        CasoFiltro{"Cliente", [](FiltroOSPeriodo& f) { f.CodCli = 7; }, {602, 600}},
        CasoFiltro{"Fornecedor", [](FiltroOSPeriodo& f) { f.CodForn = 5; }, {601, 600}},
        CasoFiltro{"Produto", [](FiltroOSPeriodo& f) { f.CodProds = {52}; }, {602}},
        CasoFiltro{"PrevisaoEntrega", [](FiltroOSPeriodo& f) { f.TipoData = 1; }, {601}},
        CasoFiltro{"Fechamento", [](FiltroOSPeriodo& f) { f.TipoData = 2; }, {602}},
        CasoFiltro{"UmDia", [](FiltroOSPeriodo& f) { f.DataInicial = f.DataFinal; }, {600}},
        // A status text that tries to break out of the statement is just a status no order has.
        CasoFiltro{"Injecao", [](FiltroOSPeriodo& f) { f.Estado = QStringLiteral("X' or '1'='1"); }, {}}),
    [](const ::testing::TestParamInfo<CasoFiltro>& i) { return std::string(i.param.nome); });

TEST_F(RelOSPeriodoTest, AnEmptyPeriodPrintsTheTitleAndZeroTotals) {
    FiltroOSPeriodo f;
    // A day before any of the orders. With no service item in the period, the overall line prints,
    // at zero.
    f.DataInicial = f.DataFinal = QDate(2025, 1, 2);
    const QStringList l = imprimir(f);
    EXPECT_TRUE(tem(l, QStringLiteral("Prestação de Serviços")));
    EXPECT_TRUE(tem(l, QStringLiteral("Total Produtos: R$ 0,00 Total Serviços: R$ 0,00")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(tem(l, QStringLiteral("TOTAL GERAL: R$ 0,00")));
}

} // namespace
