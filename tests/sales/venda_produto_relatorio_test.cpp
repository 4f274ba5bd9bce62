/*
 * Checks the product sales report against a small database whose June 2026 totals can be worked
 * out by hand. The tests fill a FiltrosVendaProduto, pass it to RelatorioVendaProduto::Abrir and
 * then read the report's query objects, mostly through linhas, which flattens a query into one
 * comparable text. The last test drives the TfrmVendaProduto screen instead and sees the report
 * through a callback. The database is built once and shared by the whole suite, so a row changed
 * in one test stays changed for the tests that run after it.
 */
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/frm_venda_produto.h"
#include "sales/venda_produto_relatorio.h"
#include "tests/registers/dm_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using talvex::sales::FiltrosVendaProduto;
using talvex::sales::RelatorioVendaProduto;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;
using TriEstado = FiltrosVendaProduto::TriEstado;

namespace {

// Three products (CAFE and BALA single-phase), five sales around June 2026, a service order and two table
// consumptions.
class VendaProdutoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda-produto"));
        // The rows sit on the edges of June. Sale 2 falls half a second before July and sale 4
        // exactly on its first instant. Sale 3 has its CF-e dated in July and sale 5 its NF in
        // May, though both were sold in June. Sale 1 carries a surcharge, so its CAFE line is
        // worth 2 x 10 + 1.5 = 21.5. Changing a date or a price here changes the expected texts of
        // several tests.
        for (
            const char* sql :
            {R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'BEBIDAS'), (2, 'DOCES'))",
             R"(INSERT INTO "CADFAMILIA" ("CODFAMILIA", "DESCRICAO") VALUES (1, 'GRAOS'), (2, 'REFINADOS'))",
             R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "CODGRUPO", "CODFAMILIA", "MONOFASICO") VALUES )"
             R"((1, 'CAFE', 1, 1, true), (2, 'ACUCAR', 2, 2, false), (3, 'BALA', 2, 1, true))",
             R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'))",
             R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC") VALUES (1, 'MERCADO SOL'), (2, 'PADARIA LUA'))",
             R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "DATA", "DATANF", "DATA_CFE", "NF", )"
             R"("N_CFE", "STATUS_COD_ENV", "C_STAT_CFE", "FINANCEIRO_EFETIVADO") VALUES )"
             R"((1, 1, 1, '2026-06-01 10:00', '2026-06-01 10:05', null, 20, null, '100', null, true), )"
             R"((2, 2, 1, '2026-06-30 23:59:59.5', null, '2026-06-30 23:59:59.5', null, 7, null, 150, false), )"
             R"((3, 1, 1, '2026-06-15 09:00', null, '2026-07-02 08:00', 10, 5, null, 6000, false), )"
             R"((4, 1, 1, '2026-07-01 00:00', null, null, null, null, '100', null, true), )"
             R"((5, 1, 1, '2026-06-10 12:00', '2026-05-31 12:00', null, 3, null, '110', null, false))",
             R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "DESC_ITEM", "UNIDADE", "NUMCFOP", )"
             R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_ACRESCIMO") VALUES )"
             R"((1, 1, 'CAFE', 'UN', '5.102', 2, 10, 1.5), (1, 3, 'BALA', 'UN', '5.102', 1, 2, null), )"
             R"((2, 2, 'ACUCAR', 'KG', '6.102', 1, 5, null), (3, 1, 'CAFE', 'UN', '5.405', 1, 10, null), )"
             R"((4, 1, 'CAFE', 'UN', '5.102', 1, 10, null), (5, 2, 'ACUCAR', 'KG', '5.405', 3, 5, null))",
             R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO") VALUES )"
             R"((1, 1, 1, '2026-06-05 14:00'), (2, 1, 1, '2026-08-01'))",
             R"(INSERT INTO "SERVITEMVENDA" ("CODSERV", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
             R"((1, 1, 4, 10), (2, 1, 9, 10))",
             R"(INSERT INTO "SERVITEM" ("CODSERV", "CODITEM", "ITEMVEN_QTDE", "ITEMVEN_PRECO") VALUES )"
             R"((1, 2, 2, 5))",
             R"(INSERT INTO "CONSUMO_AP" ("CODPROD", "QTDE", "VLRTOTALITEM", "DATA_CONSUMO") VALUES )"
             R"((1, 3, 30, '2026-06-20 21:00'), (2, 1, 5, '2026-06-30 23:59:59.9'), (2, 8, 40, '2026-07-01'))"})
            s_db->exec(QString::fromUtf8(sql));
    }
    // Runs once after the last test of the suite. By then each test's modulo, which was built on
    // this database, has been destroyed with its fixture.
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }

    // Whole days at both ends: the last day must still take in sale 2 at 23:59:59.5, while sale 4
    // at 00:00 on 1 July stays out.
    static FiltrosVendaProduto junho() {
        FiltrosVendaProduto f;
        f.DataInicial = QDate(2026, 6, 1);
        f.DataFinal = QDate(2026, 6, 30);
        return f;
    }
    // "DESCRIPTION quantity value" of each row.
    static QString linhas(TDBQuery& q, const char* descricao = "DESC_ITEM") {
        // A query that was never opened gives "(fechada)", while an open one without rows gives an
        // empty text. The service test relies on that difference.
        if (!q.Active())
            return QStringLiteral("(fechada)");
        QStringList r;
        // Rows are joined in the order the query returns them, so a comparison with this text also
        // checks the sorting.
        for (q.First(); !q.Eof(); q.Next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.FieldByName(QString::fromLatin1(descricao)).AsString(),
                          QString::number(q.FieldByName(QStringLiteral("totalqtde")).AsFloat()),
                          QString::number(q.FieldByName(QStringLiteral("valortotal")).AsFloat()));
        return r.join(QStringLiteral("; "));
    }

    // Shared by the suite and released in TearDownTestSuite, whereas modulo is made anew for each
    // test.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
};

