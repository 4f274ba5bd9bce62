// The "OrçamentosL2" desk: its filters, totals, weight and the quote abandoned on leaving "Cadastro".
#include "commerce/quotes/orcamento_consulta.h"
#include "orcamento_fixture.h"

#include <QStringList>
#include <algorithm>

namespace talvex::test {

using talvex::commerce::FiltrosOrcamento;
using talvex::commerce::OrcamentoConsulta;

namespace {

// Five quotes: one with a sale and a box bonus item and a discount, an approved one stamped just before
// midnight with an exchange item, a refused one of a customer without register and without items, a finished
// one of a customer whose company name differs from its name, and a deleted consigned one.
void cincoOrcamentos(TestDatabase& db) {
    // Weights are 0.5 for product 42, 1 for 43 and 2 for the rest, the numbers the weight checks
    // multiply. Quote 103 leaves DELETADO null, which the searches must read as not deleted, and
    // its customer 0 has a name just in NOME_ORC. The product and customer updates give the same
    // result when repeated, so running this before each test does no harm.
    db.exec(QStringLiteral(
        R"(UPDATE "CADCLI" SET "RAZAOSOC" = 'MINAS COMERCIO LTDA' WHERE "CODCLI" = 3; )"
        R"(UPDATE "CADPROD" SET "PESO_BRUTO" = CASE "CODPROD" WHEN 42 THEN 0.5 WHEN 43 THEN 1 ELSE 2 END; )"
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "NOME_ORC", "CODVEND", "STATUS", "DATA", "DATA_FIN", )"
        R"("DATA_FINALIZADO", "SUBTOTAL", "DESCVALOR", "TOTAL", "DELETADO") VALUES )"
        R"((101, 1, NULL, 7, 'EM NEGOCIAÇÃO', '2026-03-10 09:00', NULL, NULL, 20, 2, 20, false), )"
        R"((102, 2, NULL, 8, 'APROVADO', '2026-03-11 23:59:30', '2026-03-12', NULL, 0, 0, 20, false), )"
        R"((103, 0, 'JOSE DA SILVA', 7, 'NÃO APROVADO', '2026-03-12 10:00', NULL, NULL, 0, 0, 0, NULL), )"
        R"((104, 3, NULL, 7, 'FINALIZADO', '2026-03-09 08:00', NULL, '2026-03-13', 10, 0, 10, false), )"
        R"((105, 1, NULL, 7, 'CONSIGNADO', '2026-03-10 11:00', NULL, NULL, 15, 0, 15, true); )"
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", )"
        R"("ITEMVEN_PRECO", "CALC_VOL", "UN", "TIPO_VENDA") VALUES )"
        R"((101, 1, 42, 'CAFE TORRADO', 2, 10, false, 'PC', 'Venda'), )"
        R"((101, 2, 43, 'ACUCAR CRISTAL', 1, 5, true, 'CX', 'Bonificação'), )"
        R"((102, 1, 44, 'CAFE SOLUVEL', 1, 20, false, 'UN', 'Troca'), )"
        R"((104, 1, 42, 'CAFE TORRADO', 1, 10, false, 'PC', 'Venda'), )"
        R"((105, 1, 43, 'ACUCAR CRISTAL', 3, 5, false, 'KG', 'Venda'))"));
}

// Walks the query from its first row to Eof and leaves the cursor there. Sorting means the tests
// fix which quotes are listed but not their order. Duplicates are kept, so a quote repeated by a
// join with its items would fail the comparison. An empty query gives an empty list.
QList<int> numeros(TDBQuery& q) {
    QList<int> n;
    for (q.First(); !q.Eof(); q.Next())
        n << q.FieldByName(QStringLiteral("CODVENDA")).AsInteger();
    std::sort(n.begin(), n.end());
    return n;
}

} // namespace

// The quotes are written through the suite's database object, while the desk under test reads them
// through the module's work connection.
class OrcamentoConsultaTest : public OrcamentoTest {
protected:
    // The base set-up deletes ORC and ITEMORC and builds the module, so the five quotes can go in
    // only after it, and the desk last because it needs the module's connection.
    void SetUp() override {
        OrcamentoTest::SetUp();
        cincoOrcamentos(*s_db);
        mesa = std::make_unique<OrcamentoConsulta>(modulo->trabalho());
    }
    // The desk was built on the module's work connection, so it goes before the base destroys the
    // module.
    void TearDown() override {
        mesa.reset();
        OrcamentoTest::TearDown();
    }
    std::unique_ptr<OrcamentoConsulta> mesa;
};

