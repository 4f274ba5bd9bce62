// The domestic line's commission statements, detailed and summary, on route sales of the test cluster read
// back from their PDFs: a sale with bonus items in a bonus bracket, one without, an unsettled one on a
// route of its own with a rate under 3 %.
#include "../app/users_fixture.h"
#include "platform/db/query.h"
#include "relatorio_pdf.h"
#include "reports/sales/rel_comissoes.h"
#include "test_db.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talvex::reports;
using talvex::sales::EscolhaTripla;

namespace {

// One database serves the whole suite, while the connection, the company query, the ini file and
// the folder are made anew for each test. Rows that a test adds or changes stay in place for the
// tests after it, so the test has to undo them itself.
class RelComissoesTest : public ::testing::Test {
protected:
    // Quantity times price gives the amounts asserted below: 10 x 20.00 = 200.00 for sale 300, 4 x
    // 20.00 sold plus 1 x 20.00 of bonus for 301, and 5 x 10.00 = 50.00 for 302, the one with
    // FINANCEIRO_EFETIVADO false. Sale 303 is delivered on 1 April, a day after the period the
    // tests ask for, so its 900.00 would swell the totals if the dates were ignored.
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("rel-comissoes"));
        // ANA (7) has CARLOS (9) as supervisor. Sale 301 carries 20.00 of bonus items in a total of 100.00:
        // index 20, in the bracket 10-30 that takes 50 % off the seller's commission.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF") VALUES (1, 'DISTRIBUIDORA VALE', )"
            R"('11.222.333/0001-81'); )"
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "CODVEND_SUB") VALUES (7, 'ANA', 9), )"
            R"((9, 'CARLOS', 7); )"
            "INSERT INTO rotas (id_rota, descricao) VALUES (1, 'ROTA NORTE'), (2, 'ROTA SUL'); "
            R"(INSERT INTO "BONIFICACAO" ("INDICE_MIN", "INDICE_MAX", "P_DESCONTO") VALUES (10, 30, 50), )"
            R"((30.01, 100, 100); )"
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME") VALUES (1, 'MERCADO BOM LTDA', 'MERCADO BOM'); )"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "PORCENTCOMISSAO", "P_COMISSAO_SUP") )"
            R"(VALUES (10, 'ARROZ 5KG', 'FD', 5, 1), (11, 'FEIJAO 1KG', 'KG', 2, 0); )"
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "ID_ROTA", "DATA_ENTREGA", "NF", "TOTAL", )"
            R"("SUBTOTAL", "DESCVALOR", "FINANCEIRO_EFETIVADO", "DELETADO") VALUES )"
            R"((300, 1, 7, 1, '2025-03-05', 501, 200, 200, 0, true, false), )"
            R"((301, 1, 7, 1, '2025-03-05', 502, 100, 100, 0, true, false), )"
            R"((302, 1, 7, 2, '2025-03-06', 503, 50, 50, 0, false, false), )"
            R"((303, 1, 7, 1, '2025-04-01', 504, 900, 900, 0, true, false); )"
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "TIPO_VENDA") VALUES )"
            R"((300, 10, 10, 20, 'Venda'), (301, 10, 4, 20, 'Venda'), (301, 10, 1, 20, 'Bonificação'), )"
            R"((302, 11, 5, 10, 'Venda'), (303, 10, 45, 20, 'Venda'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        conexao = talvex::test::conectarComo(*s_db, s_db->server().user, s_db->server().password);
        empresa = std::make_unique<TDBQuery>(conexao.get());
        empresa->SQL.SetText(QStringLiteral(R"(select * from "CADEMP")"));
        // The logo test updates CADEMP after this Open and still expects the next printout to
        // follow the new value.
        empresa->Open();
        ini = std::make_unique<TMemIniFile>(dir.filePath(QStringLiteral("Talvex.ini")));
    }
    // A template, because the detailed and the summary printout are filled through the same
    // fields. The sales query runs here too, with the period and sellers those fields carry, and
    // the tests call Montar after it.
    template <class Impressao> void preencher(Impressao& rel) {
        rel.DataInicial = QStringLiteral("01/03/2025");
        // The end of the period carries a time of day, yet the header is expected to read only
        // 31/03/2025.
        rel.DataFinal = QStringLiteral("31/03/2025 23:59:59");
        rel.Vendedores = QStringLiteral("Vendedor: ANA");
        rel.CodVend = QStringLiteral("7");
        rel.RotasDAO().ConsultarVendas(rel.DataInicial, rel.DataFinal, rel.CodVend);
    }
    // Takes the common base, so either statement can be passed. Each call writes to the same path,
    // so pdf() names the latest printout, which the picture count in the logo test depends on.
    QStringList salvar(ComissoesPorRota& rel, talvex::report::Report& r) {
        rel.SalvarPdf(r, pdf());
        return reporttest::linhasDoTexto(reporttest::pdfText(pdf()));
    }
    QStringList detalhado() {
        TfrmRelatoriosComissoes rel(*conexao, *empresa, *ini);
        preencher(rel);
        return salvar(rel, rel.Montar());
    }
    // The finance choice is set after the route query and before Montar. That query is given only
    // the dates and the sellers, so a route can stay listed when the choice leaves it no sale, as
    // route 2 does with Marcada.
    QStringList resumido(EscolhaTripla financeiro) {
        TfrmRelatoriosComissoesResumido rel(*conexao, *empresa, *ini);
        preencher(rel);
        rel.FinanceiroEfetivado = financeiro;
        return salvar(rel, rel.Montar());
    }
    QString pdf() const { return dir.filePath(QStringLiteral("comissoes.pdf")); }

    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    // Declared before the query that is built on it: members are destroyed in reverse order, so
    // the query goes first.
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TDBQuery> empresa;
    std::unique_ptr<TMemIniFile> ini;
    QTemporaryDir dir;
};

