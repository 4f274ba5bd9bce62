/*
 * Checks the sales consultation against a seeded database, first through its data object and then
 * through the desk window. Filters are set on the data object and take effect when the search
 * runs; the list, totals, items and lost numbers are then read from it. The desk tests follow a
 * selection of sales into the fiscal tab. The database is shared by the suite, so a test that
 * writes must either restore the rows or come after those that depend on them. The grouping test
 * stands at the end because it deletes the instalments of sales 12, 13 and 14.
 */
#include "sales/cons_venda.h"

#include "host/component_host.h"
#include "host/familia_nfe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "sales/estrada_nfe.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_cons_venda_fiscal.h"
#include "sales/venda_nfe.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace talvex::sales;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// Sales 1..6 for the filters (5 has no items, city nor seller; 4 is deleted), NF-e numbers 1, 2, 5, 6, 9, and
// sales 12, 13 and 14 of one customer without NF-e, each with two instalments and their bank entries.
class ConsVendaTest : public ::testing::Test {
protected:
    // Rows go in with parents first: cities, sellers and customers before the sales that name
    // them, then items and instalments, and last the bank entries copied from those instalments.
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("consvenda"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") VALUES (1, 'SÃO PAULO', 'SP'), )"
            R"((2, 'CAMPINAS', 'SP'))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'), (2, 'BETO'))"));
        // Customer 3 has different trade and company names on purpose. "DAV" is found in DAVILA
        // but not in D'AVILA SA, and the apostrophe, doubled here for SQL, tests a search text
        // that contains a quote.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") VALUES )"
            R"((1, 'ALFA', 'ALFA LTDA'), (2, 'BETA', 'BETA ME'), (3, 'DAVILA', 'D''AVILA SA'))"));
        // Several sales exist for one case. Sale 2 is at 15:00, so a one-day filter ending at
        // midnight on 10 March would miss it. Sale 3 has both an NF-e and an NFC-e number and came
        // from quote 7. Status '100' is listed as authorised and '101' as cancelled.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "CODCIDADE", "DATA", "NF", "STATUS_COD_ENV", )"
            R"("N_CFE", "CODORC", "FINANCEIRO_EFETIVADO", "DELETADO", "TOTAL") VALUES )"
            R"((1, 1, 1, 2, '2026-03-01', 1, '100', NULL, NULL, true, false, 10), )"
            R"((2, 2, 2, 1, '2026-03-10 15:00', 2, '101', NULL, NULL, false, false, 20), )"
            R"((3, 1, 1, 2, '2026-03-20', 5, NULL, 7, 7, false, false, 30), )"
            R"((4, 1, 1, 2, '2026-03-21', 6, NULL, NULL, NULL, false, true, 40), )"
            R"((5, 2, NULL, NULL, '2026-03-22', 9, NULL, NULL, NULL, false, false, 50), )"
            R"((6, 3, 1, 2, '2026-03-23', NULL, NULL, NULL, NULL, false, false, 60), )"
            R"((12, 1, 1, 2, '2026-03-24', NULL, NULL, NULL, NULL, false, false, 12), )"
            R"((13, 1, 1, 2, '2026-03-25', NULL, NULL, NULL, NULL, false, false, 13), )"
            R"((14, 1, 1, 2, '2026-03-26', NULL, NULL, NULL, NULL, false, false, 14))"));
        // The sales above were inserted with explicit codes, which do not advance the sequence.
        // After this the next number drawn is 101, clear of the seeded codes.
        s_db->exec(QStringLiteral("SELECT setval('saidas_sequence', 100)"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "DESC_ITEM", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO") )"
            R"(VALUES (1, 'PARAFUSO', 'Venda', 1, 10), (2, 'PORCA', 'Bonificação', 2, 10), (3, 'ARRUELA', 'Venda', 3, 10), )"
            R"((4, 'PORCA', 'Venda', 4, 10), (6, 'PREGO', 'Venda', 6, 10), (12, 'PREGO', 'Venda', 1, 12), )"
            R"((13, 'PARAFUSO', 'Venda', 1, 13), (14, 'ARRUELA', 'Venda', 2, 7))"));
        // Dividing by 2.0 keeps the cents: sale 13 gets two instalments of 6.5, where whole-number
        // division would give 6 and lose a unit. Three sales with two instalments make six rows.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "PARCELA", "VALOR") SELECT v, p, v / 2.0 )"
                           R"(FROM unnest(ARRAY[12, 13, 14]) v, generate_series(1, 2) p)"));
        // Each instalment gets one bank entry with the same sale, instalment number and value, so
        // both tables start with six rows for sales 12 to 14.
        s_db->exec(QStringLiteral(R"(INSERT INTO "ITEMCC" ("CODCC", "CODVENDA", "PARCELA", "VALOR") )"
                                  R"(SELECT 1, "CODVENDA", "PARCELA", "VALOR" FROM "VCTOVENDA")"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        // The data object works on the module's shared queries, so the module has to exist first.
        dados = std::make_unique<ConsVendaDados>(talvex::test::saidasDoModulo(*modulo));
    }

    qint64 contar(const QString& sql) const { return modulo->ler(sql).toLongLong(); }

    static inline std::unique_ptr<TestDatabase> s_db;
    // Declared before dados so that it is destroyed after it, as the data object uses the module's
    // queries.
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<ConsVendaDados> dados;
};