TEST_F(OrcamentoConsultaTest, EachFilterListsItsQuotesAndAQuoteWithoutItemsToo) {
    // The expected numbers must be written in ascending order, because they are compared with a
    // sorted list.
    struct Caso {
        const char* nome;
        std::function<void(FiltrosOrcamento&)> filtro;
        QList<int> esperado;
    };
    // In the product case "cafe tor" matches the items of 101 and 104, yet one quote is expected,
    // 104, since the list follows the item on which the found rows start. The "%" case would list
    // the named quotes if the sign reached the pattern as a wildcard.
    const QList<Caso> casos{
        {"nothing chosen: every quote not deleted, the one without items too",
         [](FiltrosOrcamento&) {},
         {101, 102, 103, 104}},
        {"customer name, any case", [](FiltrosOrcamento& f) { f.Nome = QStringLiteral("loja sp"); }, {101}},
        {"customer company name", [](FiltrosOrcamento& f) { f.Nome = QStringLiteral("MINAS"); }, {104}},
        {"name of a customer without register",
         [](FiltrosOrcamento& f) { f.Nome = QStringLiteral("JOSE"); },
         {103}},
        {"in negotiation", [](FiltrosOrcamento& f) { f.Status = 1; }, {101}},
        {"approved", [](FiltrosOrcamento& f) { f.Status = 2; }, {102}},
        {"refused", [](FiltrosOrcamento& f) { f.Status = 3; }, {103}},
        {"finished", [](FiltrosOrcamento& f) { f.Status = 4; }, {104}},
        {"consigned but deleted", [](FiltrosOrcamento& f) { f.Status = 5; }, {}},
        {"one day includes its last second",
         [](FiltrosOrcamento& f) { f.DataInicial = f.DataFinal = QDate(2026, 3, 11); },
         {102}},
        {"a period",
         [](FiltrosOrcamento& f) {
             // Quote 101 of the 10th at 09:00 and 102 of the 11th at 23:59:30 fall inside. 104 of
             // the 9th and 103 of the 12th fall outside, and 105 of the 10th is deleted.
             f.DataInicial = QDate(2026, 3, 10);
             f.DataFinal = QDate(2026, 3, 11);
         },
         {101, 102}},
        {"seller", [](FiltrosOrcamento& f) { f.CodVend = 8; }, {102}},
        {"deleted shown instead of the others", [](FiltrosOrcamento& f) { f.ExibirExcluidos = true; }, {105}},
        {"quotes holding sale items", [](FiltrosOrcamento& f) { f.TipoPedido = 1; }, {101, 104}},
        {"quotes holding bonus items", [](FiltrosOrcamento& f) { f.TipoPedido = 2; }, {101}},
        {"quotes holding exchange items", [](FiltrosOrcamento& f) { f.TipoPedido = 3; }, {102}},
        {"wildcards typed are text", [](FiltrosOrcamento& f) { f.Nome = QStringLiteral("%"); }, {}},
        {"a hostile text is a value", [](FiltrosOrcamento& f) { f.Nome = QStringLiteral("' OR ''='"); }, {}},
        {"product mode lists the quote of the first item found",
         [](FiltrosOrcamento& f) { f.Produto = QStringLiteral("cafe tor"); },
         {104}},
    };
    for (const Caso& c : casos) {
        // Starting from default filters keeps one case's choice from narrowing the next, as the
        // desk object is the same throughout the loop.
        mesa->Filtros = FiltrosOrcamento();
        c.filtro(mesa->Filtros);
        mesa->Pesquisar();
        EXPECT_EQ(numeros(mesa->ZQuery1()), c.esperado) << c.nome;
        // Product mode counts items instead of quotes: "cafe tor" finds two items while one quote
        // is listed, so the two figures are compared just in the other mode.
        if (!mesa->ModoProduto())
            EXPECT_EQ(mesa->NumeroPropostas(), c.esperado.size()) << c.nome << ": list and count agree";
    }
}

// Quote 105 is both deleted and consigned, so the status filter and the usual hiding of deleted
// quotes would each keep it out. Finding it shows that a search by number sets both aside.
TEST_F(OrcamentoConsultaTest, AProposalNumberWithDigitsListsThatQuoteAloneWithoutDigitsNothing) {
    mesa->Filtros.Status = 1;
    mesa->Pesquisar();
    EXPECT_TRUE(mesa->PesquisarNumero(QStringLiteral("N° 105")));
    EXPECT_EQ(numeros(mesa->ZQuery1()), QList<int>{105}) << "the number wins over the other filters";
    EXPECT_EQ(mesa->NumeroPropostas(), 1);
    // The filter fields stay as they were during a search by number, and the last search of this
    // test depends on that.
    EXPECT_EQ(mesa->Filtros.Status, 1);
    EXPECT_FALSE(mesa->PesquisarNumero(QStringLiteral("abc")));
    // Zero is made of digits but is refused like a text without them: the call returns false and
    // leaves the list alone.
    EXPECT_FALSE(mesa->PesquisarNumero(QStringLiteral("0")));
    EXPECT_EQ(numeros(mesa->ZQuery1()), QList<int>{105}) << "without digits the list stays";
    mesa->Pesquisar();
    EXPECT_EQ(numeros(mesa->ZQuery1()), QList<int>{101}) << "the next search has the filters again";
}