std::unique_ptr<talvex::test::TestDatabase> RelComissoesTest::s_db;

// One multi-line string instead of a list, so that a failed comparison prints a line-by-line
// difference.
std::string texto(const QStringList& l) {
    return l.join(u'\n').toStdString();
}

// Sale 300 keeps its 10.00 (5 % of 200.00); sale 301's 4.00 (5 % of 80.00) loses the bracket's half; the
// supervisor's 1 % is not reduced; the totals add the reduced amounts and the bonus line's value.
TEST_F(RelComissoesTest, DetailedStatementReducesTheCommissionOfSalesWithBonus) {
    const QStringList l = detalhado();
    // The item lines keep the full commission and the sale's own line carries the reduced one:
    // sale 301 shows 4,00 on its item but R$ 2,00 at the top. Its bonus item is listed with
    // quantity and price but 0,00 as total, although the sale's R$ 100,00 includes it.
    const QStringList esperadas{
        QStringLiteral("ROTA NORTE"),
        QStringLiteral("Saída Cliente Data Entrega Nota Fiscal Valor Total Comissões"),
        QStringLiteral("300 Razão Social: MERCADO BOM LTDA 05/03/2025 501 R$ 200,00 R$ 10,00 R$ 2,00"),
        QStringLiteral("Nome Fantasia: MERCADO BOM"),
        QStringLiteral(
            "Código Descrição do Produto Un Tipo Quantidade Vl. Unitário Vl. Total Representante Supervisor"),
        QStringLiteral("10 ARROZ 5KG FD Venda 10,00 20,00 200,00 5,00 10,00 1,00 2,00"),
        QStringLiteral("Saída Cliente Data Entrega Nota Fiscal Valor Total Comissões"),
        QStringLiteral("301 Razão Social: MERCADO BOM LTDA 05/03/2025 502 R$ 100,00 R$ 2,00 R$ 0,80"),
        QStringLiteral("Nome Fantasia: MERCADO BOM"),
        QStringLiteral(
            "Código Descrição do Produto Un Tipo Quantidade Vl. Unitário Vl. Total Representante Supervisor"),
        QStringLiteral("10 ARROZ 5KG FD Venda 4,00 20,00 80,00 5,00 4,00 1,00 0,80"),
        QStringLiteral("10 ARROZ 5KG FD Bonificação 1,00 20,00 0,00 5,00 0,00 1,00 0,00"),
        QStringLiteral("ROTA SUL"),
        QStringLiteral("Saída Cliente Data Entrega Nota Fiscal Valor Total Comissões"),
        QStringLiteral("302 Razão Social: MERCADO BOM LTDA 06/03/2025 503 R$ 50,00 R$ 1,00 R$ 0,00"),
        QStringLiteral("Nome Fantasia: MERCADO BOM"),
        QStringLiteral(
            "Código Descrição do Produto Un Tipo Quantidade Vl. Unitário Vl. Total Representante Supervisor"),
        QStringLiteral("11 FEIJAO 1KG KG Venda 5,00 10,00 50,00 2,00 1,00 0,00 0,00"),
    };
    const qsizetype inicio = l.indexOf(QStringLiteral("ROTA NORTE"));
    ASSERT_GE(inicio, 0) << texto(l);
    EXPECT_EQ(texto(l.mid(inicio, esperadas.size())), texto(esperadas));
    // Joined with spaces, so the checks on the totals do not depend on where the extracted text
    // breaks its lines.
    const QString resto = l.mid(inicio + esperadas.size()).join(u' ');
    // 200.00 + 100.00 + 50.00: the unsettled sale 302 counts here.
    EXPECT_TRUE(resto.contains(QStringLiteral("Total Vendas")) && resto.contains(QStringLiteral("R$ 350,00")))
        << resto.toStdString();
    EXPECT_TRUE(resto.contains(QStringLiteral("Total Bonificações")) &&
                resto.contains(QStringLiteral("R$ 20,00")));
    // The seeded items are of type 'Venda' or 'Bonificação', so the exchange total is left out
    // instead of being printed as zero.
    EXPECT_FALSE(resto.contains(QStringLiteral("Total Trocas")));
    // 10.00 + 2.00 + 1.00 for the seller and 2.00 + 0.80 + 0.00 for the supervisor.
    EXPECT_TRUE(resto.contains(QStringLiteral("R$ 13,00")) && resto.contains(QStringLiteral("R$ 2,80")));
}