// Keeps the order of the list, so 14 and 13 give "14,13". An empty list gives an empty text, which
// is what a filter with no matches expects.
QString juntar(const QList<int>& l) {
    QStringList r;
    for (int c : l)
        r << QString::number(c);
    return r.join(u',');
}

TEST_F(ConsVendaTest, FiltersListTheMatchingSalesNewestFirst) {
    const struct {
        const char* nome;
        // Receives filters at their defaults and changes only what the case is about.
        std::function<void(FiltrosConsVenda&)> ajustar;
        // Codes in the order listed, so a case checks the sorting as well as the matches. By
        // company name, the 14,13,12,3,1 of ALFA LTDA come before the 5,2 of BETA ME and the 6 of
        // D'AVILA SA, newest first within each customer.
        const char* esperado;
    } casos[] = {
        {"every sale not deleted, one without items, city or seller too", [](FiltrosConsVenda&) {},
         "14,13,12,6,5,3,2,1"},
        {"company name", [](FiltrosConsVenda& f) { f.NomeOuCidade = QStringLiteral("ALFA"); },
         "14,13,12,3,1"},
        {"trade name",
         [](FiltrosConsVenda& f) {
             // The name search looks at the company name by default, as the case before this one
             // shows. Switching it off turns the search to the trade name.
             f.RazaoSocial = false;
             f.NomeOuCidade = QStringLiteral("DAV");
         },
         "6"},
        {"accent-free city, any case",
         [](FiltrosConsVenda& f) { f.NomeOuCidade = QStringLiteral("sao paulo"); }, "2"},
        {"a quote in the name", [](FiltrosConsVenda& f) { f.NomeOuCidade = QStringLiteral("D'AV"); }, "6"},
        {"injection text kept as text",
         [](FiltrosConsVenda& f) { f.NomeOuCidade = QStringLiteral("') or 1=1 or ('"); }, ""},
        {"product", [](FiltrosConsVenda& f) { f.Produto = QStringLiteral("PORCA"); }, "2"},
        {"seller", [](FiltrosConsVenda& f) { f.CodVend = 2; }, "2"},
        {"only deleted", [](FiltrosConsVenda& f) { f.ExibirExcluidos = true; }, "4"},
        {"with NF-e", [](FiltrosConsVenda& f) { f.SomenteNFe = EscolhaTripla::Marcada; }, "5,3,2,1"},
        {"without NF-e", [](FiltrosConsVenda& f) { f.SomenteNFe = EscolhaTripla::Desmarcada; }, "14,13,12,6"},
        {"with NFC-e", [](FiltrosConsVenda& f) { f.SomenteNFCe = EscolhaTripla::Marcada; }, "3"},
        {"authorised", [](FiltrosConsVenda& f) { f.StatusNFe = StatusNFeConsVenda::Autorizada; }, "1"},
        {"cancelled", [](FiltrosConsVenda& f) { f.StatusNFe = StatusNFeConsVenda::Cancelada; }, "2"},
        {"order type", [](FiltrosConsVenda& f) { f.TipoPedido = TipoPedidoConsVenda::Bonificacao; }, "2"},
        {"one day, to its last second",
         [](FiltrosConsVenda& f) { f.DataInicial = f.DataFinal = QDate(2026, 3, 10); }, "2"},
        {"financial done", [](FiltrosConsVenda& f) { f.FinEfetivado = EscolhaTripla::Marcada; }, "1"},
        {"quote number among other text", [](FiltrosConsVenda& f) { f.Proposta = QStringLiteral("nº 7"); },
         "3"},
        {"by NF-e number",
         [](FiltrosConsVenda& f) {
             f.SomenteNFe = EscolhaTripla::Marcada;
             // Sales 5, 3, 2 and 1 hold numbers 9, 5, 2 and 1, so the highest number leads. Number
             // 6 is absent because its sale is deleted.
             f.Ordem = OrdemConsVenda::NumeroNFe;
         },
         "5,3,2,1"},
        {"by company name", [](FiltrosConsVenda& f) { f.Ordem = OrdemConsVenda::RazaoSocial; },
         "14,13,12,3,1,5,2,6"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The same data object serves all the cases, so without this reset a filter from one case
        // would narrow the next.
        dados->Filtros = {};
        caso.ajustar(dados->Filtros);
        dados->Pesquisar();
        EXPECT_EQ(juntar(dados->CodigosListados()).toStdString(), caso.esperado);
    }
}

TEST_F(ConsVendaTest, TotalsAndItemsFollowTheList) {
    dados->Filtros.NomeOuCidade = QStringLiteral("ALFA");
    dados->Pesquisar();
    EXPECT_EQ(dados->TotalRegistros(), 5);
    // 14 + 13 + 12 + 30 + 10 makes 79. The 40 of sale 4 is left out, as that sale is deleted.
    EXPECT_DOUBLE_EQ(dados->ValorTotal(), 79);
    // The first listed sale's items, then those of a selection.
    ASSERT_EQ(dados->Itens().RecordCount(), 1);
    // Sale 14 heads the list as the newest, and its single item is 2 units at 7, hence the total
    // of 14 below.
    EXPECT_EQ(dados->Itens().FieldByName(QStringLiteral("DESC_ITEM")).AsString(), QStringLiteral("ARRUELA"));
    EXPECT_DOUBLE_EQ(dados->Itens().FieldByName(QStringLiteral("vTotal")).AsFloat(), 14);
    // Loading a selection replaces the items shown. Sales 1 and 3 have one item each, and the one
    // of sale 14 is gone.
    dados->CarregarItens({1, 3});
    EXPECT_EQ(dados->Itens().RecordCount(), 2);
}

TEST_F(ConsVendaTest, ASaleShowsTheStarMarkOfTheQuoteItCameFrom) {
    // The sale keeps the quote's number, as both quote screens number it.
    s_db->exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODVENDA", "NF_C_S") VALUES (7, true), (3, false))"));
    dados->Pesquisar();
    const auto marca = [&](int venda) {
        // Locate moves the list to the sale, and the field is then read from that current row. If
        // the sale were not found, the mark would come from some other row.
        EXPECT_TRUE(dados->Lista().Locate(QStringLiteral("CODVENDA"), venda));
        return dados->Lista().FieldByName(QStringLiteral("NF_C_S")).AsBoolean();
    };
    // Sale 3 came from quote 7, which is marked. Quote 3 is there unmarked as a decoy: matching on
    // the sale's own code would give false here. Sale 1 has no quote, and its missing mark reads
    // as false.
    EXPECT_TRUE(marca(3));
    EXPECT_FALSE(marca(1));
    // The database outlives this test, so the quotes are removed to keep them from the tests that
    // follow.
    s_db->exec(QStringLiteral(R"(DELETE FROM "ORC")"));
}