// With no filter chosen the four quotes not deleted count, and the refused one adds to the number
// of quotes but nothing to the sums.
TEST_F(OrcamentoConsultaTest, TotalsCountBoxItemsByTheirUnitsAndShareTheDiscount) {
    mesa->Pesquisar();
    // 101: 20 less 2 of its 2 discount and 5 less 0.5; 102: 20; 104: 10.
    EXPECT_NEAR(mesa->ValorTotal(), 52.5, 1e-9);
    // Two pieces, one box of product 43 holding 10 units, then one piece each from 102 and 104, 14
    // in total.
    EXPECT_NEAR(mesa->QtdeTotalItens(), 2 + 10 + 1 + 1, 1e-9);
    EXPECT_EQ(mesa->NumeroPropostas(), 4);
    // Quote 101 weighs 2 x 0.5 plus a box of 10 units at 1 each, 102 weighs 2 and 104 weighs 0.5,
    // together 13.5.
    EXPECT_NEAR(mesa->CalcularPeso(), 2 * 0.5 + 1 * 1 * 10 + 2 + 0.5, 1e-9);

    // The order type narrows the items as well as the quotes. Of 101 the sale item drops out, and
    // the bonus item of 5 less its 0.5 share of the discount remains.
    mesa->Filtros.TipoPedido = 2;
    mesa->Pesquisar();
    EXPECT_NEAR(mesa->ValorTotal(), 4.5, 1e-9) << "only the bonus item counts";
    EXPECT_NEAR(mesa->QtdeTotalItens(), 10, 1e-9);
    EXPECT_EQ(mesa->NumeroPropostas(), 1);
    ASSERT_EQ(mesa->ZQProd().RecordCount(), 1);
    EXPECT_EQ(mesa->ZQProd().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 43);

    // Without this reset the bonus filter would still apply, and the refused quote, which has no
    // items, would not be listed.
    mesa->Filtros = FiltrosOrcamento();
    mesa->Filtros.Status = 3;
    mesa->Pesquisar();
    EXPECT_EQ(mesa->NumeroPropostas(), 1);
    EXPECT_EQ(mesa->ValorTotal(), 0);
    EXPECT_EQ(mesa->CalcularPeso(), 0) << "a quote without items weighs nothing";
    // The sole consigned quote is deleted, so the list is empty and the weight must come out as 0
    // instead of failing on a missing row.
    mesa->Filtros.Status = 5;
    mesa->Pesquisar();
    EXPECT_EQ(mesa->CalcularPeso(), 0) << "nothing listed";
}

TEST_F(OrcamentoConsultaTest, ItemsOfTheCurrentQuoteAndProductMode) {
    mesa->Filtros.Nome = QStringLiteral("LOJA SP");
    mesa->Pesquisar();
    // The reference is kept across the later searches, so Pesquisar has to refill this same query
    // object and not replace it.
    TDBQuery& itens = mesa->ZQProd();
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("TIPO_VENDA")).AsString(), QStringLiteral("Venda"));
    EXPECT_NEAR(itens.FieldByName(QStringLiteral("total_item")).AsFloat(), 20, 1e-9);
    // The second row is the bonus box: 1 box x 10 units x 5 gives the 50 expected below.
    itens.Next();
    EXPECT_NEAR(itens.FieldByName(QStringLiteral("total_item")).AsFloat(), 50, 1e-9) << "a box by its units";
    EXPECT_NEAR(itens.FieldByName(QStringLiteral("QTDE_VOL")).AsFloat(), 10, 1e-9);

    mesa->Filtros = FiltrosOrcamento();
    mesa->Filtros.Produto = QStringLiteral("CAFE");
    mesa->Pesquisar();
    // CAFE is in one item each of 101, 102 and 104; the deleted 105 holds no such product.
    EXPECT_EQ(itens.RecordCount(), 3) << "every matching item of the quotes not deleted";
    EXPECT_EQ(mesa->NumeroPropostas(), 3) << "product mode counts the items found";
    // The coffee of 101 is worth 20 less its 2 of discount, hence 18. The discount share is taken
    // even when the quote's other item is not among those found.
    EXPECT_NEAR(mesa->ValorTotal(), 18 + 20 + 10, 1e-9);
    EXPECT_NEAR(mesa->QtdeTotalItens(), 4, 1e-9);
    // SoOrcamentoDoItem works from the row the item query stands on, so the loop stops with the
    // cursor on the item of quote 102.
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("CODVENDA")).AsInteger() == 102)
            break;
    mesa->SoOrcamentoDoItem();
    EXPECT_EQ(numeros(mesa->ZQuery1()), QList<int>{102}) << "a click on an item lists its quote";

    // A product search that finds nothing must empty the quote list too, instead of leaving quote
    // 102 from the click before it.
    mesa->Filtros.Produto = QStringLiteral("NADA DISSO");
    mesa->Pesquisar();
    EXPECT_TRUE(mesa->ZQuery1().IsEmpty());
}