// The header's period, sellers and the route's supervisor; the logo only under the company option.
TEST_F(RelComissoesTest, HeaderAndLogoUnderTheOption) {
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(png));
    // The key ends in the company's tax number without its punctuation: 11.222.333/0001-81 becomes
    // 11222333000181.
    ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL_11222333000181"), png);
    const auto imagens = [&] {
        const QStringList lista =
            QString::fromUtf8(reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf()}))
                .split(u'\n', Qt::SkipEmptyParts);
        return int(lista.size()) - 2; // two header lines
    };
    // The ini names the logo in both passes, so its absence in the first comes from the option and
    // not from a missing picture.
    for (const bool opcao : {false, true}) {
        s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_LOGO_COMISSOES" = %1)")
                       .arg(opcao ? "true" : "false"));
        const QStringList l = resumido(EscolhaTripla::Qualquer);
        EXPECT_EQ(imagens(), opcao ? 1 : 0);
        EXPECT_TRUE(
            l.join(u'\n').contains(QStringLiteral("Demonstrativo para pagamento de comissões Emissão: ")))
            << texto(l);
        EXPECT_TRUE(l.contains(QStringLiteral("Data Inicial: 01/03/2025 Data Final: 31/03/2025")))
            << texto(l);
        EXPECT_TRUE(l.contains(QStringLiteral("Vendedor: ANA")));
        EXPECT_TRUE(l.contains(QStringLiteral("Supervisor: CARLOS")));
    }
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OPCAO_LOGO_COMISSOES" = false)"));
}