TEST_F(ConsVendaTest, LostNumbersAreReportedPerModel) {
    // The numbers in use are 1, 2, 5, 6 and 9, which leaves 3, 4, 7 and 8 as the gaps up to the
    // highest.
    EXPECT_EQ(dados->NumeracaoPerdida(QStringLiteral("NF")), (QList<qint64>{3, 4, 7, 8}));
    // The deleted sale's 6 counts; NFC-e 7 alone reports the 6 below it.
    EXPECT_EQ(dados->MensagemNumeracaoPerdida(),
              QStringLiteral("Nº NFe perdida: 3, 4, 7, 8, \rNº NFCe perdida: 6, "));
    // With no gaps in either model a sentence of its own appears. With gaps in just one, the other
    // model's part is left out entirely, and the separator after the last number stays.
    EXPECT_EQ(MensagemNumeracaoPerdida({}, {}), QStringLiteral("Nenhuma numeração foi perdida!"));
    EXPECT_EQ(MensagemNumeracaoPerdida({}, {4}), QStringLiteral("Nº NFCe perdida: 4, "));
}

TEST_F(ConsVendaTest, GroupingRefusesOtherCustomersAndIssuedSalesInAnyPosition) {
    const QString cliente = QStringLiteral(
        "Emissão de Saída em grupo somente para o mesmo cliente. Verifique as Saídas selecionadas!");
    const QString comNFe = QStringLiteral(
        "Emissão de Saída em grupo somente para Saídas sem NFe emitida. Verifique as Saídas selecionadas!");
    // Sale 2 belongs to another customer and also has an NF-e, so the answer shows that the
    // customer is checked first.
    EXPECT_EQ(dados->ImpedimentoAgrupar({12, 2}, false), cliente);
    // The second argument lifts the same-customer rule: sales 12 and 6 belong to customers 1 and 3
    // and still pass. An empty text means that the grouping may go ahead.
    EXPECT_EQ(dados->ImpedimentoAgrupar({12, 6}, true), QString());
    EXPECT_EQ(dados->ImpedimentoAgrupar({12, 1}, false), comNFe);
    // The same pair turned round: an issued sale must be found whether it leads the selection or
    // follows.
    EXPECT_EQ(dados->ImpedimentoAgrupar({1, 12}, false), comNFe);
    EXPECT_EQ(dados->ImpedimentoAgrupar({}, false), QStringLiteral("Selecionar uma ou mais Saídas!"));
}