TEST_F(OrcamentoConsultaTest, LeavingANewQuoteRollsItBackAndFreesItsNumberAloneInACommit) {
    auto& o = novo(1);
    // Read before the discard, because the number is needed afterwards to look for rows that
    // should be gone.
    const int numero = o.CodVenda();
    adicionar(42, QStringLiteral("2"));
    // Two reserved numbers are stored: the quote's own, which the discard must free, and one 1000
    // higher standing for somebody else's, which must survive.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "AUX_CODORC" VALUES (%1), (%2))").arg(numero).arg(numero + 1000));
    // Another tab's work, pending on the program's work connection.
    modulo->trabalho().ExecSQL(
        QStringLiteral(R"(UPDATE "CADVEND" SET "NOME" = 'OUTRA ABA' WHERE "CODVEND" = 8)"));

    OrcamentoConsulta::DescartarEdicao(o);
    EXPECT_FALSE(o.Editando());
    EXPECT_TRUE(ler(QStringLiteral(R"(select 1 from "ORC" where "CODVENDA" = %1)").arg(numero)).isNull());
    EXPECT_TRUE(ler(QStringLiteral(R"(select 1 from "ITEMORC" where "CODVENDA" = %1)").arg(numero)).isNull());
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select 1 from "AUX_CODORC" where "AUXCODORC" = %1)").arg(numero)).isNull());
    // One row left means the higher reservation was not swept away with the quote's own.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "AUX_CODORC")")).toInt(), 1);
    EXPECT_EQ(ler(QStringLiteral(R"(select "NOME" from "CADVEND" where "CODVEND" = 8)")).toString(),
              QStringLiteral("BRUNO"))
        << "the other tab's work was not committed with it";
    // The work connection still has its transaction open, so the discard neither committed nor
    // ended what the other tab had pending.
    EXPECT_TRUE(modulo->trabalho().InTransaction());
    modulo->trabalho().Rollback();
    // The shared set-up does not empty this table, so the surviving reservation would otherwise
    // stay for the next tests.
    s_db->exec(QStringLiteral(R"(DELETE FROM "AUX_CODORC")"));

    // An alteration left: the stored quote as before, and another workstation may alter it at once.
    o.VinculaCodVenda(101);
    // Alterar has to succeed before the note is typed, since the point is to discard a change
    // already under way.
    ASSERT_TRUE(o.Alterar());
    cab("OBS").SetAsString(QStringLiteral("NAO FICA"));
    OrcamentoConsulta::DescartarEdicao(o);
    EXPECT_TRUE(ler(QStringLiteral(R"(select "OBS" from "ORC" where "CODVENDA" = 101)")).isNull());
    // A second quote object plays the other workstation. Its Alterar succeeds only if the discard
    // gave up the first one's hold on quote 101.
    talvex::commerce::OrcamentoDados outra(base(), {QStringLiteral("ANA"), 1, 0});
    outra.VinculaCodVenda(101);
    EXPECT_TRUE(outra.Alterar());
    // Ends the second alteration before the object and the module behind it are destroyed.
    outra.Cancelar();
}

// Needs no database, as the captions are made from texts alone. The ampersand of the menu caption
// is dropped, and a date mask left unfilled, whether with blanks or underscores, gives no caption.
TEST(OrcamentoConsultaLegendas, StatusAndPeriodCaptionsOfTheListPrintout) {
    EXPECT_EQ(OrcamentoConsulta::LegendasRelatorio(QStringLiteral("&Aprovado"), QStringLiteral("01/03/2026"),
                                                   QStringLiteral("  /  /    ")),
              (QStringList{QStringLiteral("Status: Aprovado"), QStringLiteral("Data Inicial: 01/03/2026")}));
    // The four spaces before the end date belong to the caption even when there is no start date
    // in front of it.
    EXPECT_EQ(OrcamentoConsulta::LegendasRelatorio(QStringLiteral("&Todos"), QStringLiteral("__/__/____"),
                                                   QStringLiteral("31/03/2026")),
              (QStringList{QStringLiteral("Status: Todos"), QStringLiteral("    Data Final: 31/03/2026")}));
}

} // namespace talvex::test
