/*
 * These tests check the purchase search screen's data object: its filters, its sort orders and its
 * search by product. Each one fills the filter structure, runs a search and compares the codes
 * listed, in sequence, with those expected from five fixed purchases. A search fills the list of
 * purchases and also the items, so the two queries are checked together. Reading a result moves
 * its cursor, which matters wherever a test then asks for the current row.
 */
#include "commerce/purchases/cons_compra.h"
#include "tests/commerce/compra_fixture.h"

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace cons_compra_test {

using talvex::commerce::ConsCompraDados;
using talvex::commerce::FiltrosConsCompra;
using talvex::commerce::OrdemConsCompra;
using talvex::commerce::Tripla;
using talvex::test::CompraTest;

namespace {

// Five purchases of three suppliers: their entry and issue dates, effected payables and numbers differ so
// that each filter and order keeps its own set and sequence.
class ConsCompraTest : public CompraTest {
protected:
    static void SetUpTestSuite() { criarBanco(QStringLiteral("cons-compra")); }
    // The base fixture goes first, because the inserts and the search object need its database and
    // work connection.
    void SetUp() override {
        CompraTest::SetUp();
        // The values of each purchase below follow this column order. Purchase 103 has a null, not
        // false, as its effected flag, and 123 is the own number of 101 but the supplier's number
        // of 102, so one text must find both.
        const QString colunas = QStringLiteral(R"(, "FINANCEIRO_EFETIVADO", "NF", "N_PED_FORN")");
        gravada(101, QStringLiteral("2026-05-10"), 1, colunas, QStringLiteral(", true, '123', NULL"));
        gravada(102, QStringLiteral("2026-05-12"), 2, colunas, QStringLiteral(", false, NULL, '123'"));
        gravada(103, QStringLiteral("2026-05-11"), 1, colunas, QStringLiteral(", NULL, '5', '900'"));
        gravada(104, QStringLiteral("2026-04-01"), 3, colunas, QStringLiteral(", true, NULL, NULL"));
        gravada(105, QStringLiteral("2026-03-01"), 2, colunas, QStringLiteral(", false, NULL, NULL"));
        // Moves three issue dates so that issue order differs from entry order: 101, 104, 103,
        // 102, 105 against 102, 103, 101, 104, 105. Purchases 103 and 105 keep the date they were
        // stored with.
        s_db->exec(
            QStringLiteral(R"(UPDATE "COMPRAS" SET "DATANF" = CASE "CODCOMPRA" WHEN 101 THEN '2026-05-20' )"
                           R"(WHEN 102 THEN '2026-04-20' WHEN 104 THEN '2026-05-12' ELSE "DATANF" END)"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") )"
            R"(VALUES (101, 42, 2, 10.5), (101, 43, 1, 3), (102, 44, 4, 2.25), (105, 43, 1, 3))"));
        desk = std::make_unique<ConsCompraDados>(modulo->trabalho());
    }
    void TearDown() override {
        // The search object uses the work connection, so it is released before the base fixture
        // tears down.
        desk.reset();
        CompraTest::TearDown();
    }
    // Reads the codes in result order and leaves the cursor past the last row.
    static QList<int> codigos(TDBQuery& q, const char* coluna = "CODCOMPRA") {
        QList<int> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QString::fromLatin1(coluna)).AsInteger();
        return r;
    }
    // Replaces the whole filter structure, so nothing set by an earlier case carries over.
    QList<int> listar(const FiltrosConsCompra& f) {
        desk->Filtros = f;
        desk->Pesquisar();
        return codigos(desk->Lista());
    }
    std::unique_ptr<ConsCompraDados> desk;
};

TEST_F(ConsCompraTest, FiltersKeepTheirPurchases) {
    struct Caso {
        const char* nome;
        FiltrosConsCompra filtros;
        QList<int> esperado;
    };
    // Starts from the default filters and applies one adjustment, so each case states just what it
    // changes.
    const auto f = [](auto ajuste) {
        FiltrosConsCompra r;
        ajuste(r);
        return r;
    };
    // Expected lists are in sequence, by default with the newest entry date first. With the trade
    // name, 105 joins because its supplier, also that of 102, has 123 in that name. The
    // not-effected choice takes the null of 103 as well as the false of 102 and 105.
    const QList<Caso> casos = {
        {"123 on the company name: supplier NF-e or own NF-e",
         f([](auto& x) { x.Nome = QStringLiteral("123"); }),
         {102, 101}},
        {"123 on the trade name also matches BETA 123",
         f([](auto& x) {
             x.Nome = QStringLiteral("123");
             x.RazaoSocial = false;
         }),
         {102, 101, 105}},
        {"a name", f([](auto& x) { x.Nome = QStringLiteral("alfa"); }), {103, 101}},
        {"a hostile text is a text", f([](auto& x) { x.Nome = QStringLiteral("X' OR '1'='1"); }), {}},
        {"effected payables", f([](auto& x) { x.FinanceiroEfetivado = Tripla::Marcada; }), {101, 104}},
        {"payables not effected, empty included",
         f([](auto& x) { x.FinanceiroEfetivado = Tripla::Desmarcada; }),
         {102, 103, 105}},
        {"own NF-e issued", f([](auto& x) { x.NFeEmitida = Tripla::Marcada; }), {103, 101}},
        {"own NF-e not issued", f([](auto& x) { x.NFeEmitida = Tripla::Desmarcada; }), {102, 104, 105}},
        {"a period bounds the entry date, whole days",
         f([](auto& x) {
             // Both ends are included: 101 is from the 10th and 103 from the 11th, while 102 from
             // the 12th stays out.
             x.DataInicial = QDate(2026, 5, 10);
             x.DataFinal = QDate(2026, 5, 11);
         }),
         {103, 101}},
        {"with the issue-date order the period bounds DATANF",
         f([](auto& x) {
             // The same period now looks at the issue date, so 101, issued on the 20th, drops out
             // although its entry date fits.
             x.DataInicial = QDate(2026, 5, 10);
             x.DataFinal = QDate(2026, 5, 11);
             x.Ordem = OrdemConsCompra::DataEmissaoNFe;
         }),
         {103}},
        {"only a start", f([](auto& x) { x.DataInicial = QDate(2026, 5, 11); }), {102, 103}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(listar(c.filtros), c.esperado) << c.nome;
}

TEST_F(ConsCompraTest, EachNameChoiceAndOrderSortsAsItsRow) {
    // A name order works only with the matching name choice; the two crossed pairs produce no
    // ordering. Within one supplier the newest entry comes first, 103 before 101, but with the
    // issued filter those two swap places.
    struct Caso {
        bool razao;
        OrdemConsCompra ordem;
        bool nfeEmitida;
        QList<int> esperado; // empty: no order, every purchase
    } casos[] = {
        {true, OrdemConsCompra::DataEntrada, false, {102, 103, 101, 104, 105}},
        {false, OrdemConsCompra::DataEntrada, false, {102, 103, 101, 104, 105}},
        {true, OrdemConsCompra::Nenhuma, false, {102, 103, 101, 104, 105}},
        {true, OrdemConsCompra::DataEmissaoNFe, false, {101, 104, 103, 102, 105}},
        {false, OrdemConsCompra::DataEmissaoNFe, false, {101, 104, 103, 102, 105}},
        {true, OrdemConsCompra::RazaoSocial, false, {103, 101, 102, 105, 104}},
        {false, OrdemConsCompra::NomeFantasia, false, {104, 103, 101, 102, 105}},
        {true, OrdemConsCompra::RazaoSocial, true, {101, 103}},
        {true, OrdemConsCompra::NomeFantasia, false, {}},
        {false, OrdemConsCompra::RazaoSocial, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.razao << " " << int(c.ordem) << " " << c.nfeEmitida);
        FiltrosConsCompra f;
        f.RazaoSocial = c.razao;
        f.Ordem = c.ordem;
        if (c.nfeEmitida)
            f.NFeEmitida = Tripla::Marcada;
        // The text of the query is checked because rows returned without an ordering may happen to
        // look sorted.
        const QString sql = talvex::commerce::SqlListaConsCompra(f).SQL;
        if (c.esperado.isEmpty()) {
            EXPECT_FALSE(sql.contains(QStringLiteral("order by"))) << sql.toStdString();
            QList<int> todos = listar(f);
            // Without an ordering the database may return the rows in any sequence, so only the
            // set is compared.
            std::sort(todos.begin(), todos.end());
            EXPECT_EQ(todos, QList<int>({101, 102, 103, 104, 105}));
        } else {
            EXPECT_EQ(listar(f), c.esperado);
        }
    }
}

TEST_F(ConsCompraTest, ProductSearchFindsItemsThenShowsTheirPurchase) {
    struct Caso {
        const char* produto;
        bool codigo;
        Tripla financeiro;
        // The list shows the purchase of the first item found. For "cafe" that is product 44 in
        // purchase 102; with effected payables only, 102 drops out and product 42 leads to 101.
        QList<int> itens; // products, by description
        QList<int> lista;
    } casos[] = {
        {"cafe", false, Tripla::Qualquer, {44, 42}, {102}},
        {"cafe", false, Tripla::Marcada, {42}, {101}},
        {"44", true, Tripla::Qualquer, {44}, {102}},
        {"cód. 4-4", true, Tripla::Qualquer, {44}, {102}},
        {"abc", true, Tripla::Qualquer, {}, {}},
        {"' or 1=1 --", false, Tripla::Qualquer, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        FiltrosConsCompra f;
        f.Produto = QString::fromUtf8(c.produto);
        f.Codigo = c.codigo;
        f.FinanceiroEfetivado = c.financeiro;
        desk->Filtros = f;
        desk->PesquisarProduto();
        // Reading the items leaves their cursor past product 42 of purchase 101, yet the list must
        // still show the purchase of the first item.
        EXPECT_EQ(codigos(desk->Itens(), "CODPROD"), c.itens);
        EXPECT_EQ(codigos(desk->Lista()), c.lista);
    }
    // The purchase search clears the product text and lists again.
    desk->Pesquisar();
    EXPECT_TRUE(desk->Filtros.Produto.isEmpty());
    EXPECT_EQ(desk->Lista().RecordCount(), 5);
    // Its items: the first purchase's, with quantity times price.
    EXPECT_EQ(desk->CodCompraAtual(), 102);
    EXPECT_EQ(codigos(desk->Itens(), "CODPROD"), QList<int>{44});
    // 4 × 2.25 = 9, a value that floating point holds exactly, so a plain equality is enough.
    EXPECT_EQ(desk->Itens().FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat(), 9.0);
}

} // namespace

} // namespace cons_compra_test