// One line per delivery date and rate: route 1's 14.00 (5 % of 280.00) halves for its bonus index; route 2's
// 2 % line takes no room but counts. "Financeiro Efetivado" leaves route 2 with its band only.
TEST_F(RelComissoesTest, SummaryHidesLowRatesAndFollowsTheFinanceBox) {
    // The 280.00 are the sold items of sales 300 and 301 (200.00 + 80.00), without the 20.00 of
    // bonus. The reduction takes half of the line's whole 14.00, where the detailed statement
    // reduces sale 301 alone and reaches 12.00 for the route.
    const QString norte = QStringLiteral("ROTA NORTE\nData Entrega Valor Total Comissão\n"
                                         "05/03/2025 R$ 280,00 R$ 7,00 % 5,00\nROTA SUL\n");
    // With Qualquer the totals are 280.00 + 50.00 = 330.00 and 7.00 + 1.00 = 8.00; Marcada drops
    // sale 302 and leaves 280.00 and 7.00.
    const struct {
        EscolhaTripla financeiro;
        QString linhas;
    } casos[] = {
        // Route 2's only line takes no room; the totals count it.
        {EscolhaTripla::Qualquer, norte + QStringLiteral("Total Vendas Total Comissão\nR$ 330,00 R$ 8,00")},
        // Its only sale is not settled: the route band alone.
        {EscolhaTripla::Marcada, norte + QStringLiteral("Total Vendas Total Comissão\nR$ 280,00 R$ 7,00")},
    };
    for (const auto& c : casos) {
        const QStringList l = resumido(c.financeiro);
        const qsizetype inicio = l.indexOf(QStringLiteral("ROTA NORTE"));
        ASSERT_GE(inicio, 0) << texto(l);
        // The last line of the text is left out of the comparison.
        EXPECT_EQ(texto(l.mid(inicio, l.size() - inicio - 1)), c.linhas.toStdString());
        // The delivery date of sale 302 must not show in either case, even where its amounts are
        // counted.
        EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("06/03/2025")));
    }
}

// Two sellers' codes travel as one list (the summary's line query takes every one of them).
TEST_F(RelComissoesTest, SummaryTakesEveryChosenSeller) {
    // A third delivery date on route 1, so the new seller's 2 x 20.00 gets a line of its own
    // instead of merging into ANA's.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (8, 'BRUNO'); )"
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "ID_ROTA", "DATA_ENTREGA", "TOTAL", )"
        R"("SUBTOTAL", "DESCVALOR", "FINANCEIRO_EFETIVADO") VALUES (310, 1, 8, 1, '2025-03-07', 40, 40, 0, true); )"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", "TIPO_VENDA") VALUES )"
        R"((310, 10, 2, 20, 'Venda'))"));
    // Filled by hand, since preencher always asks for seller 7 alone.
    TfrmRelatoriosComissoesResumido rel(*conexao, *empresa, *ini);
    rel.DataInicial = QStringLiteral("01/03/2025");
    rel.DataFinal = QStringLiteral("31/03/2025 23:59:59");
    rel.Vendedores = QStringLiteral("Vendedor: ANA, BRUNO");
    rel.CodVend = QStringLiteral("7, 8");
    rel.RotasDAO().ConsultarVendas(rel.DataInicial, rel.DataFinal, rel.CodVend);
    const QStringList l = salvar(rel, rel.Montar());
    EXPECT_TRUE(l.contains(QStringLiteral("07/03/2025 R$ 40,00 R$ 2,00 % 5,00"))) << texto(l);
    // Items go before their sale and the sale before its seller, so no row is left pointing at a
    // deleted one. The other tests expect totals without these 40.00.
    s_db->exec(QStringLiteral(R"(DELETE FROM "ITEMVENDA" WHERE "CODVENDA" = 310; DELETE FROM "VENDAS" WHERE )"
                              R"("CODVENDA" = 310; DELETE FROM "CADVEND" WHERE "CODVEND" = 8)"));
}

} // namespace