TEST_F(ConsVendaTest, DeskHandsTheSelectionAndTheSaleScreensSaleToTheFiscalTab) {
    Tfrmconsvenda tela(talvex::test::fonteVendaDoModulo(*modulo), talvex::test::saidasDoModulo(*modulo),
                       {s_db->server().user, QStringLiteral("admin"), 1});
    // The desk opens on the last 30 days: none of the fixture's March sales.
    EXPECT_EQ(tela.lblTotalRegistros->text(), QStringLiteral("0"));
    tela.edtDataInicial->setDate(QDate(2026, 1, 1));
    tela.Pesquisar();
    // Nine sales are seeded and the deleted one is not listed, which leaves eight.
    EXPECT_EQ(tela.lblTotalRegistros->text(), QStringLiteral("8"));
    // The list names its columns: each column of the grid finds its field.
    for (int c = 0; c < tela.grdSaidas->Model()->columnCount(); ++c)
        EXPECT_NE(tela.grdSaidas->Model()->ColumnField(c), nullptr)
            << tela.grdSaidas->Model()->Columns().at(c).FieldName.toStdString();
    // Counts how often the desk asks for the fiscal tab to be prepared, so that a click handing
    // nothing over can be told from a real one.
    int vezes = 0;
    tela.OnPrepararAbaNFe = [&] { ++vezes; };
    // Nothing selected: nothing handed.
    tela.NFeClick(ModeloDFMesa::moNFCe);
    EXPECT_EQ(tela.PageControl->currentIndex(), 0);
    // Rows of 3 and then 13, in that order.
    tela.grdSaidas->Model()->SelectRow(5, true);
    // Rows count from 0 in the list 14,13,12,6,5,3,2,1, so row 5 is sale 3 and row 1 is sale 13.
    tela.grdSaidas->Model()->SelectRow(1, true);
    tela.NFeClick(ModeloDFMesa::moNFCe);
    // The codes are handed over in the order they were selected, not in the order of the list,
    // where 13 stands above 3.
    EXPECT_EQ(tela.SaidasID(), (QStringList{QStringLiteral("3"), QStringLiteral("13")}));
    EXPECT_EQ(tela.ModeloDF(), ModeloDFMesa::moNFCe);
    EXPECT_EQ(tela.PageControl->currentWidget(), tela.AbaNFe());
    // One call in all, so the earlier click with nothing selected did not prepare the tab.
    EXPECT_EQ(vezes, 1);
    // The sale screen's "Nota Fiscal Eletrônica" hands its one sale over.
    EntregarNFe(tela, 12);
    // The new hand-over replaces the two sales selected before it, and the model goes back from
    // NFC-e to NF-e.
    EXPECT_EQ(tela.SaidasID(), QStringList{QStringLiteral("12")});
    EXPECT_EQ(tela.ModeloDF(), ModeloDFMesa::moNFe);
    EXPECT_EQ(vezes, 2);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.PageControl->setCurrentIndex(0);
        tela.resize(1280, 760);
        // The new size reaches the layout through pending events, so they are processed before the
        // picture is taken.
        QApplication::processEvents();
        tela.grab().save(
            QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("consvenda_consulta.png")));
    }
}