TEST_F(VendaProdutoTest, FiltersChooseTheSaleLines) {
    // ajustar changes one thing in the June filter; itens is the expected product list and vendas
    // the expected sale codes.
    struct Caso {
        const char* nome;
        std::function<void(FiltrosVendaProduto&)> ajustar;
        const char* itens;
        const char* vendas;
    };
    // The first case is the baseline: ACUCAR is 1 from sale 2 plus 3 from sale 5, worth 5 + 15 =
    // 20; CAFE is 2 from sale 1 plus 1 from sale 3, worth 21.5 + 10 = 31.5. By document date,
    // sales 3 and 5 drop out, leaving ACUCAR 1 5 and CAFE 2 21.5.
    const std::vector<Caso> casos = {
        {"every product of the period, the last second of the last day included", [](auto&) {},
         "ACUCAR 4 20; BALA 1 2; CAFE 3 31.5", "1,2,3,5"},
        {"by the document's date",
         [](auto& f) { f.Classificacao = FiltrosVendaProduto::TipoClassificacao::DataEmissaoDFe; },
         "ACUCAR 1 5; BALA 1 2; CAFE 2 21.5", "1,2"},
        {"products chosen",
         [](auto& f) {
             f.Produtos = {2, 3};
         },
         "ACUCAR 4 20; BALA 1 2", "1,2,5"},
        {"products by text", [](auto& f) { f.Texto = QStringLiteral("caf"); }, "CAFE 3 31.5", "1,3"},
        {"a text that is SQL stays text", [](auto& f) { f.Texto = QStringLiteral("' or 1=1 --"); }, "", ""},
        {"customer", [](auto& f) { f.CodCli = 2; }, "ACUCAR 1 5", "2"},
        {"group", [](auto& f) { f.CodGrupo = 1; }, "CAFE 3 31.5", "1,3"},
        {"family", [](auto& f) { f.CodFamilia = 2; }, "ACUCAR 4 20", "2,5"},
        {"CFOP", [](auto& f) { f.Cfops = {QStringLiteral("5.102")}; }, "BALA 1 2; CAFE 2 21.5", "1"},
        {"instalments written", [](auto& f) { f.FinanceiroEfetivado = TriEstado::Marcado; },
         "BALA 1 2; CAFE 2 21.5", "1"},
        {"instalments not written", [](auto& f) { f.FinanceiroEfetivado = TriEstado::Desmarcado; },
         "ACUCAR 4 20; CAFE 1 10", "2,3,5"},
        {"document issued: NF-e 100, NFC-e 150, CF-e 6000; not a denied 110",
         [](auto& f) { f.DFeEmitido = true; }, "ACUCAR 1 5; BALA 1 2; CAFE 3 31.5", "1,2,3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filter and report are built afresh for each case, so no choice carries over to the next
        // one.
        FiltrosVendaProduto f = junho();
        c.ajustar(f);
        RelatorioVendaProduto r(modulo->trabalho());
        r.Abrir(f);
        EXPECT_EQ(linhas(*r.ZQItemVenda), QString::fromUtf8(c.itens));
        QStringList vendas;
        for (r.ZQAgrupVendas->First(); !r.ZQAgrupVendas->Eof(); r.ZQAgrupVendas->Next())
            vendas << r.ZQAgrupVendas->FieldByName(QStringLiteral("CODVENDA")).AsString();
        // Sorted as text, which matches numeric order while the sale codes have one digit.
        vendas.sort();
        EXPECT_EQ(vendas.join(u','), QString::fromUtf8(c.vendas));
    }
}

TEST_F(VendaProdutoTest, GrandTotalIsTheSumOfItsLinesAndSaleTotalsFollowTheSalesFound) {
    // Makes the header totals unrelated to the item values, so a sum of headers can't be mistaken
    // for a sum of lines. The sales found are 1, 2, 3 and 5: 100 + 200 + 300 + 500 = 1100, with a
    // freight of 1 each.
    s_db->exec(QStringLiteral(R"(UPDATE "VENDAS" SET "TOTAL" = "CODVENDA" * 100, "VALORFRETE" = 1)"));
    RelatorioVendaProduto r(modulo->trabalho());
    r.Abrir(junho());
    // The three product lines added up: 20 + 2 + 31.5 = 53.5, and 4 + 1 + 3 = 8 units.
    EXPECT_DOUBLE_EQ(r.ZQSomacomissao->FieldByName(QStringLiteral("valorTotalGeral")).AsFloat(), 53.5);
    EXPECT_DOUBLE_EQ(r.ZQSomacomissao->FieldByName(QStringLiteral("totalQtdeGeral")).AsFloat(), 8);
    EXPECT_EQ(r.CodigosVendas.split(u',').size(), 4);
    EXPECT_DOUBLE_EQ(r.ZQSomaVendas->FieldByName(QStringLiteral("vTotal")).AsFloat(), 1100);
    EXPECT_DOUBLE_EQ(r.ZQSomaVendas->FieldByName(QStringLiteral("vFrete")).AsFloat(), 4);
    EXPECT_EQ(r.BandaOculta, 7);

    FiltrosVendaProduto vazio = junho();
    // A single day without sales, opened on the same report object, so results left over from June
    // would show up here.
    vazio.DataInicial = vazio.DataFinal = QDate(2027, 1, 1);
    r.Abrir(vazio);
    EXPECT_TRUE(r.ZQItemVenda->IsEmpty());
    // With no sale found the code list holds "0" instead of being empty, and the sums come back
    // null, not zero.
    EXPECT_EQ(r.CodigosVendas, QStringLiteral("0"));
    EXPECT_TRUE(r.ZQSomaVendas->FieldByName(QStringLiteral("vTotal")).IsNull());
    EXPECT_TRUE(r.ZQSomacomissao->FieldByName(QStringLiteral("valorTotalGeral")).IsNull());
}

TEST_F(VendaProdutoTest, SinglePhaseRowsGoByDocumentInEitherOrder) {
    // Opens the single-phase report in the given order and returns the product and NF of its first
    // row.
    const auto primeira = [&](FiltrosVendaProduto::TipoOrdenacao o) {
        FiltrosVendaProduto f = junho();
        f.Monofasicos = true;
        f.Ordenacao = o;
        RelatorioVendaProduto r(modulo->trabalho());
        r.Abrir(f);
        EXPECT_EQ(r.BandaOculta, 1);
        // The three rows are CAFE and BALA of sale 1, with NF 20, and CAFE of sale 3, with NF 10.
        EXPECT_EQ(r.ZQItemVenda->RecordCount(), 3); // ACUCAR is not single-phase; CAFE once per document
        r.ZQItemVenda->First();
        return r.ZQItemVenda->FieldByName(QStringLiteral("DESC_ITEM")).AsString() + QLatin1Char(' ') +
               r.ZQItemVenda->FieldByName(QStringLiteral("NF")).AsString();
    };
    // By description BALA leads with NF 20; by document number NF 10 comes before 20, which puts
    // CAFE first.
    EXPECT_EQ(primeira(FiltrosVendaProduto::TipoOrdenacao::DescricaoProduto), QStringLiteral("BALA 20"));
    EXPECT_EQ(primeira(FiltrosVendaProduto::TipoOrdenacao::NumeroDFe), QStringLiteral("CAFE 10"));
}

TEST_F(VendaProdutoTest, ServiceOrdersAndTableConsumptionCountTheChosenProducts) {
    struct Caso {
        const char* nome;
        QList<int> produtos;
        bool ocultar, mesas;
        const char *servItem, *servicos, *recepcao;
    };
    // The second service order (August, 9 units) and the consumption of 1 July (8 units) must not
    // appear in any case. With product 1 chosen, ZQServicos stays open but empty, since its one
    // June row is product 2. Hiding services also leaves the consumption query closed, even with
    // ConsumoMesas set.
    const std::vector<Caso> casos = {
        {"all", {}, false, true, "CAFE 4 40", "ACUCAR 2 10", "ACUCAR 1 5; CAFE 3 30"},
        {"products chosen", {1}, false, true, "CAFE 4 40", "", "CAFE 3 30"},
        {"no table consumption", {}, false, false, "CAFE 4 40", "ACUCAR 2 10", "(fechada)"},
        {"services hidden, consumption too", {}, true, true, "(fechada)", "(fechada)", "(fechada)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltrosVendaProduto f = junho();
        f.Produtos = c.produtos;
        f.OcultarServicos = c.ocultar;
        f.ConsumoMesas = c.mesas;
        RelatorioVendaProduto r(modulo->trabalho());
        r.Abrir(f);
        EXPECT_EQ(linhas(*r.ZQServItem, "DESCRICAO"), QString::fromUtf8(c.servItem));
        EXPECT_EQ(linhas(*r.ZQServicos, "DESCRICAO"), QString::fromUtf8(c.servicos));
        EXPECT_EQ(linhas(*r.ZQRecepcao, "DESCRICAO"), QString::fromUtf8(c.recepcao));
    }
    FiltrosVendaProduto f = junho();
    f.ConsumoMesas = true;
    RelatorioVendaProduto r(modulo->trabalho());
    r.Abrir(f);
    // June consumption is 30 for CAFE plus 5 for the ACUCAR taken at 23:59:59.9 on the 30th.
    EXPECT_DOUBLE_EQ(r.ZQSomaRecepcao->FieldByName(QStringLiteral("totalvalor_recepcao")).AsFloat(), 35);
    EXPECT_DOUBLE_EQ(r.ZQSomaServ->FieldByName(QStringLiteral("valortotalgeral")).AsFloat(), 40);
    EXPECT_DOUBLE_EQ(r.ZQSomaServicos->FieldByName(QStringLiteral("totalqtdegeral")).AsFloat(), 2);
}

TEST_F(VendaProdutoTest, ScreenSendsItsChoicesAndRecordsTheUsage) {
    std::vector<QString> eventos;
    QString itens;
    // Both callbacks are globals that capture locals of this test by reference, so they have to be
    // cleared before it ends.
    talvex::sales::OnEventoUso = [&](const QString& a, const QString& b, const QString& c) {
        eventos.push_back(a + u'/' + b + u'/' + c);
    };
    // The rows are copied to text inside the callback, while the report passed by reference is at
    // hand.
    talvex::sales::OnVisualizarVendaProduto = [&](RelatorioVendaProduto& r) {
        itens = linhas(*r.ZQItemVenda);
    };
    ScopedScriptedDialogs dialogos;
    TfrmVendaProduto tela;
    EXPECT_EQ(tela.dtInicial->date(), QDate::currentDate());
    EXPECT_EQ(tela.chkFinanceiro->checkState(), Qt::PartiallyChecked);
    tela.dtInicial->setDate(QDate(2026, 6, 1));
    tela.dtFinal->setDate(QDate(2026, 6, 30));
    tela.edtProduto->setText(QStringLiteral("a"));
    // The letter "a" occurs in all three product names, so the text alone narrows nothing; the
    // group then removes CAFE.
    EXPECT_EQ(tela.ZQProdutos->RecordCount(), 3);
    tela.cbxGrupo->setCurrentIndex(tela.cbxGrupo->findText(QStringLiteral("DOCES")));
    EXPECT_EQ(tela.ZQProdutos->RecordCount(), 2); // ACUCAR, BALA
    // Row 0 is ACUCAR, sold in sales 2 and 5. Asking for issued documents drops sale 5, whose
    // status is 110, and leaves the single unit of sale 2.
    tela.dbgProdutos->Model()->SelectRow(0, true);
    tela.chkDFe->setChecked(true);
    tela.btnRelatorio->click();
    EXPECT_EQ(itens, QStringLiteral("ACUCAR 1 5"));
    // Comparing the whole vector also proves that one click records exactly one usage event.
    EXPECT_EQ(eventos, std::vector<QString>{QStringLiteral("Relatório/Imprimir/Vendas por Produto")});
    talvex::sales::OnEventoUso = nullptr;
    talvex::sales::OnVisualizarVendaProduto = nullptr;
}

} // namespace