// The desk as the menu builds it: the fiscal tab carries the issue road and, under it, the cancellation,
// correction letter, voiding and print operations.
TEST_F(ConsVendaTest, TheMenusDeskCarriesTheRoadAndTheFiscalOperations) {
    Tfrmconsvenda tela(talvex::test::fonteVendaDoModulo(*modulo), talvex::test::saidasDoModulo(*modulo),
                       {s_db->server().user, QStringLiteral("admin"), 1});
    talvex::host::ComponentHost componentes;
    talvex::sales::MontarAbaFiscal(
        tela,
        talvex::sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(&modulo->dados()),
                                            componentes.Familia<talvex::host::FamiliaNFe>()),
        componentes);
    QStringList legendas;
    // The search goes down through nested widgets, so a button counts wherever it sits inside the
    // tab.
    for (const QPushButton* b : tela.AbaNFe()->findChildren<QPushButton*>())
        legendas << b->text();
    // The captions contain accents, so they are read as UTF-8 before comparing. Other buttons may
    // be present; only a missing one fails, and its caption is printed.
    for (const char* l : {"Criar e Enviar", "Cancelamento", "Carta Correção", "Inutilizar Numeração",
                          "Imprimir DANFE", "Gerar PDF"})
        EXPECT_TRUE(legendas.contains(QString::fromUtf8(l))) << l;
}

// Runs last of the suite's writers: the failure first, then the grouping that succeeds.
TEST_F(ConsVendaTest, GroupingWithFinancialDeletionIsAllOrNothing) {
    const QString parcelas =
        QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" in (12, 13, 14))");
    const QString lancamentos =
        QStringLiteral(R"(select count(*) from "ITEMCC" where "CODVENDA" in (12, 13, 14))");
    // Counted instead of written as a number, to be compared after the failed merge: a half-made
    // new sale would raise it.
    const qint64 vendas = contar(QStringLiteral(R"(select count(*) from "VENDAS")"));
    // A missing sale at the head fails the merge after the instalments of 12 and 13 were reversed: all stays.
    EXPECT_ANY_THROW(dados->AgruparSaidas({99, 12, 13}, true));
    // Six is three sales with two instalments each. A count of 2 would mean that the reversal for
    // 12 and 13 had been kept although the merge failed.
    EXPECT_EQ(contar(parcelas), 6);
    EXPECT_EQ(contar(lancamentos), 6);
    EXPECT_EQ(contar(QStringLiteral(R"(select count(*) from "VENDAS")")), vendas);

    // Returns the code of the new sale, which the queries below use to read what was written.
    const int novo = dados->AgruparSaidas({12, 13, 14}, true);
    // The second argument asks for the financial rows of the grouped sales to go, so both the
    // instalments and their bank entries drop from six to none.
    EXPECT_EQ(contar(parcelas), 0);
    EXPECT_EQ(contar(lancamentos), 0);
    EXPECT_EQ(
        modulo->ler(QStringLiteral(R"(select "DADOSADIC" from "VENDAS" where "CODVENDA" = %1)").arg(novo))
            .toString(),
        QStringLiteral("Referente aos códigos de Saída: 12,13,14"));
    // Sorting by the item's own key shows the order in which the items were copied: PREGO from
    // sale 12, PARAFUSO from 13 and ARRUELA from 14, as the codes were given.
    EXPECT_EQ(modulo
                  ->ler(QStringLiteral(R"(select string_agg("DESC_ITEM", ',' order by "ID_ITEMVENDA") from )"
                                       R"("ITEMVENDA" where "CODVENDA" = %1)")
                            .arg(novo))
                  .toString(),
              QStringLiteral("PREGO,PARAFUSO,ARRUELA"));
}

} // namespace
